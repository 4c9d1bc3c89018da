// The wall clock, injectable. Nothing in the game reads wall time except through here:
// hour bonus countdowns, day keys and random seeding. Tests and headless runs pin it.
#pragma once

#include <ctime>
#include <optional>

namespace eng {

class Clock {
public:
    /// Seconds since the epoch: the pinned time when one is set, else the system's.
    static std::time_t now();
    /// Pins the clock at `seconds` until cleared.
    static void setNow(std::time_t seconds);
    /// Moves a pinned clock forward (or pins it at the system time plus `seconds`).
    static void advance(std::time_t seconds);
    /// Returns to the system clock.
    static void clear();
    /// True while a pinned time stands in for the system's.
    static bool isPinned() { return pinned_.has_value(); }

private:
    static std::optional<std::time_t> pinned_;
};

} // namespace eng
