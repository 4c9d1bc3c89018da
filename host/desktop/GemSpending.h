// What --autoplay bought with gems during a run, for the summary's ledger: the double-up's
// retries and the ball game's rounds of ten more balls, each with what it cost. Autoplay
// buys nothing unless --spend-gems allows it.
#pragma once

#include <string>

struct GemSpending {
    bool allowed = false; ///< --spend-gems
    int retries = 0;      ///< double-up retries bought
    int retryGems = 0;
    int ballRounds = 0;   ///< rounds of ten more balls bought
    int ballGems = 0;

    int total() const { return retryGems + ballGems; }
    /// The summary's gem line: the balances at the run's start and end, and what autoplay
    /// spent of the difference ("gems: 20 at start, 6 at end; autoplay spent 14 (2 double-up
    /// retries for 4, 1 ball rounds for 10)"); the rest went on boosts.
    std::string describe(long long gemsAtStart, long long gemsAtEnd) const;
};
