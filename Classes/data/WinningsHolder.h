// WinningsHolder: a feature game that takes a spin's winnings instead of the balance while it
// runs (level 4's fight, a free-spin run). The spin settlement decides which one holds a win
// and hands it over inside the transaction that marks the spin paid; the holder adds the
// coins to its own value and rewrites its feature record, so the two land together.
#pragma once

class WinningsHolder {
public:
    /// The feature record that holds the winnings: what a spin's journal record names.
    virtual long long holderRecord() const = 0;
    /// Whether it takes a win now (a fight between a fall and its restart takes none).
    virtual bool takesWinnings() const = 0;
    /// Takes `coins` of a finished spin (inside the settlement's transaction).
    virtual void takeWinnings(double coins) = 0;

protected:
    WinningsHolder() = default;
    WinningsHolder(const WinningsHolder&) = default;
    WinningsHolder& operator=(const WinningsHolder&) = default;
    ~WinningsHolder() = default;
};

/// The feature games that may hold a spin's winnings; null where there is none.
struct SWinningsHolders {
    WinningsHolder* fight = nullptr;       ///< level 4's fight (null on the other levels)
    WinningsHolder* freeSpinRun = nullptr; ///< the free-spin run under way
};
