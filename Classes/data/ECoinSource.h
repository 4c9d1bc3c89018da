// The reason carried by every coin change. It decides which capital statistic the change
// feeds: coins given to the player, coins won in play, or neither.
#pragma once

enum class ECoinSource : int {
    Capital = 0,  ///< counted as given capital (no caller)
    Stake = 1,    ///< the stake of a spin (negative); counted nowhere
    Winnings = 2, ///< counted as won capital (no caller)
    GameWin = 3,  ///< line wins, free-spin totals, bonus prizes, double-up stakes and results
    Reward = 4,   ///< level-up rewards, coins bought, cross-promotion rewards: given capital
    Gift = 5,     ///< hour bonus, rating thank-you; counted nowhere
};
