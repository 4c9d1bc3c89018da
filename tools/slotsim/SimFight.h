// Level 4's duel beside the simulated spins, played through the game's FightRules: each
// paid spin's win strikes the Titan (win / bet hit points) and goes into the pool; the
// Titan strikes back every 4.5 s with the game's own hit (SlotMachineData::genEnemyFight).
// The Titan's fall pays the pool to the balance; the hero's fall loses it. The fight then
// starts again 7.0 s (won) or 6.2 s (lost) after the fall; the flow waits for it before
// the next spin. Where a spin's win goes is the game's spin settlement's to say: the fight
// holds it while it runs, the balance takes it while the fight is over (the hero fell
// during the spin).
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
#include "data/WinningsHolder.h"
#include "SimCounts.h"

class SlotMachineData;
class SpinSettlement;

class SimFight final : public WinningsHolder {
public:
    /// Seconds of a level-4 auto-spin without, and with, a hero's strike.
    static constexpr double kSpinSeconds = 3.76;
    static constexpr double kStruckSpinSeconds = 5.79;

    SimFight(SlotMachineData& machine, SpinSettlement& settlement, double bet, SSimCounts& counts);

    /// A paid spin's win is about to show: a fight that is over is waited for, and the
    /// Titan's hits that fall before the win land.
    void reachWin();
    /// The spin is over (its win settled); returns what the fight paid meanwhile (the pool
    /// of a Titan felled by the spin's blow).
    double endSpin();

    /// The fight has no record in the simulator.
    long long holderRecord() const override { return 0; }
    bool takesWinnings() const override { return rules.isRunning(); }
    /// The hero strikes with a paying spin's win; a fall ends the fight.
    void takeWinnings(double win) override;

private:
    /// The Titan's timer up to `time`: its hits while the fight runs.
    void titanHitsUntil(double time);
    void fallen(double time);

    SlotMachineData& machine;
    SpinSettlement& settlement;
    SSimCounts& counts;
    const double bet;
    FightRules rules;
    double clock = 0.0;                              ///< seconds since the first spin began
    double nextTitanHit = FightRules::enemyInterval();
    double restartAt = 0.0;                          ///< while the fight is over
    double award = 0.0;                              ///< the pool of a Titan fallen this spin
    bool struck = false;                             ///< the hero struck in this spin
};
