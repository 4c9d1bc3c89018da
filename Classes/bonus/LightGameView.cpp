// The row of lamps: placement and lighting.
#include "LightGameView.h"

#include "LightGame.h"
#include "LightView.h"

namespace {

// Builds five lamps in a row and passes lighting on to them by index. Asking lamp 0 alone is
// enough because lamps are lit from index 0 upwards and darkened together.
constexpr float kFirstLampX = 78.f;
constexpr float kLampStepX = 162.f;
constexpr float kLampY = 25.f;

} // namespace

void LightGameView::initView()
{
    autorelease();
    for (int i = 0; i < kLampCount; ++i) {
        auto* lamp = new LightView();
        lamp->initView(i);
        addChild(lamp);
        // The lamps stand at x = 78, 240, 402, 564 and 726.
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

LightGameView::~LightGameView()
{
    LightGame::getInst()->forgetView(this);
}
