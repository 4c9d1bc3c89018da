// Engine-internal bridge between Image and SDL surfaces; included by backend sources only,
// never by a public header.
#pragma once

#include "engine/render/Image.h"

#include <SDL.h>

namespace eng {

/// Copies any SDL surface into `out` as RGBA; false for a null or unconvertible surface.
bool imageFromSurface(SDL_Surface* surface, Image& out);
/// A surface that reads `image`'s pixels in place (free it before the image changes).
SDL_Surface* surfaceViewOf(const Image& image);

} // namespace eng
