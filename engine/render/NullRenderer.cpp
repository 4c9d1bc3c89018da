// Counting without drawing.
#include "engine/render/NullRenderer.h"

namespace eng {

// Each frame restarts the counts and the clip depth, and draw calls then add one triangle per
// three vertices, so a quad of 6 vertices counts as 2.
void NullRenderer::beginFrame(Color4B)
{
    stats_ = RenderStats();
    clipDepth_ = 0;
}

void NullRenderer::drawTexturedTriangles(const Texture&, const TexVertex*, size_t count,
                                         const AffineTransform&, Color4B, BlendMode)
{
    stats_.texturedTriangles += count / 3;
}

void NullRenderer::drawColorTriangles(const ColorVertex*, size_t count, const AffineTransform&, BlendMode)
{
    stats_.colorTriangles += count / 3;
}

void NullRenderer::pushClip(const Rect&, const AffineTransform&)
{
    ++clipDepth_;
}

void NullRenderer::popClip()
{
    // A pop without a push leaves the depth at 0.
    if (clipDepth_ > 0) --clipDepth_;
}

} // namespace eng
