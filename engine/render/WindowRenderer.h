// The window backend: an SDL2 window with a hardware renderer where one is available and
// the software renderer otherwise. The frame size follows the window; the design area is
// stretched over it (exact fit).
#pragma once

#include "engine/render/SdlRenderer.h"

#include <memory>
#include <string>

namespace eng {

class WindowRenderer : public SdlRenderer {
public:
    /// Opens a window of `width` × `height` pixels; null when there is no display.
    static std::unique_ptr<WindowRenderer> create(const std::string& title, int width, int height);
    ~WindowRenderer() override;

    void beginFrame(Color4B clear) override;
    void endFrame() override;
    /// Asks for the next finished frame to be written to `path` (a window's back buffer is
    /// only readable before it is shown); true when the request was taken.
    bool saveFrame(const std::string& path) override;
    /// True when SDL had to fall back to its software renderer.
    bool isSoftware() const { return software_; }

private:
    WindowRenderer(std::unique_ptr<SdlDevice> device, bool software);

    std::string pendingScreenshot_;
    bool software_;
};

} // namespace eng
