// SpinSettlement: where the coins of a spin go, without a view. The stake leaves the balance
// with the spin's journal record naming who will hold its winnings; a boosted spin (a free
// spin too) pays its gems; the bet becomes experience, and a level gained pays its reward
// with it; a win is credited to the feature game that holds the spin's winnings (level 4's
// running fight, else a free-spin run under way) or to the balance, in the transaction that
// marks the spin paid; the last spin of a free-spin run is priced and the run's total paid.
// Each of these is one transaction. Coins are doubles; what the labels show of a credit is
// the whole number the balance label moved by.
//
// The flow's words, the reels and the simulator all settle through it; the views only
// animate what it reports. The game's settlement keeps every spin in the profile's journal;
// the simulator's keeps none (its millions of spins are never recalled or recovered).
#pragma once

#include "data/WinningsHolder.h"

class FreeSpinRun;

/// Where a win went.
enum class EWinCredit {
    Balance,
    Fight,
    FreeSpinRun,
};

/// A credited win: where it went and the whole coins the labels show for it (for the
/// balance, what its label moved by; for a holder, the win's whole coins). A balance stays
/// within the limit, so what it moves by fits an int.
struct SWinCredit {
    EWinCredit to = EWinCredit::Balance;
    int shown = 0;
};

/// What a paid spin's experience brought.
struct SLevelUp {
    int levelsGained = 0;
    int level = 0;       ///< the player level after the experience
    double reward = 0.0; ///< coins paid for the level reached (0 without a level gained)
};

/// The last spin of a free-spin run and the run's payment.
struct SRunSettlement {
    double lastWin = 0.0; ///< what the last spin's lines added to the total
    double paid = 0.0;    ///< the total paid into the balance (0 when there was none)
    int shown = 0;        ///< the whole coins the balance label moved by
};

/// What became of a spin's boost.
enum class EBoostCharge {
    None,       ///< no boost chosen
    Charged,    ///< its gems were paid: the spin is boosted
    NotCovered, ///< the gems did not cover it: the spin plays unboosted
};

class SpinSettlement {
public:
    enum class EJournal {
        Kept,    ///< every spin has its journal record (the game)
        Skipped, ///< no spin records (the simulator)
    };

    explicit SpinSettlement(EJournal journal) : journal(journal) {}
    /// The game's settlement: every spin kept in the profile's journal.
    static SpinSettlement& game();

    /// Where a win goes now: the fight, when the level has one (while it is over, nowhere
    /// but the balance), else a free-spin run under way; null for the balance.
    static WinningsHolder* holderOf(const SWinningsHolders& holders);

    /// Takes `bet` from the balance and opens the spin's record naming the holder of its
    /// winnings, in one transaction. False, and no record, when the balance refused it.
    bool stake(double bet, const SWinningsHolders& holders);
    /// One free spin of `run` is used and the spin's record opened (naming the run), in one
    /// transaction.
    void takeFreeSpin(FreeSpinRun& run);
    /// The spin under way pays `boost` (2 to 5) gems, a free spin like a paid one: the gems
    /// leave the balance and the spin's record notes boost and gems, in one transaction.
    /// Gems that do not cover it leave them untouched and the spin unboosted (so noted).
    EBoostCharge chargeBoost(int boost);
    /// The bet of a paid spin becomes experience; each level gained pays the level-up reward
    /// (coins per level of the table times the new level, coin source 4), together.
    SLevelUp gainExperience(double bet);
    /// Credits a finished spin's `win` where holderOf says and marks the spin paid, in one
    /// transaction; the spin's record names where a paying win went. A holder hears every
    /// win, 0 included (a fight's turn then ends without a blow); the balance only those
    /// that pay.
    SWinCredit creditWin(double win, const SWinningsHolders& holders);
    /// The last spin of `run`: the current grid's lines priced over the level's own lines at
    /// its boost (a run's last spin earns no celebration) join the total, the spin is marked
    /// paid and the total paid into the balance, in one transaction.
    SRunSettlement settleFreeSpinRun(FreeSpinRun& run);
    /// A feature game's prize or pool reaches the balance (coin source 3, the features
    /// meter); false when the balance refused it. What every feature payment goes through.
    static bool payFeature(double coins);

private:
    EJournal journal;
};
