// An audit of the balance that does not trust the game's own pricing: each spin's grid, as
// its journal record keeps it, is read along the pay lines of the shipped line tables and
// priced from the shipped pay table (multiplier × bet ÷ lines × boost), all with plain code
// of its own. The books then say what the balance must be: the opening balance, less every
// stake the journal took, plus every win it marked paid into the balance, plus whatever the
// feature, reward, purchase, gift and refund meters moved meanwhile, less what the balance
// limit kept back (the capped meter), to a thousandth of a coin; and a free-spin run
// must have held, when it paid, what the grids of its spins pay. A win credited twice, a
// credit that never came, a stake not taken, a run counted one short, a pay table read
// wrong: each leaves the balance or a run's total off the books.
#pragma once

#include "data/CoinMeters.h"
#include "slot/SlotTypes.h"

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace eng {
class SettingsStore;
} // namespace eng

namespace audit {

/// A level's pay table and pay lines as the shipped tables state them.
struct LevelRules {
    int rows = 0;
    int cols = 0;
    int lineCount = 0;
    /// multiplier[symbol 1 to 9][run of 2 to 5]; everything else pays nothing.
    std::array<std::array<double, 6>, 10> multiplier{};
    /// Row (1 to rows) of each line in each column; 0: the line has no cell there.
    std::vector<std::array<int, kReelCount>> lines;

    /// The shipped tables of `level` (1 to 5); failures are reported to GoogleTest.
    static LevelRules shipped(int level);
};

/// A winning run: the line, its leading symbol and its length from column 0.
struct Run {
    int line = 0;
    int symbol = 0;
    int length = 0;
    bool operator==(const Run& other) const = default;
};

/// Every run the grid shows that the game records: three or more, or two where a pair pays.
/// A wild (10) continues any run but the scatter's (11), which takes only scatters.
std::vector<Run> runsOf(const LevelRules& rules, const std::array<uint8_t, kGridCells>& grid);
/// The coins the runs pay: Σ multiplier × bet ÷ lines, times a boost of 2 to 5.
double priceOf(const LevelRules& rules, const std::vector<Run>& runs, double bet, int boost);

/// Where the books open.
struct Opening {
    double balance = 0.0;
    CoinMeters::Totals meters{}; ///< every meter as it stood
    long long lastSpin = 0;      ///< the newest spin record then; later ones are booked
    /// The store as it stands now, with `balance`.
    static Opening now(const eng::SettingsStore& store, double balance);
};

class CoinAudit {
public:
    CoinAudit(const eng::SettingsStore& store, Opening opening);

    /// Books the journal's stakes and paid steps since the last call and compares `balance`
    /// with the books; empty when it agrees, else what is off. Call at least once per spin
    /// (the journal keeps only its newest records).
    std::string check(double balance);
    /// The balance the books expect, as of the last check.
    double expected() const { return expected_; }
    /// Spin records booked so far.
    int spinsBooked() const { return static_cast<int>(booked_.size()); }
    /// Coins the books added for wins paid into the balance.
    double winsBooked() const { return wins_; }
    /// Coins of every paid win priced, the ones feature games held included.
    double winsPriced() const { return priced_; }

private:
    struct Booked {
        int pricedSteps = 0;
        bool settled = false;
    };

    std::string bookJournal();
    std::string checkFreeSpinRuns();
    double metersMoved() const;

    const eng::SettingsStore& store_;
    Opening opening_;
    std::map<int, LevelRules> rules_;
    std::map<long long, Booked> booked_;
    std::map<long long, double> heldBooked_; ///< by feature record: what its spins' grids pay
    std::set<long long> runsChecked_;
    double stakes_ = 0.0;
    double wins_ = 0.0;
    double priced_ = 0.0;
    double moved_ = 0.0; ///< every coin booked, for the rounding margin
    double expected_ = 0.0;
};

} // namespace audit
