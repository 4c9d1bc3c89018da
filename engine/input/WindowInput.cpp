// SDL event translation for the window backend.
#include "engine/input/WindowInput.h"

#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"

#include <SDL.h>

namespace eng {
namespace {

// Drains the SDL event queue and turns each event of interest into a direct call on the touch
// dispatcher, the keypad dispatcher or the renderer. Mouse positions go through designPoint first,
// so touch handlers are given design points. Press, drag and release of the left button share this
// one id, which ties them together as a single touch.
constexpr int kMouseTouch = 0;

// Window coordinates can differ from renderer pixels (high-density displays).
Vec2 designPoint(const Renderer& renderer, Uint32 windowId, int x, int y)
{
    // The scale stays 1 when the window is unknown or has no size. Example: in an 800 × 600 window
    // over a 1600 × 1200 frame, mouse (400, 150) becomes frame pixel (800, 300), then design point
    // (568, 480) for a 1136 × 640 design area.
    float sx = 1.f, sy = 1.f;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        const Size frame = renderer.viewport().frameSize();
        if (w > 0 && h > 0) {
            sx = frame.width / static_cast<float>(w);
            sy = frame.height / static_cast<float>(h);
        }
    }
    return renderer.viewport().toDesign(Vec2(static_cast<float>(x) * sx, static_cast<float>(y) * sy));
}

} // namespace

bool pumpWindowEvents(Renderer& renderer)
{
    TouchDispatcher& touches = TouchDispatcher::instance();
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        // Closing only sets the flag; events queued behind it are still handled before the
        // function returns.
        case SDL_QUIT: open = false; break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                touches.touchBegan(kMouseTouch, designPoint(renderer, event.button.windowID, event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            // Motion without the left button held is hovering, not a touch.
            if (event.motion.state & SDL_BUTTON_LMASK) {
                touches.touchMoved(kMouseTouch, designPoint(renderer, event.motion.windowID, event.motion.x, event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                touches.touchEnded(kMouseTouch, designPoint(renderer, event.button.windowID, event.button.x, event.button.y));
            }
            break;
        case SDL_KEYDOWN:
            // Key repeats are dropped, so holding the key down gives one back action.
            if (!event.key.repeat && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE ||
                                      event.key.keysym.sym == SDLK_AC_BACK)) {
                KeypadDispatcher::instance().dispatchBackKey();
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The old device copies have to be forgotten before the textures are uploaded again.
            renderer.contextLost();
            renderer.restoreTextures();
            break;
        default: break;
        }
    }
    return open;
}

} // namespace eng
