// Triangles for SDL_RenderGeometry that SDL's software renderer draws as they are meant.
#pragma once

#include <SDL.h>

#include <vector>

namespace eng {

/// Appends the triangle a b c to `batch`. SDL's software renderer turns two triangles that
/// form an axis-aligned rectangle into a plain rectangle copy, which cannot show a picture
/// turned a quarter (texture axes swapped against the screen's); such a triangle goes in
/// split at its centroid, so no pair looks like a rectangle.
void appendTriangle(std::vector<SDL_Vertex>& batch, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);

} // namespace eng
