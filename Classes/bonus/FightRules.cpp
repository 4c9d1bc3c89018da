// The duel's pool, hit points and two ends.
#include "bonus/FightRules.h"

#include "data/DataCenter.h"

#include <algorithm>

// Keeps a fight as two hit point totals and a shared pool: takeUp or restart sets it going, strike
// moves the numbers, and fallen tells who is down without ending the fight itself.
float FightRules::hitPoints()
{
    return DataCenter::getInst()->getFeatures().fightHitPoints;
}

float FightRules::enemyInterval()
{
    return DataCenter::getInst()->getFeatures().titanIntervalSeconds;
}

void FightRules::takeUp(double keptPool, double keptHeroHp, double keptTitanHp)
{
    pool = keptPool;
    heroHp = static_cast<float>(std::clamp(keptHeroHp, 0.0, double{hitPoints()}));
    titanHp = static_cast<float>(std::clamp(keptTitanHp, 0.0, double{hitPoints()}));
    running = true;
}

float FightRules::strike(EFighter attacker, double coins, double bet)
{
    // Winning 50 coins at a bet of 20 gives a power of 2.5. A bet of zero or less gives 0, so the
    // coins still enter the pool but no hit points are lost.
    const float power = bet > 0.0 ? static_cast<float>(coins / bet) : 0.0f;
    pool += coins;
    float& targetHp = attacker == EFighter::Hero ? titanHp : heroHp;
    targetHp = std::clamp(targetHp - power, 0.0f, hitPoints());
    return power;
}

FightRules::EFallen FightRules::fallen() const
{
    if (titanHp <= 0.0f) return EFallen::Titan;
    if (heroHp <= 0.0f) return EFallen::Hero;
    return EFallen::None;
}

void FightRules::restart(double carriedPool)
{
    pool = carriedPool;
    heroHp = hitPoints();
    titanHp = hitPoints();
    running = true;
}
