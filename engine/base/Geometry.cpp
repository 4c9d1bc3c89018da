// Affine transform arithmetic: composition, inversion, rotation and rectangle bounds.
#include "engine/base/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

// The functions build, combine and invert the six coefficients of an affine map. With 90 degrees,
// cs is 0 and sn is -1, so the point (1, 0) lands on (0, -1), a clockwise turn with y up.
AffineTransform AffineTransform::rotation(float degrees)
{
    // Clockwise on a y-up screen is the mathematically negative direction.
    const double radians = -static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const float cs = static_cast<float>(std::cos(radians));
    const float sn = static_cast<float>(std::sin(radians));
    return {cs, sn, -sn, cs, 0.f, 0.f};
}

AffineTransform AffineTransform::operator*(const AffineTransform& in) const
{
    // The inner offset passes through this map before the own offset is added, so order matters:
    // scaling by 2 times a translation by 3 moves by 6, the reverse order by 3.
    return {a * in.a + c * in.b,           b * in.a + d * in.b,
            a * in.c + c * in.d,           b * in.c + d * in.d,
            a * in.tx + c * in.ty + tx,    b * in.tx + d * in.ty + ty};
}

AffineTransform AffineTransform::inverted() const
{
    const float det = a * d - b * c;
    if (det == 0.f || !std::isfinite(det)) return identity();
    const float inv = 1.f / det;
    // The offset is undone in the inverse's own scale: for scale 2 and tx 6, det is 4 and the new
    // tx is -12 / 4 = -3.
    return {d * inv, -b * inv, -c * inv, a * inv,
            (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

Rect AffineTransform::apply(const Rect& r) const
{
    // After a rotation any corner can be the outermost, so all four are mapped.
    const Vec2 p[4] = {apply(Vec2(r.minX(), r.minY())), apply(Vec2(r.maxX(), r.minY())),
                       apply(Vec2(r.minX(), r.maxY())), apply(Vec2(r.maxX(), r.maxY()))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace eng
