// Derived figures of a simulation.
#include "SimSummary.h"

#include "SimFight.h"
#include "SimParSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kNormal95 = 1.959963984540054; // two-sided 95 % quantile of the normal law

// A share of nothing is given as 0, so a run without spins or stakes still yields finite figures.
double percentOf(double part, double whole)
{
    return whole > 0.0 ? 100.0 * part / whole : 0.0;
}

// The frequencies table: one row per event a level may show.
struct SRateInfo {
    const char* key;
    const char* label;
    // A pointer to a member of the counts: each row names its own counter, and one loop in
    // summarise() reads them all.
    uint64_t SSimCounts::*count;
    SimRowTest shownOn;
};
// The rows reach the summary in this order, without those whose test rejects the level.
constexpr SRateInfo kRates[] = {
    {"big_wins", "big wins (10 bets or more)", &SSimCounts::bigWins, SimRows::always},
    {"five_of_a_kind", "five of a kind", &SSimCounts::fiveOfAKinds, SimRows::fiveReels},
    {"bonus_triggers", "grids with a bonus run", &SSimCounts::bonusTriggers, SimRows::fourRowRuns},
    {"amazing_triggers", "amazing mode", &SSimCounts::amazingTriggers, SimRows::amazingMode},
    {"sword_pieces", "sword pieces", &SSimCounts::swordPieces, SimRows::swordAndWheel},
    {"fragments", "map fragments", &SSimCounts::fragments, SimRows::treasureHunt},
};

} // namespace

// Bin 0 is kept for spins without a win. Every later bin begins at the edge one place before its
// own number, so bin 2 runs from edge 1 up to, but not including, edge 2. The last bin has no
// upper edge and must not look one up.
std::string winBinLabel(int bin)
{
    if (bin == 0) return "no win";
    char text[48];
    if (bin == kWinBins - 1) {
        std::snprintf(text, sizeof text, ">= %g", kWinBinEdges[bin - 1]);
    } else if (bin == 1) {
        std::snprintf(text, sizeof text, "(0, %g)", kWinBinEdges[1]);
    } else {
        std::snprintf(text, sizeof text, "[%g, %g)", kWinBinEdges[bin - 1], kWinBinEdges[bin]);
    }
    return text;
}

