// Two coloured triangles over the content box.
#include "engine/scene/ColorLayer.h"

namespace eng {

// Keeps the fill in the node's own colour and opacity, so later changes to either show in the next
// draw(), which rebuilds the quad from them and the content size.
ColorLayer* ColorLayer::create(const Color4B& color)
{
    ColorLayer* layer = autoreleased(new ColorLayer());
    layer->setColor(Color3B{color.r, color.g, color.b});
    layer->setOpacity(color.a);
    return layer;
}

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height)
{
    ColorLayer* layer = create(color);
    layer->setContentSize(Size(width, height));
    return layer;
}

void ColorLayer::draw(Renderer& renderer, const AffineTransform& world)
{
    const Size& size = getContentSize();
    if (getOpacity() == 0 || size.width <= 0.f || size.height <= 0.f) return;
    const Color4B c(getColor(), getOpacity());
    // Both triangles share the diagonal from the origin to the far corner, so they cover the box
    // without a gap.
    const ColorVertex v[6] = {{{0.f, 0.f}, c},        {{size.width, 0.f}, c}, {{size.width, size.height}, c},
                              {{0.f, 0.f}, c},        {{size.width, size.height}, c}, {{0.f, size.height}, c}};
    renderer.drawColorTriangles(v, 6, world, BlendMode::Alpha);
}

} // namespace eng
