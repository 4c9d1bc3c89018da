// The centroid split of quarter-turned triangles.
#include "engine/render/SdlTriangles.h"

#include <cmath>

namespace eng {
namespace {

// True when the triangle's texture axes are swapped against the screen's (a quarter turn).
bool swapsAxes(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c)
{
    const float e1x = b.position.x - a.position.x, e1y = b.position.y - a.position.y;
    const float e2x = c.position.x - a.position.x, e2y = c.position.y - a.position.y;
    const float det = e1x * e2y - e1y * e2x;
    // det is twice the signed area; a triangle with almost none counts as not turned and is
    // appended unsplit.
    if (std::abs(det) < 1e-6f) return false;
    const float f1x = b.tex_coord.x - a.tex_coord.x, f1y = b.tex_coord.y - a.tex_coord.y;
    const float f2x = c.tex_coord.x - a.tex_coord.x, f2y = c.tex_coord.y - a.tex_coord.y;
    // The screen-to-texture map scaled by det: m00 and m11 link like axes, m01 and m10 crossed
    // ones. Screen edges (10, 0), (0, 10) with texture edges (0, 1), (1, 0) give 0 + 0 against 10
    // + 10, a quarter turn.
    const float m00 = std::abs(f1x * e2y - f2x * e1y), m11 = std::abs(-f1y * e2x + f2y * e1x);
    const float m01 = std::abs(-f1x * e2x + f2x * e1x), m10 = std::abs(f1y * e2y - f2y * e1y);
    return m00 + m11 < 1e-3f * (m01 + m10);
}

} // namespace

void appendTriangle(std::vector<SDL_Vertex>& batch, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c)
{
    if (!swapsAxes(a, b, c)) {
        batch.insert(batch.end(), {a, b, c});
        return;
    }
    // Keeps the colour of a, which suits corners of one colour, as drawTexturedTriangles sends.
    SDL_Vertex g = a;
    g.position = {(a.position.x + b.position.x + c.position.x) / 3.f, (a.position.y + b.position.y + c.position.y) / 3.f};
    g.tex_coord = {(a.tex_coord.x + b.tex_coord.x + c.tex_coord.x) / 3.f,
                   (a.tex_coord.y + b.tex_coord.y + c.tex_coord.y) / 3.f};
    // Each piece keeps the winding of a b c.
    batch.insert(batch.end(), {g, a, b, g, b, c, g, c, a});
}

} // namespace eng
