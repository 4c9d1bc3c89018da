// The SDL window and its OpenGL ES 2 context around the GLES backend.
#include "engine/render/GlesWindowRenderer.h"

#include "engine/base/Log.h"
#include "engine/base/MessageBox.h"
#include "engine/render/GlesDevice.h"

#include <SDL.h>

namespace eng {

// Owns the window and its context. Either may be null, so a create() that fails halfway cleans up
// by dropping it. The context goes first, while its window still exists.
struct GlesWindowRenderer::Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    ~Window()
    {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
    }
};

std::unique_ptr<GlesWindowRenderer> GlesWindowRenderer::create(const std::string& title, int width, int height)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logMessage(LogLevel::Error, "no display: %s", SDL_GetError());
        return nullptr;
    }
    // Set before the window is made, since SDL chooses the window's pixel format from these
    // attributes.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    auto window = std::make_unique<Window>();
    window->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                      SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_OPENGL);
    if (window->window) window->context = SDL_GL_CreateContext(window->window);
    // A failed window leaves the context null too, so this one test covers all three steps.
    if (!window->context || SDL_GL_MakeCurrent(window->window, window->context) != 0) {
        logMessage(LogLevel::Warning, "no OpenGL ES 2 context for the window: %s", SDL_GetError());
        return nullptr;
    }
    SDL_GL_SetSwapInterval(1);
    std::unique_ptr<GlesDevice> device = createDevice();
    if (!device) return nullptr;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window->window, &w, &h);
    // Taken before the move below empties `window`. The presenter keeps this bare pointer, so the
    // destructor must remove the presenter before the window goes.
    SDL_Window* shown = window->window;
    std::unique_ptr<GlesWindowRenderer> renderer(
        new GlesWindowRenderer(std::move(device), std::move(window), Size(static_cast<float>(w), static_cast<float>(h))));
    setMessageBoxPresenter([shown](const char* message, const char* boxTitle) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, boxTitle, message, shown);
    });
    return renderer;
}

GlesWindowRenderer::GlesWindowRenderer(std::unique_ptr<GlesDevice> device, std::unique_ptr<Window> window,
                                       Size frameSize)
    : GlesRenderer(std::move(device), frameSize), window_(std::move(window))
{
}

// The body runs before window_ is destroyed, and the base destructor after it, when the context is
// already gone; the base must then find no GL objects left to delete.
GlesWindowRenderer::~GlesWindowRenderer()
{
    setMessageBoxPresenter({});
    // The GL objects go while their context is still current.
    destroyDeviceObjects();
}

void GlesWindowRenderer::beginFrame(Color4B clear)
{
    // Asked every frame, so a resized window takes effect at the next frame's viewport and
    // transforms.
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_->window, &w, &h);
    setFrameSize(Size(static_cast<float>(w), static_cast<float>(h)));
    GlesRenderer::beginFrame(clear);
}

void GlesWindowRenderer::endFrame()
{
    GlesRenderer::endFrame();
    // Read after the flush, when the frame is complete, and before the swap, after which the back
    // buffer's contents are undefined.
    if (!pendingScreenshot_.empty()) {
        // The qualified name matters: a virtual call would reach the override below, which only
        // stores the path.
        GlesRenderer::saveFrame(pendingScreenshot_);
        pendingScreenshot_.clear();
    }
    SDL_GL_SwapWindow(window_->window);
}

// Only notes the request: true does not mean a file was written. A second call before endFrame
// replaces the first path.
bool GlesWindowRenderer::saveFrame(const std::string& path)
{
    pendingScreenshot_ = path;
    return true;
}

} // namespace eng
