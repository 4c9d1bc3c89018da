// FreeSpinRun: the book of a free-spin run, without its bar: the spins left, the coins the
// run has won, whether the player started it, and its feature record (kind "free-spins"),
// rewritten at every change. Leaving the level, quitting or a kill keeps the record; the
// next run book of that level takes it up and plays on. The total reaches the balance once,
// when the run is paid out. While a run is under way it holds the winnings of its spins
// (the spin settlement hands them over).
//
// The game's FreeSpinGame keeps one beside its bar; the simulator plays its runs on one
// without a record (none of its runs is ever resumed).
#pragma once

#include "data/FeatureHold.h"
#include "data/WinningsHolder.h"

#include <cstdint>

class FreeSpinRun final : public WinningsHolder {
public:
    enum class ERecord {
        Kept, ///< the run lives in the profile's journal (the game)
        None, ///< counters only (the simulator)
    };

    /// Names of the counters in the record's state.
    static constexpr const char* kLeftKey = "left";
    static constexpr const char* kStartedKey = "started";
    /// The most spins a record may claim to have left.
    static constexpr int32_t kMostSpins = 1 << 20;

    explicit FreeSpinRun(ERecord keeping = ERecord::Kept) : kept(keeping) {}

    /// Takes up the run the profile keeps for `level`, if any; else no spins and no total.
    void takeUp(int level);
    /// Grants `spins` more free spins; the first grant opens the run's record.
    void grant(int32_t spins);
    /// One free spin used (inside the transaction that opens the spin's journal record).
    void useSpin();
    /// Gives one free spin back (a spin that was never decided).
    void returnSpin();
    /// The player started the run.
    void markStarted();
    /// Adds a spin's win to the total.
    void addWin(double coins);
    /// Pays the total into the balance and closes the record, in one transaction; returns
    /// the coins paid: 0 for a kept run without a record, or when the balance refused them
    /// (the record then stays open). The counters stay as they are.
    double payOut();
    /// The run is over: no spins, no total, not started (the record is not touched).
    void clear();

    int32_t getSpinsLeft() const { return spinsLeft; }
    /// The spins the latest grant added (0 before the first).
    int32_t getLastGrant() const { return lastGrant; }
    double getTotalWin() const { return totalWin; }
    bool wasStarted() const { return started; }
    /// The profile holds this run's record.
    bool hasRecord() const { return record.id != 0; }
    long long getRecordId() const { return record.id; }

    long long holderRecord() const override { return record.id; }
    bool takesWinnings() const override { return true; }
    void takeWinnings(double coins) override { addWin(coins); }

private:
    /// Writes the counters into the record, when there is one.
    void save();

    ERecord kept;
    SFeatureHold record;
    int level = 0;
    int32_t spinsLeft = 0;
    int32_t lastGrant = 0;
    double totalWin = 0.0;
    bool started = false;
};
