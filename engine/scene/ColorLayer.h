// ColorLayer: a layer filled with one colour at its opacity (dimming behind pop-ups,
// backgrounds). Covers the design area unless given a size.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"

namespace eng {

class ColorLayer : public Layer {
public:
    /// An autoreleased layer of `color` (its alpha becomes the opacity) over the design area.
    static ColorLayer* create(const Color4B& color);
    /// The same with a size of its own.
    static ColorLayer* create(const Color4B& color, float width, float height);

    void draw(Renderer& renderer, const AffineTransform& world) override;
};

} // namespace eng
