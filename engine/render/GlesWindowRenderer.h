// The desktop window drawn with the phone's backend: an SDL2 window with an OpenGL ES 2
// context, the GlesRenderer on it. The frame size follows the window's drawable; a frame is
// shown by swapping the window's buffers, and a screenshot is read before the swap.
#pragma once

#include "engine/render/GlesRenderer.h"

#include <memory>
#include <string>

namespace eng {

class GlesWindowRenderer : public GlesRenderer {
public:
    /// Opens a window of `width` × `height` pixels with a GLES 2 context; null (logged) when
    /// there is no display or the driver has no OpenGL ES 2.
    static std::unique_ptr<GlesWindowRenderer> create(const std::string& title, int width, int height);
    ~GlesWindowRenderer() override;

    void beginFrame(Color4B clear) override;
    void endFrame() override;
    /// Asks for the next finished frame to be written to `path` (the back buffer is only
    /// readable before it is shown); true when the request was taken.
    bool saveFrame(const std::string& path) override;

private:
    struct Window;
    GlesWindowRenderer(std::unique_ptr<GlesDevice> device, std::unique_ptr<Window> window, Size frameSize);

    std::unique_ptr<Window> window_;
    std::string pendingScreenshot_;
};

} // namespace eng
