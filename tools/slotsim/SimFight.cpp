// The duel's clock: the Titan's timer, the hero's strikes and the two restarts.
#include "SimFight.h"

#include "data/UserInfo.h"
#include "slot/SlotMachineData.h"

#include <algorithm>

SimFight::SimFight(SlotMachineData& machineData, UserInfo& player, float spinBet)
    : machine(machineData), user(player), bet(spinBet)
{
    rules.restart(0.0f);
}

void SimFight::titanHitsUntil(double time, SSimCounts& counts)
{
    for (; nextTitanHit < time; nextTitanHit += FightRules::kEnemyInterval) {
        // The timer keeps running while the fight is over; it draws nothing then.
        if (!rules.isRunning()) continue;
        const float hit = machine.genEnemyFight();
        if (hit <= 0.0f) continue;
        rules.strike(FightRules::EFighter::Titan, hit, bet);
        ++counts.titanHits;
        fallen(nextTitanHit, counts);
    }
}

void SimFight::fallen(double time, SSimCounts& counts)
{
    switch (rules.fallen()) {
    case FightRules::EFallen::None: return;
    case FightRules::EFallen::Titan:
        award = rules.getPool();
        ++counts.feature(ESimFeature::Fight).landed;
        counts.feature(ESimFeature::Fight).won += award;
        restartAt = time + FightRules::kWonRestartDelay;
        break;
    case FightRules::EFallen::Hero:
        ++counts.fightsLost;
        counts.fightPoolLost += rules.getPool();
        restartAt = time + FightRules::kLostRestartDelay;
        break;
    }
    rules.end();
}

float SimFight::playSpin(float win, SSimCounts& counts)
{
    // A fight that is over holds the flow until it starts again.
    if (!rules.isRunning()) {
        titanHitsUntil(restartAt, counts);
        clock = std::max(clock, restartAt);
        rules.restart(0.0f);
    }
    const double shown = clock + kSpinSeconds;
    titanHitsUntil(shown, counts);
    award = 0.0f;
    float paid = 0.0f;
    if (win > 0.0f && rules.isRunning()) {
        rules.strike(FightRules::EFighter::Hero, win, bet);
        fallen(shown, counts);
        paid = award;
        if (paid > 0.0f) user.addCoins(paid, ECoinSource::GameWin, ECoinMeter::Features);
        clock += kStruckSpinSeconds;
    } else {
        paid = win;
        if (paid > 0.0f) {
            user.addCoins(paid, ECoinSource::GameWin);
            counts.feature(ESimFeature::BaseGame).won += paid;
        }
        clock = shown;
    }
    return paid;
}
