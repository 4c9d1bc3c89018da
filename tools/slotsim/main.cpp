// slotsim: plays many spins of a level with the game's own slot logic and profile rules and
// reports return with its interval, volatility, hit and feature frequencies and the win
// distribution. The --plot and --report files are opened and the level tables linted
// before anything is played. Exit status: 0 done, 1 a file that cannot be written, a table
// finding or a failure while running or writing, 2 a usage error. The report on stdout
// depends only on the arguments; the speed line and the progress go to stderr.
#include "data/DataCenter.h"
#include "SimBallGame.h"
#include "SimBlocks.h"
#include "SimCharts.h"
#include "SimFit.h"
#include "SimFormats.h"
#include "SimHtml.h"
#include "SimLevelShape.h"
#include "SimOptions.h"
#include "SimOutputFile.h"
#include "SimPlayer.h"
#include "SimSpeed.h"
#include "SimSummary.h"
#include "data/TableLint.h"

#include <chrono>
#include <cstdio>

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

// The --plot and --report files, opened before anything is played.
struct SOutputs {
    SimOutputFile plot;
    SimOutputFile report;
};

bool openOutputs(const SSimOptions& options, SOutputs& outputs)
{
    std::string error;
    const bool ok = (options.plotPath.empty() || outputs.plot.open(options.plotPath, "plot", error)) &&
                    (options.reportPath.empty() || outputs.report.open(options.reportPath, "report", error));
    if (!ok) std::fprintf(stderr, "slotsim: %s\n", error.c_str());
    return ok;
}

bool writeOutputs(SOutputs& outputs, const SSimSummary& summary, const SSimRun& run)
{
    std::string error;
    bool ok = true;
    if (outputs.plot.isOpen() && !outputs.plot.replaceWith(simPlotSvg(summary, run), error)) {
        std::fprintf(stderr, "slotsim: %s\n", error.c_str());
        ok = false;
    }
    if (outputs.report.isOpen() && !outputs.report.replaceWith(simHtmlPage(summary, run), error)) {
        std::fprintf(stderr, "slotsim: %s\n", error.c_str());
        ok = false;
    }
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
    if (options.fitTarget > 0.0 || options.sweepSteps > 0) return tablesAreClean(options) ? runFitOrSweep(options) : 1;
    SOutputs outputs;
    if (!openOutputs(options, outputs)) return 1;
    if (!tablesAreClean(options)) return 1;

    // One player set up here reads what the report's heading needs; the blocks start afresh.
    const SimPlayer probe(options, options.seed);
    const LevelData* level = DataCenter::getInst()->getLevelData();
    const double bet = level->getBet();
    const SSimLevelShape shape = SSimLevelShape::ofLoadedLevel(options);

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

    const SSimSummary summary = summarise(options, bet, shape, run);
    writeSimReport(stdout, summary, options.format);
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", speedLine(speed, secondsPerBareDraw()).c_str());
    return writeOutputs(outputs, summary, run) ? 0 : 1;
}
