// The figures of a simulation report, derived once from the merged counts: every format
// (text, csv, json) and the HTML page print these numbers and nothing else, so they agree.
// Rows of features and events the level cannot show are left out here, so out of all of
// them.
#pragma once

#include "SimBlocks.h"
#include "SimLevelShape.h"
#include "SimOptions.h"

#include <string>
#include <vector>

/// One part of the machine's return.
struct SSimFeatureRow {
    const char* key = "";
    const char* label = "";
    uint64_t landed = 0;         ///< times played
    double landedPercent = 0.0;  ///< of paid spins
    double won = 0.0;            ///< coins
    double returnPercent = 0.0;  ///< of the coins staked
};

/// One row of a count table (win buckets, cascade depths).
struct SSimCountRow {
    std::string label;
    uint64_t spins = 0;
    double percent = 0.0; ///< of paid spins
};

/// One coin meter of the profile, summed over the run's players.
struct SSimMeterRow {
    const char* name = ""; ///< as the game names it (CoinMeters)
    double coins = 0.0;
};

/// A feature frequency that is not part of the return table.
struct SSimRate {
    const char* key = "";
    const char* label = "";
    uint64_t count = 0;
    double percent = 0.0; ///< of paid spins
};

/// One combination of the PAR sheet: a symbol kind and how many in a line.
struct SSimComboRow {
    std::string key;   ///< "symbol4x3", for csv and json
    std::string label; ///< "symbol 4 x 3"
    uint64_t lines = 0;               ///< winning lines shown
    double oneInSpins = 0.0;          ///< paid spins per such line
    double contributionPercent = 0.0; ///< its line pays, of the coins staked
};

/// New players over their first `length` spins.
struct SSimSessionRow {
    uint64_t length = 0;
    uint64_t sessions = 0;
    double returnPercent = 0.0;   ///< mean of the sessions' returns
    double returnSdPercent = 0.0; ///< their spread (standard deviation)
    double coins = 0.0;           ///< mean coins held at the end (from the starting pack)
    double coinsSd = 0.0;
};

struct SSimSummary {
    // What was played.
    int level = 0;
    int betIndex = 0;
    double bet = 0.0;
    uint64_t paidSpins = 0;
    long seed = 0;
    uint64_t blockSpins = 0;
    uint64_t blocks = 0;
    std::string tables;
    bool falling = false;
    int boost = 1;           ///< 1: none
    uint64_t gemsSpent = 0;  ///< gems paid for the boost

    // The machine's return: the mean of win / bet over paid spins, its 95 % interval
    // (normal approximation, spins taken as independent) and the standard deviation of
    // one spin's win in bets.
    double returnPercent = 0.0;
    double returnLowPercent = 0.0;
    double returnHighPercent = 0.0;
    double volatility = 0.0;
    double hitPercent = 0.0;
    double biggestWinInBets = 0.0;
    double staked = 0.0;
    double won = 0.0;
    std::vector<SSimFeatureRow> features;

    // Coins that come from outside the machine.
    uint64_t levelUps = 0;
    double levelUpRewards = 0.0;
    double levelUpPercent = 0.0; ///< of the coins staked
    uint64_t purchases = 0;
    double purchased = 0.0;
    /// Every meter of the players' profiles: the stake, the purchases and the level-up
    /// rewards above are read from them.
    std::vector<SSimMeterRow> meters;

    /// Level 4's fight: the fights won are its feature row ("fight pool"); the level's
    /// return is what the fight paid.
    bool fightPlayed = false;
    uint64_t fightsWon = 0;
    uint64_t fightsLost = 0;
    double fightPoolLost = 0.0;  ///< coins in the pools the hero's falls lost
    uint64_t titanHits = 0;
    double spinSeconds = 0.0;        ///< the clock's spin without a hero's strike
    double struckSpinSeconds = 0.0;  ///< and with one
    double titanIntervalSeconds = 0.0;

    std::vector<SSimRate> rates;
    bool freeSpinsShown = false; ///< the level deals free spins
    uint64_t freeSpinsPlayed = 0;
    std::vector<SSimCountRow> winBuckets;
    std::vector<SSimCountRow> cascadeDepths; ///< falling levels only

    // The PAR sheet's own parts.
    std::vector<SSimComboRow> combinations; ///< every combination that paid, by kind and count
    /// The most one grid can pay in bets: the best cell of the pay table on every line, times
    /// the boost (cascades, free spins and features can add to a spin beyond it).
    double theoreticalMaxBets = 0.0;
    std::vector<SSimSessionRow> sessions; ///< the lengths a block of the run holds
};

/// The figures of `run`, played with `options` at `bet` coins per spin on a level of `shape`.
SSimSummary summarise(const SSimOptions& options, double bet, const SSimLevelShape& shape, const SSimRun& run);
/// The label of win bucket `bin`, such as "[1, 2)".
std::string winBinLabel(int bin);
