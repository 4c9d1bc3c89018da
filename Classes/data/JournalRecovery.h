// JournalRecovery: at start, before any screen opens, settles what the previous run left
// open in the journal, exactly once. A spin whose grid was decided is paid what it won but
// was not yet credited (to the balance, or to the feature game that was holding its
// winnings); a spin that took its stake but was never decided gets the stake (or the free
// spin) back, and the gems of its boost. Feature records whose kind pays at start are paid; the others wait for their
// game. A record that cannot be read, or names a level the game does not have, is kept,
// logged and skipped: nothing is guessed.
#pragma once

#include <string>

struct SRecoveryReport {
    int spinsCompleted = 0; ///< spins paid what they had decided
    int spinsRefunded = 0;  ///< spins given their stake back
    int featuresPaid = 0;   ///< feature records paid at start
    int recordsSkipped = 0; ///< damaged records left alone
    double coinsToBalance = 0.0;
    double coinsToFeatures = 0.0; ///< winnings handed to feature games that resume later
    int gemsToBalance = 0;        ///< boost gems of refunded spins

    /// A sentence for the player, empty when nothing was settled.
    std::string notice() const;
};

class JournalRecovery {
public:
    /// Settles every open record of the current store (each in its own transaction).
    static SRecoveryReport settleOpenRecords();
};
