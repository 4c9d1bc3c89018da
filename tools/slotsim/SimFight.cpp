// The duel's clock: the Titan's timer, the hero's strikes and the two restarts.
#include "SimFight.h"

#include "data/SpinSettlement.h"
#include "slot/SlotMachineData.h"

#include <algorithm>

SimFight::SimFight(SlotMachineData& machineData, SpinSettlement& spinSettlement, double spinBet, SSimCounts& blockCounts)
    : machine(machineData), settlement(spinSettlement), counts(blockCounts), bet(spinBet)
{
    rules.restart(0.0f);
}

void SimFight::titanHitsUntil(double time)
{
    for (; nextTitanHit < time; nextTitanHit += FightRules::enemyInterval()) {
        // The timer keeps running while the fight is over; it draws nothing then.
        if (!rules.isRunning()) continue;
        const float hit = machine.genEnemyFight();
        if (hit <= 0.0f) continue;
        rules.strike(FightRules::EFighter::Titan, hit, bet);
        ++counts.titanHits;
        fallen(nextTitanHit);
    }
}

void SimFight::fallen(double time)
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

void SimFight::reachWin()
{
    // A fight that is over holds the flow until it starts again.
    if (!rules.isRunning()) {
        titanHitsUntil(restartAt);
        clock = std::max(clock, restartAt);
        rules.restart(0.0f);
    }
    titanHitsUntil(clock + kSpinSeconds);
    award = 0.0;
    struck = false;
}

void SimFight::takeWinnings(double win)
{
    if (win <= 0.0) return;
    rules.strike(FightRules::EFighter::Hero, win, bet);
    struck = true;
    fallen(clock + kSpinSeconds);
    if (award > 0.0) settlement.payFeature(award);
}

double SimFight::endSpin()
{
    clock += struck ? kStruckSpinSeconds : kSpinSeconds;
    return award;
}