SSimSummary summarise(const SSimOptions& options, double bet, const SSimLevelShape& shape, const SSimRun& run)
{
    const SSimCounts& total = run.total;
    SSimSummary summary;
    summary.level = options.level;
    summary.betIndex = options.betIndex;
    summary.bet = bet;
    summary.paidSpins = total.paidSpins;
    summary.seed = options.seed;
    summary.blockSpins = options.blockSpins;
    summary.blocks = run.blocks;
    summary.tables = options.tablesDir;
    summary.falling = SimRows::cascades(shape);
    summary.boost = options.boost;
    summary.gemsSpent = total.gemsSpent;
    summary.fightPlayed = SimRows::fight(shape);
    // A won fight is counted as a landing of the fight feature, while lost ones have a counter of
    // their own.
    summary.fightsWon = total.feature(ESimFeature::Fight).landed;
    summary.fightsLost = total.fightsLost;
    summary.fightPoolLost = total.fightPoolLost;
    summary.titanHits = total.titanHits;
    summary.spinSeconds = SimFight::kSpinSeconds;
    summary.struckSpinSeconds = SimFight::kStruckSpinSeconds;
    summary.titanIntervalSeconds = FightRules::enemyInterval();

    const double spins = static_cast<double>(total.paidSpins);
    // The mean win of a spin, in bets: 950 coins won over 100 spins at a bet of 10 give 0.95, a
    // return of 95 %.
    const double meanBets = spins > 0.0 && bet > 0.0 ? total.won / bet / spins : 0.0;
    double variance = 0.0;
    // Sample variance from the running sum of squares, which needs at least two spins. Wins of 0,
    // 0, 0 and 4 bets have squares of 16 and a mean of 1, so (16 - 4) / 3 = 4 and the volatility
    // is 2. The maximum stops a rounding error just below zero from reaching the square root.
    if (spins > 1.0) variance = std::max(0.0, (total.winBetsSquared - spins * meanBets * meanBets) / (spins - 1.0));
    summary.volatility = std::sqrt(variance);
    // Half the width of the 95 % interval, by the normal approximation. It shrinks with the square
    // root of the spins, so halving it takes four times as many. The low bound is not clamped: a
    // volatility of 2 over 4 spins gives a margin of 1.96, and a mean of 1 then yields -96 %.
    const double margin = spins > 0.0 ? kNormal95 * summary.volatility / std::sqrt(spins) : 0.0;
    summary.returnPercent = 100.0 * meanBets;
    summary.returnLowPercent = 100.0 * (meanBets - margin);
    summary.returnHighPercent = 100.0 * (meanBets + margin);
    summary.hitPercent = percentOf(static_cast<double>(total.hits), spins);
    summary.biggestWinInBets = total.biggestWinInBets;
    // Set before the features and level-ups below, whose coin shares are percentages of it.
    summary.staked = total.meters[static_cast<size_t>(ECoinMeter::Staked)];
    summary.won = total.won;
    for (int i = 0; i < kSimFeatureCount; ++i) {
        // A feature the level does not play leaves no row, so a position in summary.features is
        // not a feature's index.
        if (!kSimFeatures[i].playedOn(shape)) continue;
        const SSimFeatureCounts& feature = total.features[i];
        // The two percentages have different bases: landings are set against paid spins, coins won
        // against coins staked.
        summary.features.push_back({kSimFeatures[i].key, kSimFeatures[i].label, feature.landed,
                                    percentOf(static_cast<double>(feature.landed), spins), feature.won,
                                    percentOf(feature.won, summary.staked)});
    }

    summary.levelUps = total.levelUps;
    summary.levelUpRewards = total.meters[static_cast<size_t>(ECoinMeter::LevelRewards)];
    summary.levelUpPercent = percentOf(summary.levelUpRewards, summary.staked);
    summary.purchases = total.purchases;
    summary.purchased = total.meters[static_cast<size_t>(ECoinMeter::Purchases)];
    // Every meter is listed, zero or not. The cast relies on the enumerators running from 0
    // without gaps.
    for (int i = 0; i < CoinMeters::kMeterCount; ++i) {
        const auto meter = static_cast<ECoinMeter>(i);
        summary.meters.push_back({CoinMeters::nameOf(meter), total.meters[static_cast<size_t>(i)]});
    }

    for (const SRateInfo& rate : kRates) {
        if (!rate.shownOn(shape)) continue;
        const uint64_t count = total.*rate.count;
        summary.rates.push_back({rate.key, rate.label, count, percentOf(static_cast<double>(count), spins)});
    }
    summary.freeSpinsShown = SimRows::freeSpins(shape);
    summary.freeSpinsPlayed = total.freeSpins;

    for (int bin = 0; bin < kWinBins; ++bin) {
        // Empty bins are kept too, so a bucket's position equals its bin number.
        summary.winBuckets.push_back(
            {winBinLabel(bin), total.winBins[bin], percentOf(static_cast<double>(total.winBins[bin]), spins)});
    }
    if (summary.falling) {
        for (int depth = 0; depth < kCascadeBins; ++depth) {
            // The last bin gathers its own depth and everything deeper, hence the plus sign: six
            // bins would be labelled 0 to 4 and then 5+.
            summary.cascadeDepths.push_back({std::to_string(depth) + (depth == kCascadeBins - 1 ? "+" : ""),
                                             total.cascadeDepths[depth],
                                             percentOf(static_cast<double>(total.cascadeDepths[depth]), spins)});
        }
    }
    // Called last, when the figures above are already in the summary it is given.
    summariseParSheet(options, bet, shape, run, summary);
    return summary;
}
