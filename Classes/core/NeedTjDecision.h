// The once-per-install answer to the host's "need_tj" question: about 30 % of installs
// answer yes, and an install's answer never changes once stored under "tapjoy".
//
// The decision draws from a 48-bit linear congruential generator of its own (the same
// recurrence as the POSIX drand48 family), seeded from the clock on the first question of
// the process. The game's own generator (lrand48) is never reseeded or advanced here, so
// seeded runs and the reels stay reproducible whatever the host asks.
#pragma once

#include <cstdint>

/// The POSIX 48-bit recurrence with a state of its own.
class Rand48 {
public:
    /// Seeds as srand48 does: the seed's low 32 bits above 0x330E.
    void seed(long value);
    /// The next draw in [0, 2^31), as lrand48 would give it from the same state.
    long next();

private:
    uint64_t state_ = 0;
};

class NeedTjDecision {
public:
    /// The answer of this install: decided and stored when "tapjoy" is still 0.
    bool need();

private:
    /// The first question of the process seeds the generator and runs it in a little.
    void seedOnce();

    Rand48 generator_;
    bool seeded_ = false;
};
