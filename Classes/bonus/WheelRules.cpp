// The wheel's draw and prize.
#include "bonus/WheelRules.h"

#include "slot/GameRandom.h"

#include <cstddef>

int32_t WheelRules::drawSegment()
{
    return static_cast<int32_t>(GameRandom::draw() % kSegmentCount);
}

double WheelRules::prizeOf(int32_t index, double bet)
{
    return kSegments[static_cast<size_t>(index)] * bet;
}
