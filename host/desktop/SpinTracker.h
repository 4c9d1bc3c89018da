// Follows the paid spins of a session through the spin journal's rounds: a spin starts when
// its stake is taken and is finished when its round settles (the flow asks whether to go on
// once the result, its win lines, any cascades and the features it brought on are over).
// Each finished spin becomes a SpinRecord; its win and reward are what the player's capital
// statistics took in meanwhile (line wins count as won capital, level-up rewards and
// purchases as given capital), its stake the bet of the spin's journal record.
#pragma once

#include "data/SpinJournal.h"

#include <functional>
#include <vector>

struct SpinRecord {
    int number = 0;          ///< 1 for the session's first spin
    long long journalId = 0; ///< the paid spin's record in the profile's journal
    int level = 0;           ///< the slot level played
    double bet = 0.0;        ///< the stake the spin cost
    double win = 0.0;        ///< coins won by the spin (cascades and features included)
    double reward = 0.0;     ///< coins given meanwhile (level-up rewards, purchases)
    double coins = 0.0;      ///< balance when the spin was over
    double gems = 0.0;
    int playerLevel = 0;
    int levelsGained = 0;
};

class SpinTracker final : public ISpinListener {
public:
    using Listener = std::function<void(const SpinRecord&)>;

    /// Hears every finished spin (not owned).
    void setListener(Listener listener) { listener_ = std::move(listener); }

    const std::vector<SpinRecord>& spins() const { return spins_; }
    /// True between a spin's stake and the end of its round.
    bool inSpin() const { return inSpin_; }

    void onSpinStaked(const SSpinEntry& spin) override;
    void onSpinSettled(const SSpinEntry& spin) override;

private:
    std::vector<SpinRecord> spins_;
    Listener listener_;
    SpinRecord current_;
    double wonCapitalAtStart_ = 0.0;
    double givenCapitalAtStart_ = 0.0;
    bool inSpin_ = false;
};
