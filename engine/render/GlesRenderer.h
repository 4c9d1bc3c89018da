// The OpenGL ES 2 backend: draws into the framebuffer of the GL context current on the
// calling thread (a phone's surface, an SDL window's GLES context, a pbuffer in tests).
// Consecutive triangles that share a texture and a blend mode go out as one draw call; a
// tint change does not split them, since the tint travels in the vertex colour, and small
// pictures and coloured shapes share atlas pages (GlesAtlas.h), so a mid-spin frame is
// about a dozen calls. Clips are scissor rectangles. Textures are uploaded on first use,
// after which each picture lets its decoded pixels go.
//
// Alpha is straight, as pictures are decoded and as the software backend blends:
//   Alpha     rgb = src.rgb × src.a + dst.rgb × (1 − src.a),  a = src.a + dst.a × (1 − src.a)
//   Additive  rgb = src.rgb × src.a + dst.rgb,                 a = dst.a
// so both backends draw the same frame from the same pictures.
//
// A lost context (contextLost, then restoreTextures once a new one is current) makes the
// program, the buffer and every texture again, each picture drawn again from its source.
#pragma once

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace eng {

struct GlesDevice;

class GlesRenderer : public Renderer, public TextureObserver {
public:
    /// A renderer on the context current now, for a surface of `frameSize` pixels; null
    /// (logged) when no OpenGL ES 2 context is current or its shaders do not build. Destroy
    /// it while that context, or the one that replaced it, is current.
    static std::unique_ptr<GlesRenderer> create(Size frameSize);
    ~GlesRenderer() override;

    /// The surface is now `frameSize` pixels.
    void setFrameSize(Size frameSize);

    void beginFrame(Color4B clear) override;
    void endFrame() override;
    void drawTexturedTriangles(const Texture& texture, const TexVertex* vertices, size_t count,
                               const AffineTransform& world, Color4B tint, BlendMode blend) override;
    void drawColorTriangles(const ColorVertex* vertices, size_t count, const AffineTransform& world,
                            BlendMode blend) override;
    void pushClip(const Rect& rect, const AffineTransform& world) override;
    void popClip() override;
    bool saveFrame(const std::string& path) override;
    /// Forgets every GL object without touching the context (it is gone).
    void contextLost() override;
    /// Makes the program and the buffer again in the current context and uploads again every
    /// texture that was drawn before the loss.
    void restoreTextures() override;

    void onTextureDestroyed(const Texture& texture) override;

    /// The framebuffer's pixels as drawn so far (rows from the top).
    Image readFrame() const;
    /// Device textures held now.
    size_t deviceTextureCount() const;
    /// The current context's renderer string (GL_RENDERER), "" without a context.
    static std::string contextRenderer();

protected:
    /// The GL objects of a renderer on the context current now; null (logged) when no
    /// OpenGL ES 2 context is current or its shaders do not build.
    static std::unique_ptr<GlesDevice> createDevice();
    explicit GlesRenderer(std::unique_ptr<GlesDevice> device, Size frameSize);
    /// Sends what is batched as one draw call.
    void flush();
    /// Deletes every GL object from the current context (a subclass that owns the context
    /// does so before the context goes).
    void destroyDeviceObjects();

private:
    void appendVertex(float x, float y, float u, float v, Color4B color);
    void applyScissor() const;

    std::unique_ptr<GlesDevice> device_;
};

} // namespace eng
