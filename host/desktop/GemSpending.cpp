// The gem clause of the run summary.
#include "GemSpending.h"

std::string GemSpending::describe(long long gemsAtStart, long long gemsAtEnd) const
{
    std::string text = "gems: " + std::to_string(gemsAtStart) + " at start, " + std::to_string(gemsAtEnd) + " at end; ";
    if (!allowed) return text + "autoplay spent none (--spend-gems lets it buy retries and balls)";
    // The total adds up the two itemised costs and is not the difference of the balances, so
    // whatever else moved the gems shows only in the two balances.
    text += "autoplay spent " + std::to_string(total()) + " (" + std::to_string(retries) + " double-up retries for " +
            std::to_string(retryGems) + ", " + std::to_string(ballRounds) + " ball rounds for " + std::to_string(ballGems) + ")";
    return text;
}
