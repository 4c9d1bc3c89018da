// The PAR sheet's parts of the report, beside the return: the hit frequency and contribution
// of every paying combination, the theoretical maximum win, and the return and the coins held
// by new players over sessions of 100, 1 000 and 10 000 spins (the level-up rewards shown as
// what the player holds, beside what the machine returns).
#pragma once

#include "SimBlocks.h"
#include "SimLevelShape.h"
#include "SimOptions.h"
#include "SimSummary.h"

/// Fills the PAR sheet's parts of `summary` from `run`, played with `options` at `bet` on
/// a level of `shape`; the pay table is read from the game's loaded level.
void summariseParSheet(const SSimOptions& options, double bet, const SSimLevelShape& shape, const SSimRun& run,
                       SSimSummary& summary);
