// The audit's own reading of the shipped tables, its own line evaluation and pricing, and
// the books kept from the spin journal and the meters.
#include "CoinAudit.h"

#include "data/FeatureHold.h"
#include "data/SpinJournal.h"

#include "engine/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace audit {
namespace {

// A wild extends a run of another normal symbol but never stands in for the first cell: in runsOf
// the first cell names the run, so a line starting with 10 goes on only through further 10s.
constexpr int kWild = 10;
constexpr int kScatter = 11;

// Rows of a shipped table: each line split at its commas, "\r" dropped.
std::vector<std::vector<std::string>> readTable(const std::string& name)
{
    // Empty lines are skipped, so an index into the result need not match the line number in the
    // file.
    std::vector<std::vector<std::string>> rows;
    std::ifstream file(std::string(SLOTS_SOURCE_DIR) + "/assets/" + name);
    // A table that can't be opened fails the running test here but doesn't stop it; the caller
    // gets no rows and carries on.
    EXPECT_TRUE(file) << "no table " << name;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::vector<std::string> cells;
        std::istringstream split(line);
        // An empty cell between commas is kept as an empty string, but one after a final comma is
        // lost: "a,,b," gives three cells.
        for (std::string cell; std::getline(split, cell, ',');) cells.push_back(cell);
        rows.push_back(std::move(cells));
    }
    return rows;
}

// The line set a level of `lineCount` lines plays, as the shipped files name them.
std::string lineTableOf(int lineCount)
{
    // Any count other than 25 or 30 falls through to the 50-line table; shipped() then takes only
    // as many rows as the level plays.
    if (lineCount == 25) return "LineConfig25.csv";
    if (lineCount == 30) return "theme/2/LineConfig.csv";
    return "LineConfig50.csv";
}

// The symbols of a line from column 0; 0 (no symbol) where the line has no cell.
std::array<int, kReelCount> symbolsOn(const LevelRules& rules, const std::array<int, kReelCount>& rowsOfLine,
                                      const std::array<uint8_t, kGridCells>& grid)
{
    std::array<int, kReelCount> symbols{};
    // The grid is stored column by column and table rows count from 1, so with 3 rows, column 2
    // and row 1 give index 2 * 3 + 1 - 1 = 6. Call onGrid first: row 0 in column 0 would index
    // before the array.
    for (int column = 0; column < rules.cols; ++column) {
        const int row = rowsOfLine[static_cast<size_t>(column)];
        symbols[static_cast<size_t>(column)] = grid[static_cast<size_t>(column * rules.rows + row - 1)];
    }
    return symbols;
}

// Every row of the line inside the grid (columns past the grid's have none).
bool onGrid(const LevelRules& rules, const std::array<int, kReelCount>& rowsOfLine)
{
    for (int column = 0; column < rules.cols; ++column) {
        const int row = rowsOfLine[static_cast<size_t>(column)];
        if (row < 1 || row > rules.rows) return false;
    }
    return true;
}

std::string describe(const std::vector<Run>& runs)
{
    std::string text;
    for (const Run& run : runs) {
        text += " line " + std::to_string(run.line) + ": " + std::to_string(run.length) + " x symbol " + std::to_string(run.symbol) + ";";
    }
    return text.empty() ? " none" : text;
}

} // namespace

// LevelConfig must be read first, because its line count picks the line table. Tables that don't
// yield a usable level are reported as test failures, and the rules are still returned.
LevelRules LevelRules::shipped(int level)
{
    LevelRules rules;
    const std::string theme = "theme/" + std::to_string(level) + "/";
    for (const auto& row : readTable(theme + "LevelConfig.csv")) {
        if (row.size() < 2) continue;
        if (row[0] == "rows") rules.rows = std::stoi(row[1]);
        if (row[0] == "cols") rules.cols = std::stoi(row[1]);
        if (row[0] == "lines") rules.lineCount = std::stoi(row[1]);
    }
    for (const auto& row : readTable(theme + "RewardConfig.csv")) {
        // The symbol number is whatever follows the six letters of "symbol"; rows of another shape
        // or with a number outside the normal symbols are passed over.
        if (row.size() != 5 || row[0].rfind("symbol", 0) != 0) continue;
        const int symbol = std::stoi(row[0].substr(6));
        if (symbol < 1 || symbol > kLastNormalSymbol) continue;
        // The second index is the run length itself: "symbol1,1,10,20,40" stores 1 at [1][2] and
        // 40 at [1][5].
        for (int run = 2; run <= 5; ++run) rules.multiplier[static_cast<size_t>(symbol)][static_cast<size_t>(run)] = std::stod(row[static_cast<size_t>(run - 1)]);
    }
    for (const auto& row : readTable(lineTableOf(rules.lineCount))) {
        // Reading ends at the level's line count or at the first row of the wrong width; stopping
        // short shows up in the size check below.
        if (static_cast<int>(rules.lines.size()) == rules.lineCount || row.size() != kReelCount + 1) break;
        std::array<int, kReelCount> rowsOfLine{};
        for (int column = 0; column < kReelCount; ++column) rowsOfLine[static_cast<size_t>(column)] = std::stoi(row[static_cast<size_t>(column + 1)]);
        rules.lines.push_back(rowsOfLine);
    }
    EXPECT_GT(rules.rows, 0) << theme;
    EXPECT_GT(rules.cols, 0) << theme;
    EXPECT_EQ(static_cast<int>(rules.lines.size()), rules.lineCount) << theme;
    return rules;
}

