// The headless backend: the SDL2 software renderer drawing into a surface in memory. No
// display is needed; the frame can be read pixel by pixel or saved as a PNG. It offers the
// cached layer (on unless turned off): a frame draws again only what changed.
#pragma once

#include "engine/render/Image.h"
#include "engine/render/SdlRenderer.h"

#include <memory>

namespace eng {

class OffscreenRenderer : public SdlRenderer {
public:
    /// A frame of `width` × `height` pixels; null when SDL cannot make the surface.
    static std::unique_ptr<OffscreenRenderer> create(int width, int height);

    void endFrame() override;
    bool saveFrame(const std::string& path) override;

    /// The frame pixel at column x, row y (row 0 at the top).
    Color4B pixelAt(int x, int y) const;
    /// The pixel under the design point `p`.
    Color4B pixelAtDesign(Vec2 p) const;
    /// A copy of the whole frame.
    Image frameImage() const;

private:
    explicit OffscreenRenderer(std::unique_ptr<SdlDevice> device);
};

} // namespace eng
