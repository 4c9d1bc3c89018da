// Window creation with the hardware-then-software renderer fallback, and screenshots read
// back from the renderer before presenting.
#include "engine/render/WindowRenderer.h"

#include "engine/base/Log.h"
#include "engine/base/MessageBox.h"
#include "engine/render/SdlDevice.h"

namespace eng {

// Opens an SDL window and runs its frames from size query to present. A failed video start, window
// or renderer is logged and gives null, so a returned object has both window and renderer. Each
// beginFrame refits the viewport to the current output, and endFrame draws, then shows the result.
// A screenshot request is just a stored path that the next endFrame consumes.
std::unique_ptr<WindowRenderer> WindowRenderer::create(const std::string& title, int width, int height)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logMessage(LogLevel::Error, "no display: %s", SDL_GetError());
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it is set before the renderer exists; "1"
    // selects linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    auto device = std::make_unique<SdlDevice>();
    device->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                      height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!device->window) {
        logMessage(LogLevel::Error, "cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    bool software = false;
    device->renderer = SDL_CreateRenderer(device->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!device->renderer) {
        software = true;
        device->renderer = SDL_CreateRenderer(device->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!device->renderer) {
        logMessage(LogLevel::Error, "no renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    // Taken before the move below empties `device`; the message box callback captures this raw
    // pointer.
    SDL_Window* window = device->window;
    std::unique_ptr<WindowRenderer> renderer(new WindowRenderer(std::move(device), software));
    setMessageBoxPresenter([window](const char* message, const char* boxTitle) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, boxTitle, message, window);
    });
    return renderer;
}

WindowRenderer::WindowRenderer(std::unique_ptr<SdlDevice> device, bool software)
    : SdlRenderer(std::move(device)), software_(software)
{
}

WindowRenderer::~WindowRenderer()
{
    // The presenter holds the raw window pointer, so it is dropped before the base class and its
    // device go.
    setMessageBoxPresenter({});
}

void WindowRenderer::beginFrame(Color4B clear)
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(device().renderer, &w, &h);
    viewport_.setFrameSize(Size(static_cast<float>(w), static_cast<float>(h)));
    SdlRenderer::beginFrame(clear);
}

void WindowRenderer::endFrame()
{
    drawRecordedFrame();
    if (!pendingScreenshot_.empty()) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(device().renderer, &w, &h);
        Image frame = Image::filled(w, h, Color4B(0, 0, 0, 255));
        SDL_RenderSetClipRect(device().renderer, nullptr);
        // The pitch is bytes per row at four per pixel: a width of 800 gives 3200.
        if (SDL_RenderReadPixels(device().renderer, nullptr, SDL_PIXELFORMAT_RGBA32, frame.rgba.data(), w * 4) == 0) {
            saveImagePng(frame, pendingScreenshot_);
        } else {
            logMessage(LogLevel::Warning, "cannot read the window back: %s", SDL_GetError());
        }
        // Cleared after a failed read too, so one request means one attempt.
        pendingScreenshot_.clear();
    }
    SDL_RenderPresent(device().renderer);
}

bool WindowRenderer::saveFrame(const std::string& path)
{
    // A second call before endFrame replaces the first path.
    pendingScreenshot_ = path;
    return true;
}

} // namespace eng