// Gives at most one run per line, in line order, always counted from column 0. That order matters,
// since bookJournal compares the list element by element with the recorded one.
std::vector<Run> runsOf(const LevelRules& rules, const std::array<uint8_t, kGridCells>& grid)
{
    std::vector<Run> runs;
    for (size_t line = 0; line < rules.lines.size(); ++line) {
        if (!onGrid(rules, rules.lines[line])) continue;
        const std::array<int, kReelCount> symbols = symbolsOn(rules, rules.lines[line], grid);
        const int first = symbols[0];
        if (first == 0) continue;
        int length = 1;
        // On a grid narrower than kReelCount the unused columns hold 0, which continues no run, so
        // the loop ends there without checking the column count.
        while (length < kReelCount) {
            const int next = symbols[static_cast<size_t>(length)];
            // Symbols 4, 10, 4, 7 make a run of three 4s. A scatter run takes scatters only, so a
            // wild ends it.
            const bool continues = first == kScatter ? next == kScatter : (next != 0 && (next == first || next == kWild));
            if (!continues) break;
            ++length;
        }
        // Two in a row count only if the table pays for them, while three or more are listed even
        // when they pay nothing, as with scatters. The symbol test comes first to keep the table
        // index in range.
        const bool pairPays = first <= kLastNormalSymbol && rules.multiplier[static_cast<size_t>(first)][2] != 0.0;
        if (length >= 3 || (length == 2 && pairPays)) runs.push_back(Run{static_cast<int>(line), first, length});
    }
    return runs;
}

// The bet is for the whole spin and is spread over all lines: multipliers adding up to 15 at a bet
// of 60 on 30 lines pay 15 * 60 / 30 = 30, or 60 with a boost of 2. A boost outside 2 to 5 counts
// as 1.
double priceOf(const LevelRules& rules, const std::vector<Run>& runs, double bet, int boost)
{
    double multipliers = 0.0;
    for (const Run& run : runs) {
        if (run.symbol >= 1 && run.symbol <= kLastNormalSymbol)
            multipliers += rules.multiplier[static_cast<size_t>(run.symbol)][static_cast<size_t>(run.length)];
    }
    const int factor = boost >= 2 && boost <= 5 ? boost : 1;
    return multipliers * bet / rules.lineCount * factor;
}

// Marks where the books begin: spins up to lastSpin are ignored and meters count only by their
// change from here, so take it together with the balance, before the spins to be audited.
Opening Opening::now(const eng::SettingsStore& store, double balance)
{
    Opening opening;
    opening.balance = balance;
    for (int i = 0; i < CoinMeters::kMeterCount; ++i) opening.meters[static_cast<size_t>(i)] = store.getDouble(CoinMeters::keyOf(static_cast<ECoinMeter>(i)));
    const std::vector<eng::StoredRecord> newest = store.latestRecords(SpinJournal::kKind, 1);
    opening.lastSpin = newest.empty() ? 0 : newest.front().id;
    return opening;
}

CoinAudit::CoinAudit(const eng::SettingsStore& store, Opening opening)
    : store_(store)
    , opening_(opening)
    , expected_(opening.balance)
{
}

// Returns an empty string when everything agrees. It may be called repeatedly as play goes on,
// since each call books only what is new and then works out the expected balance from the running
// totals.
std::string CoinAudit::check(double balance)
{
    std::string problems = bookJournal();
    problems += checkFreeSpinRuns(); // after the booking of the runs' last spins
    expected_ = opening_.balance - stakes_ + wins_ + metersMoved();
    // Sums of doubles: far below a coin, whatever was moved.
    const double margin = 1e-3 + 1e-10 * (moved_ + std::fabs(metersMoved()));
    // With 1 000 000 coins moved the margin is 0.001 + 0.0001 = 0.0011 coins.
    if (std::fabs(balance - expected_) >= margin) {
        std::ostringstream text;
        text.precision(12);
        text << "the balance is " << balance << ", the books say " << expected_ << " (opening " << opening_.balance
             << " - stakes " << stakes_ << " + wins " << wins_ << " + other meters " << metersMoved() << ")";
        problems += text.str();
    }
    return problems;
}

