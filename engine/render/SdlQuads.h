// Engine-internal: an upright quad as the rectangle copy SDL draws it with, shared by the
// backends and the frame benchmark's raw-SDL replay so that both send the same copies.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <optional>

namespace eng {

/// A quad's copy: the texture pixels it shows (not yet cut to the texture), where in the
/// frame, and mirrored how.
struct QuadCopy {
    SDL_Rect source;
    SDL_FRect destination;
    SDL_RendererFlip flip;
};

/// The copy drawing the six corners 0 1 2 / 0 2 3 (bottom left first) mapped by `toFrame`,
/// when they form a rectangle upright in the frame showing an upright rectangle of the
/// texture; nothing for any other shape.
std::optional<QuadCopy> quadAsCopy(const TexVertex* vertices, const AffineTransform& toFrame);

} // namespace eng
