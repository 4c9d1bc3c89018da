// SpinJournal: one record per spin in the profile's journal, from the moment the spin
// takes its stake (or a free spin) to the moment its win has reached the player. The
// stake and the record land in one transaction; every decision of the grid (the spin
// itself, an amazing-mode re-roll, the growing wild, each cascade) rewrites the record with
// the grid, the winning lines and the coins they pay; the credit of a win and the record's
// "paid" mark land in one transaction too. So a spin cut short by a kill is completed at
// the next start exactly once: a decided win is paid, an undecided spin gets its stake back.
//
// The newest kKeptSpins records stay for the game recall; older ones are trimmed as new
// spins begin (bounded work per spin).
//
// A paid spin's round runs from its stake until the flow asks whether to go on: its win
// lines, its cascades, and the free-spin run, bonus game or fight turn it brought on are
// all played and credited by then. Listeners hear a round open and settle, with the paid
// spin's record; that is how the hosts and the tests follow spins (the log's flow trace is
// for the JVM host, which sees nothing else).
#pragma once

#include "base/SingletonTemplate.h"
#include "slot/SlotTypes.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {
struct StoredRecord;
} // namespace eng

/// One decided grid of a spin and what it pays.
struct SSpinStep {
    int rows = 0;
    int cols = 0;
    std::array<uint8_t, kGridCells> grid{};
    std::vector<Str_SlotResult> lines;
    double win = 0.0;
};

/// A spin as the journal keeps it.
struct SSpinEntry {
    long long id = 0; ///< 0: no record
    int level = 0;
    double bet = 0.0;
    int boost = 1;
    int gems = 0;           ///< gems its boost cost (given back with an undecided spin's stake)
    int lineCount = 0;
    bool freeSpin = false;  ///< took a free spin of a run instead of a stake
    long long holder = 0;   ///< the feature record that receives the winnings; 0: the balance
    long long time = 0;     ///< seconds since 1970 when the stake was taken
    std::string rng;        ///< the 48-bit generator state before the spin was decided
    std::vector<SSpinStep> steps;
    int paidSteps = 0;      ///< the first paidSteps steps have been credited
    bool refunded = false;  ///< never decided: its stake was given back
    bool recovered = false; ///< completed at a start after the spin was cut short

    /// Coins of every decided step.
    double decidedWin() const;
    /// Coins of the decided steps not yet credited.
    double unpaidWin() const;
    bool isSettled() const { return refunded || (!steps.empty() && paidSteps == static_cast<int>(steps.size())); }
};

/// Hears the rounds of paid spins (see SpinJournal). Not owned by the journal: a listener
/// removes itself before it goes.
class ISpinListener {
public:
    /// A paid spin took its stake: `spin` is its open record, nothing decided yet.
    virtual void onSpinStaked(const SSpinEntry& spin) = 0;
    /// The round of the paid spin `spin` is over: everything it won has been credited.
    virtual void onSpinSettled(const SSpinEntry& spin) = 0;

protected:
    ISpinListener() = default;
    ~ISpinListener() = default;
    ISpinListener(const ISpinListener&) = default;
    ISpinListener& operator=(const ISpinListener&) = default;
};

class SpinJournal : public SingletonTemplate<SpinJournal> {
public:
    static constexpr const char* kKind = "spin";
    /// Spins kept for the game recall.
    static constexpr int kKeptSpins = 50;

    /// Takes `bet` from the balance and opens the spin's record, in one transaction; the
    /// winnings go to `holder` (a feature record) or, for 0, to the balance. False, and no
    /// record, when the balance refused the stake.
    bool stake(double bet, long long holder);
    /// Opens the record of a free spin of the run `holder`. Call inside the transaction
    /// that took the spin from the run.
    void takeFreeSpin(long long holder);
    /// The boost the spin under way plays with and the gems it cost (call inside the
    /// transaction that took the gems, or that dropped the boost).
    void noteBoost(int boost, int gems);
    /// The winnings of the spin under way go to `holder` (0: the balance) after all: the
    /// feature game named at the stake ended, or one began, before the win was credited.
    /// Call inside the crediting transaction.
    void noteHolder(long long holder);
    /// The slot logic (re)decided the grid: an unpaid last step is replaced (a re-roll, the
    /// growing wild), a paid one is followed by a new step (a cascade).
    void decide();
    /// Every decided step has been credited (call inside the crediting transaction).
    void markPaid();
    /// The flow asks whether to go on: the round of the last paid spin is over and its
    /// listeners hear it settled. Nothing without an open round (a free-spin run taken up
    /// without a stake, a second question in the same pause).
    void closeRound();

    /// Starts telling `listener` of the rounds; one already listening is not added again.
    void addListener(ISpinListener* listener);
    /// Stops telling `listener`; one not listening is ignored.
    void removeListener(ISpinListener* listener);

    /// The spin under way (the last one opened), or null.
    const SSpinEntry* current() const { return entry.id != 0 ? &entry : nullptr; }
    /// The newest `count` spins of the profile, newest first; damaged records are left out.
    static std::vector<SSpinEntry> recent(int count);
    /// Reads a stored spin record; false when it is damaged or names no level of the game.
    static bool decode(const eng::StoredRecord& record, SSpinEntry& spin);
    /// Rewrites a spin record (the start-up settlement uses it).
    static void save(const SSpinEntry& spin);

    /// Forgets the spin under way and its round (a new game in the same process); the
    /// listeners stay.
    void reset();

private:
    friend class SingletonTemplate<SpinJournal>;
    SpinJournal() = default;

    void open(double bet, bool freeSpin, long long holder);
    /// The open round's paid spin as it stands now.
    const SSpinEntry& roundSpin() const { return entry.id == roundId ? entry : roundStake; }

    SSpinEntry entry;
    long long roundId = 0;  // the record of the open round's paid spin; 0: no round open
    SSpinEntry roundStake;  // that record once a free spin of its round replaced it in `entry`
    std::vector<ISpinListener*> listeners;
};