std::string CoinAudit::bookJournal()
{
    std::string problems;
    const std::vector<eng::StoredRecord> records = store_.latestRecords(SpinJournal::kKind, SpinJournal::kKeptSpins);
    std::set<long long> present;
    // Taken before the loop adds to booked_; afterwards it would name a spin from this very
    // reading and the trim check at the end could not work.
    const long long newestBefore = booked_.empty() ? opening_.lastSpin : booked_.rbegin()->first;
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        if (record->id <= opening_.lastSpin) continue;
        // Noted before decoding, so a damaged record still counts as being in the journal.
        present.insert(record->id);
        SSpinEntry spin;
        if (!SpinJournal::decode(*record, spin)) {
            problems += "spin record " + std::to_string(record->id) + " is damaged; ";
            continue;
        }
        // Must be asked before the next line, where operator[] creates the entry; otherwise no
        // stake would ever be booked.
        const bool seen = booked_.count(spin.id) != 0;
        Booked& booked = booked_[spin.id];
        if (!seen && !spin.freeSpin) {
            stakes_ += spin.bet;
            moved_ += spin.bet;
        }
        auto rules = rules_.find(spin.level);
        if (rules == rules_.end()) rules = rules_.emplace(spin.level, LevelRules::shipped(spin.level)).first;
        // A spin met midway is picked up where it was left: with one step priced and three now
        // paid, steps 1 and 2 are booked.
        for (int step = booked.pricedSteps; step < spin.paidSteps; ++step) {
            const SSpinStep& decided = spin.steps[static_cast<size_t>(step)];
            const std::vector<Run> runs = runsOf(rules->second, decided.grid);
            std::vector<Run> recorded;
            for (const Str_SlotResult& line : decided.lines) recorded.push_back(Run{line.lineId, line.picId, line.count});
            if (recorded != runs) {
                problems += "spin record " + std::to_string(spin.id) + " step " + std::to_string(step) + " records" +
                            describe(recorded) + " but its grid shows" + describe(runs) + "; ";
            }
            // Priced from the audit's own runs, so a wrongly recorded line doesn't alter the
            // expected balance.
            const double win = priceOf(rules->second, runs, spin.bet, spin.boost);
            priced_ += win;
            // Winnings held by a feature game reach the balance through its meter.
            if (spin.holder == 0) {
                wins_ += win;
                moved_ += win;
            } else {
                heldBooked_[spin.holder] += win;
            }
        }
        // Never lowered, so no step is priced twice.
        booked.pricedSteps = std::max(booked.pricedSteps, spin.paidSteps);
        booked.settled = spin.isSettled();
    }
    for (const auto& [id, booked] : booked_) {
        if (!booked.settled && present.count(id) == 0) problems += "spin record " + std::to_string(id) + " left the journal unsettled; ";
    }
    // A full journal whose oldest record is newer than every booked one may have dropped
    // records between.
    if (static_cast<int>(records.size()) == SpinJournal::kKeptSpins && records.back().id > newestBefore)
        problems += "the journal was trimmed past records never booked; check more often; ";
    return problems;
}

std::string CoinAudit::checkFreeSpinRuns()
{
    std::string problems;
    for (const eng::StoredRecord& record : store_.latestRecords(FeatureHold::kFreeSpins, FeatureHold::kKeptClosed + 1)) {
        // A run opened before the books did had spins they never saw.
        if (!record.settled || record.id <= opening_.lastSpin || runsChecked_.count(record.id) != 0) continue;
        // Marked before decoding, so each closed run is judged, or reported as damaged, just once.
        runsChecked_.insert(record.id);
        SFeatureHold run;
        if (!FeatureHold::decode(record, run)) {
            problems += "free-spin run " + std::to_string(record.id) + " is damaged; ";
            continue;
        }
        // A run whose spins won nothing has no entry yet and gets 0 here.
        const double booked = heldBooked_[record.id];
        // The tolerance is one coin plus a millionth of the sum: 3 coins for 2 000 000 booked.
        if (std::fabs(run.held - booked) >= 1.0 + 1e-6 * booked) {
            problems += "free-spin run " + std::to_string(record.id) + " paid " + std::to_string(run.held) +
                        ", the grids of its spins pay " + std::to_string(booked) + "; ";
        }
    }
    return problems;
}

double CoinAudit::metersMoved() const
{
    double sum = 0.0;
    for (int i = 0; i < CoinMeters::kMeterCount; ++i) {
        const auto meter = static_cast<ECoinMeter>(i);
        // Stakes and line wins are booked from the journal, not from the game's own meters;
        // what the balance limit kept back (the capped meter) left the books.
        if (meter == ECoinMeter::Staked || meter == ECoinMeter::Won) continue;
        // If a win of 100 is booked and Capped rises by 30, this adds -30 and the books expect the
        // balance to gain 70.
        const double moved = store_.getDouble(CoinMeters::keyOf(meter)) - opening_.meters[static_cast<size_t>(i)];
        sum += meter == ECoinMeter::Capped ? -moved : moved;
    }
    return sum;
}

} // namespace audit
