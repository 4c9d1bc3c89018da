// The quad helper shared by every backend: two triangles with their texture corners.
#include "engine/render/Renderer.h"

namespace eng {

void Renderer::drawTexturedQuad(const Texture& texture, const Rect& textureRect, const Rect& localRect,
                                const AffineTransform& world, Color4B tint, BlendMode blend, bool rotated)
{
    // Node-space corners: bottom left, bottom right, top right, top left.
    const Vec2 corner[4] = {{localRect.minX(), localRect.minY()}, {localRect.maxX(), localRect.minY()},
                            {localRect.maxX(), localRect.maxY()}, {localRect.minX(), localRect.maxY()}};
    const float left = textureRect.minX(), top = textureRect.minY();
    Vec2 uv[4];
    if (!rotated) {
        const float right = textureRect.maxX(), bottom = textureRect.maxY();
        uv[0] = {left, bottom};
        uv[1] = {right, bottom};
        uv[2] = {right, top};
        uv[3] = {left, top};
    } else {
        // Stored a quarter turn clockwise: the sheet region is h wide and w high, and the
        // frame's top edge lies along the region's right edge.
        const float right = left + textureRect.size.height, bottom = top + textureRect.size.width;
        uv[0] = {left, top};
        uv[1] = {left, bottom};
        uv[2] = {right, bottom};
        uv[3] = {right, top};
    }
    const TexVertex vertices[6] = {{corner[0], uv[0]}, {corner[1], uv[1]}, {corner[2], uv[2]},
                                   {corner[0], uv[0]}, {corner[2], uv[2]}, {corner[3], uv[3]}};
    drawTexturedTriangles(texture, vertices, 6, world, tint, blend);
}

} // namespace eng
