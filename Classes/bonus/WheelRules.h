// WheelRules: the prize wheel's rules, without the wheel: five equally likely segments worth
// 2, 5, 10, 15 or 20 bets, the segment decided by one draw of the game's generator.
#pragma once

#include <array>
#include <cstdint>

namespace WheelRules {

inline constexpr int kSegmentCount = 5;
/// The bet multiple of each segment, in the disc's order.
inline constexpr std::array<int32_t, kSegmentCount> kSegments = {2, 5, 10, 15, 20};

/// The segment the wheel stops on (one draw of GameRandom).
int32_t drawSegment();
/// The coins segment `index` pays at `bet`.
double prizeOf(int32_t index, double bet);

} // namespace WheelRules
