// Adding up block counts and bucketing wins.
#include "SimCounts.h"

// Merges one block's counts into another's and sorts wins into size buckets, where nearly
// everything is a plain sum, so that averages and variances can be worked out from the merged sums
// and sums of squares afterwards.
void SSimCounts::add(const SSimCounts& other)
{
    paidSpins += other.paidSpins;
    freeSpins += other.freeSpins;
    hits += other.hits;
    bigWins += other.bigWins;
    fiveOfAKinds += other.fiveOfAKinds;
    bonusTriggers += other.bonusTriggers;
    amazingTriggers += other.amazingTriggers;
    swordPieces += other.swordPieces;
    fragments += other.fragments;
    purchases += other.purchases;
    levelUps += other.levelUps;
    gemsSpent += other.gemsSpent;
    fightsLost += other.fightsLost;
    titanHits += other.titanHits;
    fightPoolLost += other.fightPoolLost;
    draws += other.draws;
    won += other.won;
    winBetsSquared += other.winBetsSquared;
    for (size_t i = 0; i < meters.size(); ++i) meters[i] += other.meters[i];
    // A maximum cannot be summed, so the larger of the two is kept.
    if (other.biggestWinInBets > biggestWinInBets) biggestWinInBets = other.biggestWinInBets;
    for (int i = 0; i < kSimFeatureCount; ++i) {
        features[i].landed += other.features[i].landed;
        features[i].won += other.features[i].won;
    }
    for (int i = 0; i < kWinBins; ++i) winBins[i] += other.winBins[i];
    for (int kind = 0; kind < kComboKinds; ++kind) {
        for (int count = 0; count < kComboCounts; ++count) {
            comboLines[kind][count] += other.comboLines[kind][count];
            comboMultipliers[kind][count] += other.comboMultipliers[kind][count];
        }
    }
    for (int s = 0; s < kSessionCount; ++s) {
        sessions[s].sessions += other.sessions[s].sessions;
        sessions[s].returnSum += other.sessions[s].returnSum;
        sessions[s].returnSquares += other.sessions[s].returnSquares;
        sessions[s].balanceSum += other.sessions[s].balanceSum;
        sessions[s].balanceSquares += other.sessions[s].balanceSquares;
    }
    for (int i = 0; i < kCascadeBins; ++i) cascadeDepths[i] += other.cascadeDepths[i];
}

// The last edge reached decides the bucket, which relies on kWinBinEdges being in ascending order.
// Lower edges are inclusive: 0.3 bets stays in bucket 1, exactly 0.5 goes to bucket 2, 7 bets
// passes the edge at 5 and lands in bucket 5, and 1000 or more lands in bucket 12, the last.
int winBinOf(double bets)
{
    if (bets <= 0.0) return 0;
    int bin = 1;
    for (int edge = 1; edge < kWinBins - 1; ++edge) {
        if (bets >= kWinBinEdges[edge]) bin = edge + 1;
    }
    return bin;
}
