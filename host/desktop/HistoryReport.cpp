// The recall of the profile's last spins, printed: numbered 1 (the newest) to N, the grid
// and the winning lines in the level's symbol names, and after each spin the double-up it
// was gambled in, with its outcome.
#include "HistoryReport.h"

#include "ExitStatus.h"
#include "bonus/DoubleGame.h"
#include "data/FeatureHold.h"
#include "data/SettingsKeys.h"
#include "data/SpinJournal.h"
#include "slot/SymbolNames.h"
#include "widgets/ZKNumberFormat.h"

#include "engine/store/SettingsStore.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>

namespace {

// Width of one cell of a printed grid: the longest symbol name ("lightning") and a space.
constexpr int kCellWidth = 10;

long long shownCoins(double coins)
{
    return wholeCoins(coins);
}

std::string localTime(long long seconds)
{
    const std::time_t when = static_cast<std::time_t>(seconds);
    std::tm parts{};
    if (!localtime_r(&when, &parts)) return "?";
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

// A double-up game as its closed (or still open) record tells it.
struct SDoubleUp {
    long long id = 0;
    bool settled = false;
    SFeatureHold hold;
};

// The profile's newest double-up records, newest first; damaged ones are left out.
std::vector<SDoubleUp> recentDoubleUps(int count)
{
    std::vector<SDoubleUp> games;
    for (const eng::StoredRecord& record : eng::SettingsStore::current().latestRecords(FeatureHold::kDoubleUp, count)) {
        SDoubleUp game;
        if (!FeatureHold::decode(record, game.hold)) continue;
        game.id = record.id;
        game.settled = record.settled;
        games.push_back(game);
    }
    return games;
}

void printDoubleUp(const SDoubleUp& game)
{
    const FeatureState& state = game.hold.state;
    const long long stake = shownCoins(state.getNumber(DoubleGame::kStateStake));
    const int multi = state.getInt(DoubleGame::kStateMulti, 1, 1, std::numeric_limits<int>::max());
    std::printf("    double-up: stake %lld, ", stake);
    if (!game.settled) {
        std::printf("under way at x%d", multi);
    } else if (game.hold.held > 0.0f) {
        std::printf("took x%d = %lld", multi, shownCoins(game.hold.held));
    } else {
        std::printf("lost");
    }
    const int retries = state.getInt(DoubleGame::kStateSaves, 0, 0, std::numeric_limits<int>::max());
    if (retries > 0) std::printf(", %d retr%s bought", retries, retries == 1 ? "y" : "ies");
    std::printf("\n");
}

void printGrid(const SSpinEntry& spin)
{
    const SSpinStep& last = spin.steps.back();
    for (int row = 0; row < last.rows; ++row) {
        std::printf("   ");
        for (int col = 0; col < last.cols; ++col) {
            const int kind = last.grid[static_cast<size_t>(col * last.rows + row)];
            const char* symbol = kind == 0 ? "-" : SymbolNames::name(spin.level, kind);
            // Columns line up; the last one is not padded.
            std::printf(" %-*s", col + 1 < last.cols ? kCellWidth - 1 : 0, symbol);
        }
        std::printf("\n");
    }
    for (const Str_SlotResult& line : last.lines) {
        std::printf("    line %d: %d x %s\n", line.lineId + 1, line.count, SymbolNames::name(spin.level, line.picId));
    }
}

void printSpin(int number, const SSpinEntry& spin)
{
    std::printf("spin %d: level %d, %s, %s %lld, win %lld", number, spin.level, localTime(spin.time).c_str(),
                spin.freeSpin ? "free spin at bet" : "bet", shownCoins(spin.bet), shownCoins(spin.decidedWin()));
    if (spin.boost > 1) std::printf(", boost x%d", spin.boost);
    if (spin.steps.size() > 1) std::printf(", %zu cascades", spin.steps.size() - 1);
    if (spin.refunded) std::printf(", never decided: stake given back");
    if (spin.recovered) std::printf(", completed at a start");
    if (!spin.isSettled()) std::printf(", under way");
    std::printf("\n");
    if (!spin.steps.empty()) printGrid(spin);
}

} // namespace

int printHistory(const std::string& profilePath, int count)
{
    std::error_code ignored;
    if (!std::filesystem::exists(profilePath, ignored)) {
        std::fprintf(stderr, "slots-orvane: no profile at %s yet: nothing has been played\n", profilePath.c_str());
        return cli::kExitFailure;
    }
    // A report changes nothing: the profile is read as it is, even while a game plays on it.
    std::string whyNot;
    std::unique_ptr<eng::SettingsStore> store =
        eng::SettingsStore::openForReading(profilePath, SettingsKeys::profileSignature(), whyNot);
    if (!store) {
        std::fprintf(stderr, "slots-orvane: cannot read the profile %s: %s\n", profilePath.c_str(), whyNot.c_str());
        return cli::kExitFailure;
    }
    eng::SettingsStore::setCurrent(std::move(store));
    const std::vector<SSpinEntry> spins = SpinJournal::recent(count);
    const std::vector<SDoubleUp> doubleUps = recentDoubleUps(count);
    std::printf("history: the last %zu spins of %s, newest first\n", spins.size(), profilePath.c_str());
    // A double-up follows the spin whose win it stakes: it belongs to the newest spin
    // recorded before it.
    auto game = doubleUps.begin();
    for (size_t i = 0; i < spins.size(); ++i) {
        const SSpinEntry& spin = spins[i];
        printSpin(static_cast<int>(i) + 1, spin);
        // Newer ones went with the newer spins printed before.
        for (; game != doubleUps.end() && game->id > spin.id; ++game) printDoubleUp(*game);
    }
    eng::SettingsStore::setCurrent(eng::SettingsStore::createInMemory());
    return cli::kExitOk;
}
