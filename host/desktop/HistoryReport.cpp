// The recall of the profile's last spins, printed.
#include "HistoryReport.h"

#include "ExitStatus.h"
#include "data/SettingsKeys.h"
#include "data/SpinJournal.h"

#include "engine/store/SettingsStore.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>

namespace {

long long shownCoins(float coins)
{
    return static_cast<long long>(std::trunc(coins));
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

void printSpin(const SSpinEntry& spin)
{
    std::printf("spin %lld: level %d, %s, %s %lld, win %lld", spin.id, spin.level, localTime(spin.time).c_str(),
                spin.freeSpin ? "free spin at bet" : "bet", shownCoins(spin.bet), shownCoins(spin.decidedWin()));
    if (spin.boost > 1) std::printf(", boost x%d", spin.boost);
    if (spin.steps.size() > 1) std::printf(", %zu cascades", spin.steps.size() - 1);
    if (spin.refunded) std::printf(", never decided: stake given back");
    if (spin.recovered) std::printf(", completed at a start");
    if (!spin.isSettled()) std::printf(", under way");
    std::printf("\n");
    if (spin.steps.empty()) return;
    const SSpinStep& last = spin.steps.back();
    for (int row = 0; row < last.rows; ++row) {
        std::printf("   ");
        for (int col = 0; col < last.cols; ++col) std::printf(" %2d", last.grid[static_cast<size_t>(col * last.rows + row)]);
        std::printf("\n");
    }
    for (const Str_SlotResult& line : last.lines) {
        std::printf("    line %d: %d x symbol %d\n", line.lineId + 1, line.count, line.picId);
    }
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
    std::printf("history: the last %zu spins of %s, newest first\n", spins.size(), profilePath.c_str());
    for (const SSpinEntry& spin : spins) printSpin(spin);
    eng::SettingsStore::setCurrent(eng::SettingsStore::createInMemory());
    return cli::kExitOk;
}
