// ExpBar: experience as a share of the next level's need.
#include "screen/ExpBar.h"

#include "data/DataCenter.h"

#include <algorithm>

void ExpBar::initView(eng::Sprite* sprite)
{
    autorelease();
    initWithSprite(sprite);
}

void ExpBar::setValue(double exp)
{
    value = exp;
    DataCenter* data = DataCenter::getInst();
    const double need = data->getCommonData()->getLevelUpNeedExp(data->getUserInfo()->getLV() + 1);
    // A missing table row needs 0: an empty bar rather than a division by zero.
    setPercentage(need > 0.0 ? static_cast<float>(std::min(exp * 100.0 / need, 100.0)) : 0.0f);
}

void ExpBar::addValue(double /*exp*/) {}
