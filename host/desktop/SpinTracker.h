// Follows the paid spins of a session from the flow's trace: a spin starts when the flow
// runs "spendCoin" and is finished at the next "judgeAuto" (the question whether to go on
// spinning, asked once the result, its win lines and any cascades are over). Each finished
// spin becomes a SpinRecord; its win and reward are what the player's capital statistics
// took in meanwhile (line wins count as won capital, level-up rewards and purchases as
// given capital), its stake the bet in force when the spin started.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

struct SpinRecord {
    int number = 0;      ///< 1 for the session's first spin
    int level = 0;       ///< the slot level played
    double bet = 0.0;    ///< the stake the spin cost
    double win = 0.0;    ///< coins won by the spin (cascades included)
    double reward = 0.0; ///< coins given meanwhile (level-up rewards, purchases)
    double coins = 0.0;  ///< balance when the spin was over
    double gems = 0.0;
    int playerLevel = 0;
    int levelsGained = 0;
};

class SpinTracker {
public:
    using Listener = std::function<void(const SpinRecord&)>;

    /// One line of the game's log.
    void onLogLine(std::string_view line);
    /// Hears every finished spin (not owned).
    void setListener(Listener listener) { listener_ = std::move(listener); }

    const std::vector<SpinRecord>& spins() const { return spins_; }
    /// True between a spin's stake and its end.
    bool inSpin() const { return inSpin_; }
    /// Sums over the finished spins.
    double totalStakes() const;
    double totalWins() const;
    double totalRewards() const;

private:
    void begin();
    void finish();

    std::vector<SpinRecord> spins_;
    Listener listener_;
    SpinRecord current_;
    double wonCapitalAtStart_ = 0.0;
    double givenCapitalAtStart_ = 0.0;
    bool inSpin_ = false;
};
