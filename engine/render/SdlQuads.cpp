// The shape test of an upright quad and its copy rectangles.
#include "engine/render/SdlQuads.h"

#include <algorithm>
#include <cmath>

namespace eng {

// Decides whether six vertices can go out as one SDL rectangle copy, and builds that copy. The
// shared corners are compared first; then the four distinct ones (entries 0, 1, 2 and 5) are
// mapped to the frame and tested for upright edges in both frame and texture. A failed test yields
// nullopt, on which SdlRenderer draws triangles instead.
std::optional<QuadCopy> quadAsCopy(const TexVertex* v, const AffineTransform& toFrame)
{
    const bool isQuad = v[3].position == v[0].position && v[4].position == v[2].position && v[3].uv == v[0].uv &&
                        v[4].uv == v[2].uv;
    if (!isQuad) return std::nullopt;
    const Vec2 p[4] = {toFrame.apply(v[0].position), toFrame.apply(v[1].position), toFrame.apply(v[2].position),
                       toFrame.apply(v[5].position)};
    const Vec2 uv[4] = {v[0].uv, v[1].uv, v[2].uv, v[5].uv};
    // Mapped positions carry float rounding, so edges may differ by under a thousandth of a pixel;
    // texture coordinates are not transformed and must match exactly.
    auto same = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
    const bool axisAligned = same(p[0].y, p[1].y) && same(p[1].x, p[2].x) && same(p[2].y, p[3].y) &&
                             same(p[3].x, p[0].x);
    const bool uvAligned = uv[0].x == uv[3].x && uv[1].x == uv[2].x && uv[0].y == uv[1].y && uv[2].y == uv[3].y;
    if (!axisAligned || !uvAligned) return std::nullopt;
    QuadCopy copy;
    copy.destination = SDL_FRect{std::min(p[0].x, p[1].x), std::min(p[0].y, p[3].y), std::abs(p[1].x - p[0].x),
                                 std::abs(p[3].y - p[0].y)};
    copy.source = SDL_Rect{static_cast<int>(std::lround(std::min(uv[0].x, uv[1].x))),
                           static_cast<int>(std::lround(std::min(uv[0].y, uv[3].y))),
                           static_cast<int>(std::lround(std::abs(uv[1].x - uv[0].x))),
                           static_cast<int>(std::lround(std::abs(uv[3].y - uv[0].y)))};
    int flip = SDL_FLIP_NONE;
    // Mirrored when frame and texture run opposite ways: 100 to 50 against 0 to 32 gives -50 × 32
    // < 0.
    if ((p[1].x - p[0].x) * (uv[1].x - uv[0].x) < 0.f) flip |= SDL_FLIP_HORIZONTAL;
    if ((p[3].y - p[0].y) * (uv[3].y - uv[0].y) < 0.f) flip |= SDL_FLIP_VERTICAL;
    copy.flip = static_cast<SDL_RendererFlip>(flip);
    return copy;
}

} // namespace eng
