// Shape tessellation for DrawNode: segments as a quad plus two half-disc fans, polygons as
// a fan plus one quad per edge.
#include "engine/scene/DrawNode.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {
namespace {

// Shapes become coloured triangles in node space as soon as they are added, and draw() hands the
// whole list to the renderer. Segments and dots build on addFan(), rectangles on drawPolygon(),
// and all of them end in addTriangle(). Triangles stay in the order they were added, so later
// shapes cover earlier ones.
constexpr int kArcSteps = 12; // triangles per half circle

// Clamps before scaling so the cast cannot wrap: 0.5 gives 128, and 1.7 gives 255.
uint8_t channel(float v)
{
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

Color4B toBytes(const Color4F& c)
{
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

} // namespace

DrawNode* DrawNode::create()
{
    return autoreleased(new DrawNode());
}

void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color)
{
    vertices_.push_back({a, color});
    vertices_.push_back({b, color});
    vertices_.push_back({c, color});
}

void DrawNode::addFan(const Vec2& center, float radius, float start, float sweep, const Color4B& color)
{
    // Steps grow with the angle, so a half circle gets 12 triangles and a full one 24. At least
    // one step keeps the division below valid.
    const int steps = std::max(1, static_cast<int>(std::ceil(kArcSteps * std::abs(sweep) / std::numbers::pi_v<float>)));
    Vec2 previous = center + Vec2(std::cos(start), std::sin(start)) * radius;
    for (int i = 1; i <= steps; ++i) {
        const float angle = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
        const Vec2 next = center + Vec2(std::cos(angle), std::sin(angle)) * radius;
        addTriangle(center, previous, next, color);
        previous = next;
    }
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color)
{
    // Written as a negation so that NaN is refused as well.
    if (!(radius > 0.f)) return;
    const Color4B c = toBytes(color);
    const Vec2 d = to - from;
    const float length = std::hypot(d.x, d.y);
    // A segment of no length has no direction; 0 is used, and the two half discs then form a full
    // dot.
    const float direction = length > 0.f ? std::atan2(d.y, d.x) : 0.f;
    if (length > 0.f) {
        const Vec2 normal = Vec2(-d.y / length, d.x / length) * radius;
        addTriangle(from + normal, from - normal, to - normal, c);
        addTriangle(from + normal, to - normal, to + normal, c);
    }
    const float half = std::numbers::pi_v<float> / 2.f;
    // Each half disc faces away from the segment. For one running right, `from` is swept from 90
    // to 270 degrees and `to` from -90 to 90.
    addFan(from, radius, direction + half, std::numbers::pi_v<float>, c);
    addFan(to, radius, direction - half, std::numbers::pi_v<float>, c);
}

void DrawNode::drawDot(const Vec2& center, float radius, const Color4F& color)
{
    if (radius > 0.f) addFan(center, radius, 0.f, 2.f * std::numbers::pi_v<float>, toBytes(color));
}

void DrawNode::drawPolygon(const Vec2* vertices, int count, const Color4F& fill, float borderWidth,
                           const Color4F& border)
{
    if (!vertices || count < 2) return;
    const Color4B fillColor = toBytes(fill);
    if (fillColor.a > 0) {
        // The fan from the first corner suits convex outlines; five corners give three triangles,
        // two give none.
        for (int i = 1; i + 1 < count; ++i) addTriangle(vertices[0], vertices[i], vertices[i + 1], fillColor);
    }
    if (!(borderWidth > 0.f)) return;
    const Color4B borderColor = toBytes(border);
    const float half = borderWidth / 2.f;
    for (int i = 0; i < count; ++i) {
        const Vec2 a = vertices[i];
        const Vec2 b = vertices[(i + 1) % count];
        const Vec2 d = b - a;
        const float length = std::hypot(d.x, d.y);
        // A repeated corner has no direction, and dividing by its length would fail.
        if (length <= 0.f) continue;
        // Each edge runs half the width past its corners, so right-angled corners close.
        const Vec2 along = Vec2(d.x / length, d.y / length) * half;
        const Vec2 normal(-along.y, along.x);
        // With width 2, the edge from (0,0) to (10,0) becomes a box from (-1,-1) to (11,1).
        const Vec2 p = a - along, q = b + along;
        addTriangle(p + normal, p - normal, q - normal, borderColor);
        addTriangle(p + normal, q - normal, q + normal, borderColor);
    }
}

void DrawNode::drawRect(const Vec2& corner, const Vec2& opposite, const Color4F& fill, float borderWidth,
                        const Color4F& border)
{
    const Vec2 corners[4] = {corner, {opposite.x, corner.y}, opposite, {corner.x, opposite.y}};
    drawPolygon(corners, 4, fill, borderWidth, border);
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& world)
{
    if (vertices_.empty() || getOpacity() == 0) return;
    if (getOpacity() == 255) {
        renderer.drawColorTriangles(vertices_.data(), vertices_.size(), world, BlendMode::Alpha);
        return;
    }
    // Fades a copy, so the stored alphas survive and repeated draws do not darken further. Alpha
    // 200 at opacity 128 becomes 100.
    faded_.assign(vertices_.begin(), vertices_.end());
    for (ColorVertex& v : faded_) v.color.a = static_cast<uint8_t>(v.color.a * getOpacity() / 255);
    renderer.drawColorTriangles(faded_.data(), faded_.size(), world, BlendMode::Alpha);
}

} // namespace eng
