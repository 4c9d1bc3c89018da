// The row of lamps: placement and lighting.
#include "bonus/LightGameView.h"

#include "bonus/LightView.h"

namespace {

constexpr float kFirstLampX = 78.f;
constexpr float kLampStepX = 162.f;
// The lamps hang in the band between the bottom bar (its top at y = -3 here) and the bottom
// row of symbols (from y = 90 up on the falling levels): at two thirds of their drawn size,
// tassel to cord top and their glow fit inside it, so no lamp covers a symbol and the bar
// covers no lamp.
constexpr float kLampY = 40.f;
constexpr float kLampScale = 0.65f;

} // namespace

void LightGameView::initView()
{
    autorelease();
    for (int i = 0; i < kLampCount; ++i) {
        auto* lamp = new LightView();
        lamp->initView(i);
        addChild(lamp);
        lamp->setScale(kLampScale);
        lamp->setPosition(kFirstLampX + kLampStepX * static_cast<float>(i), kLampY);
        lamps[static_cast<size_t>(i)] = lamp;
    }
}

void LightGameView::light(int index)
{
    if (index < 0 || index >= kLampCount) return;
    lamps[static_cast<size_t>(index)]->light(true);
}

void LightGameView::clearLight()
{
    for (LightView* lamp : lamps) lamp->light(false);
}

bool LightGameView::hasOneLight() const
{
    return lamps[0]->isLight();
}
