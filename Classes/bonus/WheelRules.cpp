// The wheel's draw and prize.
#include "bonus/WheelRules.h"

#include <cstdlib>

int32_t WheelRules::drawSegment()
{
    return static_cast<int32_t>(lrand48() % kSegmentCount);
}

float WheelRules::prizeOf(int32_t index, float bet)
{
    return static_cast<float>(kSegments[static_cast<size_t>(index)]) * bet;
}
