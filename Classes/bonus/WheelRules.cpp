// The wheel's draw and prize.
#include "bonus/WheelRules.h"

#include <cstdlib>

int32_t WheelRules::drawSegment()
{
    return static_cast<int32_t>(lrand48() % kSegmentCount);
}

double WheelRules::prizeOf(int32_t index, double bet)
{
    return kSegments[static_cast<size_t>(index)] * bet;
}
