// Level 4's duel beside the simulated spins, played through the game's FightRules: each
// paid spin's win strikes the Titan (win / bet hit points) and goes into the pool; the
// Titan strikes back every 4.5 s with the game's own hit (SlotMachineData::genEnemyFight).
// The Titan's fall pays the pool to the balance; the hero's fall loses it. The fight then
// starts again 7.0 s (won) or 6.2 s (lost) after the fall; the flow waits for it before
// the next spin, and a win shown while the fight is over (the hero fell during the spin)
// goes to the balance.
//
// Time runs on a clock of measured spin lengths. Measured in the game with the headless
// player on level 4 in auto-spin (`slots_player --level 4 --autoplay --seconds 5000
// --seed 11`: 979 spins): a spin without a hero's strike takes 3.76 s, one with a strike
// 5.79 s (the blow flies and the turn ends 2 s after the win), 4.88 s on average, so the
// Titan draws about 1.1 hits per spin. The hero strikes when the spin's win is shown, at
// the end of the 3.76 s; the Titan's hits that fall before it land first. A blow counts at
// once (its flight is not timed).
#pragma once

#include "bonus/FightRules.h"
#include "SimCounts.h"

class SlotMachineData;
class UserInfo;

class SimFight {
public:
    /// Seconds of a level-4 auto-spin without, and with, a hero's strike.
    static constexpr double kSpinSeconds = 3.76;
    static constexpr double kStruckSpinSeconds = 5.79;

    SimFight(SlotMachineData& machine, UserInfo& user, float bet);
    /// One paid spin that shows `win` coins (not yet credited): the hero's strike, the
    /// Titan's hits until the spin ends, and whatever reaches the balance, which is credited
    /// and returned (the pool when the Titan falls, or a win shown while the fight is over).
    float playSpin(float win, SSimCounts& counts);

private:
    /// The Titan's timer up to `time`: its hits while the fight runs.
    void titanHitsUntil(double time, SSimCounts& counts);
    void fallen(double time, SSimCounts& counts);

    SlotMachineData& machine;
    UserInfo& user;
    const float bet;
    FightRules rules;
    double clock = 0.0;                              ///< seconds since the first spin began
    double nextTitanHit = FightRules::kEnemyInterval;
    double restartAt = 0.0;                          ///< while the fight is over
    float award = 0.0f;                              ///< the pool of a Titan fallen this spin
};
