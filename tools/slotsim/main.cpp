// slotsim: plays M spins of a level with the game's own slot logic and profile rules and
// prints return to player, hit and feature frequencies and the win distribution. Bad
// arguments exit with status 2; the speed line and the progress go to stderr so the report
// on stdout is the same for the same arguments.
#include "DataCenter.h"
#include "SimOptions.h"
#include "SimPlayer.h"
#include "SimReport.h"
#include "SimWorkers.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <cerrno>

int main(int argc, char** argv)
{
    SSimOptions options;
    std::string error;
    switch (parseSimOptions(argc, argv, options, error)) {
    case ESimParse::Help:
        std::fputs(simUsage(), stdout);
        return 0;
    case ESimParse::Error:
        std::fprintf(stderr, "slotsim: %s\n%s", error.c_str(), simUsage());
        return 2;
    case ESimParse::Run:
        break;
    }

    SimPlayer::prepareGameData(options);
    const LevelData* level = DataCenter::getInst()->getLevelData();
    if (level->getRowNumber() == 0 || level->getLineNumber() == 0 || level->getBet() <= 0.0f) {
        std::fprintf(stderr, "slotsim: the tables of level %d could not be read from %s\n", options.level,
                     SLOTS_TABLES_DIR);
        return 1;
    }
    SSimSetting setting{options, level->getBet(), level->getSlotType() == LevelData::kSlotFall};

    const auto start = std::chrono::steady_clock::now();
    std::vector<SSimCounts> workers;
    if (!runSimWorkers(options, workers, error)) {
        std::fprintf(stderr, "slotsim: %s\n", error.c_str());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    SSimCounts total;
    for (const SSimCounts& worker : workers) total.add(worker);
    printSimReport(stdout, setting, total);
    std::fprintf(stderr, "speed %.0f paid spins per second (%d job%s, %.2f s)\n",
                 seconds > 0.0 ? static_cast<double>(total.paidSpins) / seconds : 0.0, options.jobs,
                 options.jobs == 1 ? "" : "s", seconds);
    if (!options.plotPath.empty() && !writeSimPlot(options.plotPath.c_str(), setting, total, workers)) {
        std::fprintf(stderr, "slotsim: cannot write %s: %s\n", options.plotPath.c_str(), std::strerror(errno));
        return 1;
    }
    return 0;
}
