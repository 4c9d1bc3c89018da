// The once-per-install answer to the host's "need_tj" question: about 30 % of installs
// answer yes, and an install's answer never changes once stored under "tapjoy".
//
// The decision draws from a 48-bit generator of its own (Rand48, the recurrence of the
// game's generator), seeded from the clock on the first question of the process. The
// game's own generator (GameRandom) is never reseeded or advanced here, so seeded runs and
// the reels stay reproducible whatever the host asks.
#pragma once

#include "slot/GameRandom.h"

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
