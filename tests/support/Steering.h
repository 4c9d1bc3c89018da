// Steering the game's generator towards a feature, for the suites that need to reach one
// in a few spins rather than by chance.
#pragma once

#include "slot/ZKTools.h"

namespace steering {

/// Makes the next spin's generator pick a bonus grid (the ball game on normal levels): the
/// bonus counter one short of its threshold and the draws that would come before it held
/// back. False until a spin has made the generator's counters.
inline bool steerToBonus()
{
    RandomKindData* bonus = ZKTools::findRandomKind("bonusGame");
    RandomKindData* amazing = ZKTools::findRandomKind("amazing");
    RandomKindData* freeSpin = ZKTools::findRandomKind("freespin");
    if (!bonus || !amazing || !freeSpin) return false;
    bonus->counter = bonus->threshold - 1;
    amazing->counter = 0;
    freeSpin->counter = 0;
    return true;
}

} // namespace steering
