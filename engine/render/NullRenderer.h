// The renderer of logic-only runs: draws nothing, counts what it was asked to draw and
// checks that clips are balanced.
#pragma once

#include "engine/render/Renderer.h"

namespace eng {

class NullRenderer : public Renderer {
public:
    void beginFrame(Color4B clear) override;
    void endFrame() override {}
    void drawTexturedTriangles(const Texture& texture, const TexVertex* vertices, size_t count,
                               const AffineTransform& world, Color4B tint, BlendMode blend) override;
    void drawColorTriangles(const ColorVertex* vertices, size_t count, const AffineTransform& world,
                            BlendMode blend) override;
    void pushClip(const Rect& rect, const AffineTransform& world) override;
    void popClip() override;

    /// Clips pushed and not yet popped.
    int clipDepth() const { return clipDepth_; }

private:
    int clipDepth_ = 0;
};

} // namespace eng
