// slotsim: plays many spins of a level with the game's own slot logic and profile rules and
// reports return with its interval, volatility, hit and feature frequencies and the win
// distribution. The level tables are linted first. Exit status: 0 done, 1 a table finding
// or a failure while running or writing, 2 a usage error. The report on stdout depends only
// on the arguments; the speed line and the progress go to stderr.
#include "data/DataCenter.h"
#include "SimBallGame.h"
#include "SimBlocks.h"
#include "SimCharts.h"
#include "SimFormats.h"
#include "SimHtml.h"
#include "SimOptions.h"
#include "SimPlayer.h"
#include "SimSpeed.h"
#include "SimSummary.h"
#include "data/TableLint.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

// Prints the findings of the tables of the simulated level; true when there were none.
bool tablesAreClean(const SSimOptions& options)
{
    const int levels[] = {options.level};
    const std::vector<STableFinding> findings = lintTables(options.tablesDir, levels);
    for (const STableFinding& finding : findings) std::fprintf(stderr, "%s\n", describeFinding(finding).c_str());
    if (findings.empty()) return true;
    std::fprintf(stderr, "slotsim: %zu finding%s in the tables of %s; nothing was played\n", findings.size(),
                 findings.size() == 1 ? "" : "s", options.tablesDir.c_str());
    return false;
}

bool written(const char* what, const std::string& path, bool ok)
{
    if (!ok) std::fprintf(stderr, "slotsim: cannot write the %s %s: %s\n", what, path.c_str(), std::strerror(errno));
    return ok;
}

// --ball-odds: the board's landings against the kept table; status 1 when it no longer fits.
int measureBallOdds(const SSimOptions& options)
{
    BallSlotCounts landed{};
    std::string error;
    if (!measureBallSlots(options.ballOddsBalls, options.seed, SLOTS_ASSET_DIR, landed, error)) {
        std::fprintf(stderr, "slotsim: %s\n", error.c_str());
        return 1;
    }
    writeBallOddsReport(stdout, landed, options.format);
    if (ballOddsChiSquare(landed) <= kBallOddsChiSquareBound) return 0;
    std::fprintf(stderr, "slotsim: the board's landings no longer fit the kept ball table (SimBallGame.h)\n");
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    SSimOptions options;
    std::string message;
    switch (parseSimOptions(argc, argv, options, message)) {
    case ESimParse::Help: std::fputs(message.c_str(), stdout); return 0;
    case ESimParse::Error: std::fputs(message.c_str(), stderr); return 2;
    case ESimParse::Run: break;
    }
    if (options.ballOddsBalls > 0) return measureBallOdds(options);
    if (!tablesAreClean(options)) return 1;

    // One player set up here reads what the report's heading needs; the blocks start afresh.
    const SimPlayer probe(options, options.seed);
    const LevelData* level = DataCenter::getInst()->getLevelData();
    const double bet = level->getBet();
    const bool falling = level->getSlotType() == LevelData::kSlotFall;

    const auto start = std::chrono::steady_clock::now();
    const double cpuBefore = cpuSecondsUsed();
    SSimRun run;
    std::string error;
    if (!runSimBlocks(options, run, error)) {
        std::fprintf(stderr, "slotsim: %s\n", error.c_str());
        return 1;
    }
    SSimSpeed speed;
    speed.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    speed.cpuSeconds = cpuSecondsUsed() - cpuBefore;
    speed.paidSpins = run.total.paidSpins;
    speed.draws = run.total.draws;
    speed.jobs = options.jobs;

    const SSimSummary summary = summarise(options, bet, falling, run);
    writeSimReport(stdout, summary, options.format);
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", speedLine(speed, secondsPerBareDraw()).c_str());
    bool ok = true;
    if (!options.plotPath.empty()) ok = written("plot", options.plotPath, writeSimPlot(options.plotPath, summary, run)) && ok;
    if (!options.reportPath.empty()) {
        ok = written("report", options.reportPath, writeSimHtml(options.reportPath, summary, run)) && ok;
    }
    return ok ? 0 : 1;
}
