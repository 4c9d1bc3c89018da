// The display probe: which video driver SDL settles on when nobody chose one.
#include "engine/render/DisplayProbe.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace eng {

namespace {

// The environment variable's value in quotes, or "not set".
std::string described(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || !*value) return std::string(name) + " is not set";
    return std::string(name) + " is '" + value + "'";
}

} // namespace

std::string missingDisplay()
{
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen) return {};
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("no display: ") + SDL_GetError();
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool unseen = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!unseen) return {};
    return "no display to open a window on (" + described("DISPLAY") + ", " + described("WAYLAND_DISPLAY") + ")";
}

} // namespace eng
