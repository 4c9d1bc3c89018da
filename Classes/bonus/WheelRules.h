// WheelRules: the prize wheel's rules, without the wheel: five equally likely segments worth
// the bet multiples of FeatureConfig.csv (2, 5, 10, 15 and 20 as shipped), the segment
// decided by one draw of the game's generator.
#pragma once

#include "data/FeatureConfig.h"

#include <cstdint>

namespace WheelRules {

inline constexpr int kSegmentCount = SFeatureConfig::kWheelSegments;
/// The bet multiple of segment `index`, in the disc's order.
int32_t segment(int32_t index);

/// The segment the wheel stops on (one draw of GameRandom).
int32_t drawSegment();
/// The coins segment `index` pays at `bet`.
double prizeOf(int32_t index, double bet);

} // namespace WheelRules
