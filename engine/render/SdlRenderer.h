// The drawing shared by the window and the off-screen backends, both an SDL_Renderer
// underneath (kept out of this header). A frame's calls are recorded as SDL commands: an
// upright quad as one rectangle copy, other triangles gathered into one batch per texture
// and blend mode, clips in frame pixels. endFrame sends them, all of them or, with the
// cached layer of a frame kept in memory, only where they changed. Device textures are
// made on first use and kept per Texture.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <memory>

namespace eng {

struct QuadCopy;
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
    /// Offered where the frame is a surface in memory (the off-screen backend).
    bool offersCachedLayer() const override;
    void setCachedLayerEnabled(bool enabled) override;

    void onTextureDestroyed(const Texture& texture) override;

    /// Device textures held now.
    size_t deviceTextureCount() const;

protected:
    /// Takes ownership of `device` (its SDL renderer, window or surface).
    explicit SdlRenderer(std::unique_ptr<SdlDevice> device);
    /// Sends the recorded frame to SDL (before the backend presents it).
    void drawRecordedFrame();
    SdlDevice& device() const { return *device_; }

private:
    void recordCopy(const Texture& texture, const QuadCopy& quad, Color4B tint, BlendMode blend);

    std::unique_ptr<SdlDevice> device_;
};

} // namespace eng
