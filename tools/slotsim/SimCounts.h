// What one block of a simulation counts. A plain record of numbers, so worker processes can
// send theirs to the parent as raw bytes, and the parent adds them up in block order: the
// totals are then the same whichever worker played which block.
#pragma once

#include "SimLevelShape.h"
#include "data/CoinMeters.h"

#include <cstdint>

/// Lower edges (in bets) of the win-size buckets above "no win"; the last bucket is open.
constexpr double kWinBinEdges[] = {0.0, 0.5, 1.0, 2.0, 5.0, 10.0, 20.0, 50.0, 100.0, 200.0, 500.0, 1000.0};
constexpr int kWinBins = sizeof kWinBinEdges / sizeof kWinBinEdges[0] + 1;
/// Cascade depths counted one by one; deeper ones share the last bin.
constexpr int kCascadeBins = 11;
/// Balance samples kept per block for the balance curve.
constexpr int kCurvePoints = 256;
/// Session lengths followed from a new player's first spin (the first spins of each block).
constexpr uint64_t kSessionLengths[] = {100, 1000, 10000};
constexpr int kSessionCount = sizeof kSessionLengths / sizeof kSessionLengths[0];
/// The per-combination table's index ranges: symbol kinds 1 to 12, symbols in a line 2 to 5.
constexpr int kComboKinds = 13;
constexpr int kComboCounts = 6;

/// The parts of the machine's return, one row each in the report (on the levels that play
/// it). A feature that slotsim learns to play gets one entry here, one row in kSimFeatures
/// and its credit in SimPlayer.
enum class ESimFeature : int {
    BaseGame,  ///< the paid spin's own grid, its cascades, amazing steps and grown wild
    FreeSpins, ///< the free-spin runs (scatters', lamps'), credited as their total when they end
    Wheel,     ///< level 2's prize wheel, opened by the tenth sword piece
    Dig,       ///< level 3's chest dig, opened by the tenth map fragment
    BallGame,  ///< the normal levels' ball game, opened by a leading bonus run
    Fight,     ///< level 4's duel: the fights won, each paying its pool
    ExtraBalls, ///< the ten more balls bought with gems in a ball game
    DoubleUp,  ///< the double-up games: what they paid beyond the wins they staked
    Count
};
constexpr int kSimFeatureCount = static_cast<int>(ESimFeature::Count);

struct SSimFeatureInfo {
    const char* key;     ///< for csv and json
    const char* label;   ///< for text and html
    SimRowTest playedOn; ///< the levels whose report has the row
};
/// In the order of ESimFeature.
constexpr SSimFeatureInfo kSimFeatures[kSimFeatureCount] = {
    {"base_game", "base game", SimRows::always},
    {"free_spins", "free spins", SimRows::freeSpins},
    {"wheel", "prize wheel", SimRows::swordAndWheel},
    {"dig", "treasure dig", SimRows::treasureHunt},
    {"ball_game", "ball game", SimRows::fourRowRuns},
    {"fight", "fight pool", SimRows::fight},
    {"extra_balls", "extra balls", SimRows::extraBalls},
    {"double_up", "double-up", SimRows::doubleUp},
};

/// One feature's share of a run.
struct SSimFeatureCounts {
    uint64_t landed = 0; ///< times it was played (the base game: paid spins)
    double won = 0.0;    ///< coins it paid
};

/// New players' first `kSessionLengths[s]` spins: their return and the coins held after them.
struct SSimSessionCounts {
    uint64_t sessions = 0;
    double returnSum = 0.0;      ///< of each session's won ÷ staked
    double returnSquares = 0.0;
    double balanceSum = 0.0;     ///< coins held at the session's end
    double balanceSquares = 0.0;
};

struct SSimCounts {
    uint64_t paidSpins = 0;
    uint64_t freeSpins = 0;       ///< free spins played
    uint64_t hits = 0;            ///< paid spins that paid anything (their free spins included)
    uint64_t bigWins = 0;         ///< payouts of ten bets or more
    uint64_t fiveOfAKinds = 0;
    uint64_t bonusTriggers = 0;   ///< grids with a bonus run (the ball games are a feature row)
    uint64_t amazingTriggers = 0;
    uint64_t swordPieces = 0;     ///< sword pieces awarded (level 2)
    uint64_t fragments = 0;       ///< map fragments awarded (level 3)
    uint64_t purchases = 0;       ///< coin packs bought because the bet was not covered
    uint64_t levelUps = 0;
    uint64_t gemsSpent = 0;       ///< gems paid: the boost, extra balls, double-up retries
    uint64_t fightsLost = 0;      ///< level 4: fights whose hero fell (the won ones are a feature row)
    uint64_t titanHits = 0;       ///< level 4: the Titan's hits that struck
    double fightPoolLost = 0.0;   ///< level 4: coins in the pools the hero's falls lost
    uint64_t draws = 0;           ///< random draws taken, for the speed line's bound
    double won = 0.0;             ///< every coin the machine paid: the sum of the features
    double winBetsSquared = 0.0;  ///< Σ (win / bet)² over paid spins, for the volatility
    double biggestWinInBets = 0.0;
    /// The profile's coin meters at the end of the block (each block starts a new profile):
    /// the stake, the purchases and the level-up rewards are read from these.
    CoinMeters::Totals meters{};
    SSimFeatureCounts features[kSimFeatureCount] = {};
    /// Winning lines shown (every grid of paid and free spins, cascades included) by symbol
    /// kind and count, and the sum of their pay multipliers.
    uint64_t comboLines[kComboKinds][kComboCounts] = {};
    double comboMultipliers[kComboKinds][kComboCounts] = {};
    SSimSessionCounts sessions[kSessionCount] = {};
    uint64_t winBins[kWinBins] = {};
    uint64_t cascadeDepths[kCascadeBins] = {};
    float balance[kCurvePoints] = {}; ///< the block's balance after evenly spaced paid spins
    int balancePoints = 0;

    SSimFeatureCounts& feature(ESimFeature which) { return features[static_cast<int>(which)]; }
    const SSimFeatureCounts& feature(ESimFeature which) const { return features[static_cast<int>(which)]; }
    /// Adds another block's counts (the balance curve stays this one's).
    void add(const SSimCounts& other);
};

/// The bucket of a win of `bets` bets: bucket 0 holds no win at all.
int winBinOf(double bets);
