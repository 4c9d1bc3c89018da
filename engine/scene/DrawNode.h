// DrawNode: shapes kept as coloured triangles until cleared — segments with a radius
// (round ends), dots, and polygons with a fill and a border of a width and colour. The
// node's opacity fades all shapes; their colours are their own.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <vector>

namespace eng {

class DrawNode : public Node {
public:
    /// An autoreleased, empty draw node.
    static DrawNode* create();

    /// A line from `from` to `to`, `radius` thick on each side, with round ends.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    /// A filled circle.
    void drawDot(const Vec2& center, float radius, const Color4F& color);
    /// A convex polygon: filled with `fill` (nothing when its alpha is 0) and outlined
    /// `borderWidth` wide (centred on the edges; nothing when 0) in `border`.
    void drawPolygon(const Vec2* vertices, int count, const Color4F& fill, float borderWidth,
                     const Color4F& border);
    /// The axis-aligned rectangle between two corners, as drawPolygon.
    void drawRect(const Vec2& corner, const Vec2& opposite, const Color4F& fill, float borderWidth,
                  const Color4F& border);
    /// Forgets every shape.
    void clear() { vertices_.clear(); }
    /// Triangles held (three vertices each).
    size_t triangleCount() const { return vertices_.size() / 3; }

    void draw(Renderer& renderer, const AffineTransform& world) override;

private:
    void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color);
    void addFan(const Vec2& center, float radius, float startRadians, float sweepRadians, const Color4B& color);

    std::vector<ColorVertex> vertices_;
    std::vector<ColorVertex> faded_; // reused when the node's opacity scales the colours
};

} // namespace eng
