// The wheel's draw and prize.
#include "bonus/WheelRules.h"

#include "data/DataCenter.h"
#include "slot/GameRandom.h"

#include <cstddef>

int32_t WheelRules::drawSegment()
{
    // The remainder keeps the index within 0 to 4: a draw of 12 gives 2.
    return static_cast<int32_t>(GameRandom::draw() % kSegmentCount);
}

int32_t WheelRules::segment(int32_t index)
{
    // The index is not checked; callers pass 0 to 4.
    return DataCenter::getInst()->getFeatures().wheelSegments[static_cast<size_t>(index)];
}

double WheelRules::prizeOf(int32_t index, double bet)
{
    return segment(index) * bet;
}
