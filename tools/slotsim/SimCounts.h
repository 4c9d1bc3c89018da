// What one simulation run counts. A plain record of numbers, so worker processes can send
// theirs to the parent as raw bytes and the parent can add them up in worker order.
#pragma once

#include <cstdint>

/// Upper edges (in bets) of the win-size histogram; the last bin is open.
constexpr double kWinBinEdges[] = {0.0, 0.5, 1.0, 2.0, 5.0, 10.0, 20.0, 50.0, 100.0};
constexpr int kWinBins = sizeof kWinBinEdges / sizeof kWinBinEdges[0] + 1;
/// Cascade depths counted one by one; deeper ones share the last bin.
constexpr int kCascadeBins = 11;
/// Balance samples kept for the plot.
constexpr int kCurvePoints = 256;

struct SSimCounts {
    uint64_t paidSpins = 0;
    uint64_t freeSpins = 0;       ///< free spins played
    uint64_t hits = 0;            ///< paid spins that paid anything (free spins included)
    uint64_t bigWins = 0;         ///< payouts of ten bets or more
    uint64_t fiveOfAKinds = 0;
    uint64_t freeSpinTriggers = 0;
    uint64_t bonusTriggers = 0;
    uint64_t amazingTriggers = 0;
    uint64_t purchases = 0;       ///< coin packs bought because the bet was not covered
    uint64_t levelUps = 0;
    double staked = 0.0;
    double won = 0.0;             ///< every spin win credited, free-spin totals included
    double purchased = 0.0;
    double levelUpRewards = 0.0;
    double biggestWinInBets = 0.0;
    uint64_t winBins[kWinBins] = {};
    uint64_t cascadeDepths[kCascadeBins] = {};
    float balance[kCurvePoints] = {}; ///< balance after evenly spaced paid spins
    int balancePoints = 0;

    /// Adds another run's counts (the balance curve stays this run's).
    void add(const SSimCounts& other);
};

/// The histogram bin of a win of `bets` bets: bin 0 holds no win at all.
int winBinOf(double bets);
