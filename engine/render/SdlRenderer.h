// The drawing shared by the window and the off-screen backends, both an SDL_Renderer
// underneath (kept out of this header). Triangles are gathered into one vertex batch per
// texture and blend mode and sent with one geometry call; the batch buffer is reused
// from frame to frame. Device textures are made on first use and kept per Texture.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <memory>

namespace eng {

struct SdlDevice;

class SdlRenderer : public Renderer, public TextureObserver {
public:
    ~SdlRenderer() override;

    void beginFrame(Color4B clear) override;
    void drawTexturedTriangles(const Texture& texture, const TexVertex* vertices, size_t count,
                               const AffineTransform& world, Color4B tint, BlendMode blend) override;
    void drawColorTriangles(const ColorVertex* vertices, size_t count, const AffineTransform& world,
                            BlendMode blend) override;
    void pushClip(const Rect& rect, const AffineTransform& world) override;
    void popClip() override;
    void contextLost() override;
    void restoreTextures() override;

    void onTextureDestroyed(const Texture& texture) override;

    /// Device textures held now.
    size_t deviceTextureCount() const;

protected:
    /// Takes ownership of `device` (its SDL renderer, window or surface).
    explicit SdlRenderer(std::unique_ptr<SdlDevice> device);
    /// Sends what is batched.
    void flush();
    SdlDevice& device() const { return *device_; }

private:
    std::unique_ptr<SdlDevice> device_;
};

} // namespace eng
