// ExpBar: the experience bar of the top bar. A progress bar over the bar picture whose
// share is the experience gathered towards the next player level.
#pragma once

#include "engine/scene/ProgressBar.h"

namespace eng {
class Sprite;
} // namespace eng

class ExpBar : public eng::ProgressBar {
public:
    /// Hands the bar to the autorelease pool and draws `sprite` (retained) as its picture.
    void initView(eng::Sprite* sprite);
    /// Shows `exp` as a share of what the player's next level needs.
    void setValue(double exp);
    /// Nothing: the bar only ever jumps to a value.
    void addValue(double exp);
    double getValue() const { return value; }

private:
    double value = 0.0;
};
