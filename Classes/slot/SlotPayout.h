// The payout rule of a spin, shared by the reels' win display, the free-spin total and
// the simulator: each paying line's multiplier pays per line, the bet is spread over all
// lines, a bought boost of 2 to 5 multiplies the result, and the win decides the
// five-of-a-kind and big-win celebrations. Coins are doubles, and the summed multipliers
// times the bet are divided by the lines last, so a win that is a whole number of coins
// comes out exactly that number.
#pragma once

#include "slot/SlotTypes.h"

#include <vector>

class SlotLevel;

/// What one spin pays and which celebrations it earns.
struct SSpinPayout {
    double total = 0.0;       ///< summed reward multipliers of the paying lines
    double win = 0.0;         ///< coins won
    bool fiveOfAKind = false; ///< some line runs through all five columns
    bool bigWin = false;      ///< the win is at least ten bets
};

class SlotPayout {
public:
    /// Boosts outside 2 to 5 (1 is the normal state) leave the win as it is.
    static bool isActiveBoost(int boost) { return boost >= 2 && boost <= 5; }

    /// win = total × bet / lineCount, times an active boost; big win when win / bet ≥ 10.
    /// A level without lines pays nothing.
    static SSpinPayout settle(double total, bool fiveOfAKind, double bet, int lineCount, int boost);
    /// The reward multipliers of `level` summed over the records of normal symbols (kinds
    /// 1 to 9); wild, scatter and bonus runs pay nothing.
    static double sumMultipliers(const SlotLevel& level, const std::vector<Str_SlotResult>& results);
    /// Sums the reward multipliers of `level` over the records of normal symbols (kinds 1
    /// to 9; wild, scatter and bonus runs pay nothing), logs each record with its line's
    /// rows, and settles.
    static SSpinPayout compute(const SlotLevel& level, const std::vector<Str_SlotResult>& results, double bet,
                               int lineCount, int boost);
};
