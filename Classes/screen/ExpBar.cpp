// ExpBar: experience as a share of the next level's need.
#include "screen/ExpBar.h"

#include "data/DataCenter.h"

void ExpBar::initView(eng::Sprite* sprite)
{
    autorelease();
    initWithSprite(sprite);
}

void ExpBar::setValue(float exp)
{
    value = exp;
    DataCenter* data = DataCenter::getInst();
    const float need = data->getCommonData()->getLevelUpNeedExp(data->getUserInfo()->getLV() + 1);
    // A missing table row needs 0: an empty bar rather than a division by zero.
    setPercentage(need > 0.0f ? exp * 100.0f / need : 0.0f);
}

void ExpBar::addValue(float /*exp*/) {}
