// The fit and the sweep: scaled copies of the tables in a scratch folder, one seeded run per
// factor, the steps printed as they are measured and the cost at the end.
#include "SimFit.h"

#include "data/DataCenter.h"
#include "data/TableLint.h"
#include "SimBlocks.h"
#include "SimLevelShape.h"
#include "SimPlayer.h"
#include "SimSummary.h"
#include "SimTableCells.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A factor this close to a bracket's end (as a share of its width) is bisected instead.
constexpr double kSecantMargin = 0.1;
// Before the target is bracketed, one step moves the factor by at most this ratio.
constexpr double kMaxStretch = 2.0;
// A bracket narrower than this share of its factor holds a jump of rounded cells, not a fit.
constexpr double kNarrowestBracket = 1e-5;

// One measured run: the factor applied to the cells, the return it gave in percent, and the ends
// of that return's 95 % interval. The search steers by percent alone; low and high are only
// printed.
struct SFitPoint {
    double factor = 0.0;
    double percent = 0.0;
    double low = 0.0;
    double high = 0.0;
};

// A scratch folder removed with everything in it when the fit is over.
class ScratchDir {
public:
    ScratchDir()
    {
        std::string pattern = (fs::temp_directory_path() / "slotsim-fit-XXXXXX").string();
        // mkdtemp replaces the X characters in place, hence the writable string. On failure path_
        // stays empty, which runFitOrSweep checks before it uses the folder.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    // A copy would delete the folder while the other object still used it.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    ~ScratchDir()
    {
        // The overload with an error code does not throw on a failed removal, which matters in a
        // destructor.
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Measures the return at one factor after another and keeps the running step count, spin count and
// time for the cost line. It holds a reference to the options, which must outlive it, and reuses
// one scratch folder, so that folder holds the tables of the latest factor written.
class Fitter {
public:
    Fitter(const SSimOptions& options, ScaledTables tables, fs::path scratch)
        : options_(options), tables_(std::move(tables)), scratch_(std::move(scratch))
    {
        // The probe is not used by name afterwards, but it is constructed before the bet and the
        // level's shape are read from shared level data, so keep this order. Both are read once
        // and serve all steps.
        const SimPlayer probe(options, options.seed);
        bet_ = DataCenter::getInst()->getLevelData()->getBet();
        shape_ = SSimLevelShape::ofLoadedLevel(options);
        start_ = std::chrono::steady_clock::now();
    }

    // The run at `factor`, printed as one more step; nothing when the tables it makes are refused.
    std::optional<SFitPoint> measure(double factor)
    {
        std::string error;
        if (!tables_.write(scratch_, factor, options_.roundTo, false, error)) {
            std::fprintf(stderr, "slotsim: %s\n", error.c_str());
            return std::nullopt;
        }
        const int levels[] = {options_.level};
        // The scaled tables are checked before any spin is played, so a factor that produces
        // refused tables costs no simulation time.
        const std::vector<STableFinding> findings = lintTables(scratch_, levels);
        if (!findings.empty()) {
            std::fprintf(stderr, "slotsim: at factor %s the tables are refused:\n", cellText(factor).c_str());
            for (const STableFinding& finding : findings) std::fprintf(stderr, "%s\n", describeFinding(finding).c_str());
            return std::nullopt;
        }
        // Only the tables folder differs from the given options. Seed and spin count stay the same
        // at all factors, so steps are compared on equal terms.
        SSimOptions step = options_;
        step.tablesDir = scratch_.string();
        SSimRun run;
        if (!runSimBlocks(step, run, error)) {
            std::fprintf(stderr, "slotsim: %s\n", error.c_str());
            return std::nullopt;
        }
        const SSimSummary summary = summarise(step, bet_, shape_, run);
        const SFitPoint point{factor, summary.returnPercent, summary.returnLowPercent, summary.returnHighPercent};
        // Counted only after a successful run, so refused factors appear in neither the step
        // numbers nor the cost.
        ++steps_;
        spins_ += run.total.paidSpins;
        std::printf("%4d  %10.6f  %9.3f %%  %9.3f to %.3f %%  %8.1f s\n", steps_, factor, point.percent, point.low,
                    point.high, seconds());
        // Output to a pipe or file is buffered, and without the flush finished steps would not
        // show while the next run is playing.
        std::fflush(stdout);
        return point;
    }

    void printHeading(const char* what) const
    {
        std::printf("slotsim %s, level %d, %zu cell%s, %llu spins a step, seed %ld, %d job%s\n", what, options_.level,
                    tables_.cells().size(), tables_.cells().size() == 1 ? "" : "s",
                    static_cast<unsigned long long>(options_.spins), options_.seed, options_.jobs,
                    options_.jobs == 1 ? "" : "s");
        std::printf("step      factor     return   95 %% interval              time\n");
    }

    void printCells(double factor) const
    {
        // The values line up by index with cells() and originals(), which is what pairs the old
        // and new number on a row.
        const std::vector<double> values = tables_.valuesAt(factor, options_.roundTo);
        for (size_t index = 0; index < values.size(); ++index) {
            std::printf("  %-36s %10s -> %s\n", describeCell(tables_.cells()[index]).c_str(),
                        cellText(tables_.originals()[index]).c_str(), cellText(values[index]).c_str());
        }
    }

    void printCost() const
    {
        std::printf("cost: %d steps, %llu spins, %.1f s on %d job%s\n", steps_, static_cast<unsigned long long>(spins_),
                    seconds(), options_.jobs, options_.jobs == 1 ? "" : "s");
    }

    const ScaledTables& tables() const { return tables_; }

private:
    double seconds() const
    {
        // The steady clock is not affected by changes to the system time during a long fit.
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

    const SSimOptions& options_;
    ScaledTables tables_;
    fs::path scratch_;
    double bet_ = 0.0;
    SSimLevelShape shape_;
    std::chrono::steady_clock::time_point start_;
    int steps_ = 0;
    uint64_t spins_ = 0;
};

// The next factor to measure from what is known: the secant inside the bracket once there is
// one, else the secant (or, with one point, proportion) stretched at most kMaxStretch.
double nextFactor(double target, const SFitPoint& last, const std::optional<SFitPoint>& before,
                  const std::optional<SFitPoint>& below, const std::optional<SFitPoint>& above)
{
    if (below && above) {
        const double width = above->factor - below->factor;
        // Linear interpolation between the two ends. For target 95 with 90 % at factor 1.0 and 100
        // % at 1.2, the guess is 1.0 + 0.2 * 5 / 10 = 1.1. The divisor is positive because below
        // lies strictly under the target and above strictly over it.
        const double guess =
            below->factor + width * (target - below->percent) / (above->percent - below->percent);
        const bool nearAnEnd = guess < below->factor + kSecantMargin * width || guess > above->factor - kSecantMargin * width;
        // A guess close to an end could shrink the bracket by very little, so the middle is taken
        // instead. With 90 % at 1.0 and 190 % at 1.2, target 95 gives 1.01, which is under the
        // margin at 1.02, so 1.1 is measured.
        return nearAnEnd ? (below->factor + above->factor) / 2.0 : guess;
    }
    // With one point the return is taken as proportional to the factor: 80 % at 1.0 and target 96
    // gives 1.2. A return of zero offers no proportion, so the factor is doubled.
    double guess = last.percent > 0.0 ? last.factor * target / last.percent : last.factor * kMaxStretch;
    // Two points with the same return or the same factor give no usable slope, so the proportional
    // guess stands.
    if (before && before->percent != last.percent && before->factor != last.factor) {
        const double slope = (last.percent - before->percent) / (last.factor - before->factor);
        // From 80 % at 1.0 and 92 % at 1.2 the slope is 60 points per unit of factor, so target 95
        // gives 1.2 + 3 / 60 = 1.25. A falling slope would point away from the target and is
        // ignored.
        if (slope > 0.0) guess = last.factor + (target - last.percent) / slope;
    }
    // The first factor is 1 and a step at most halves it, so factors stay positive and the clamp's
    // bounds stay in order.
    return std::clamp(guess, last.factor / kMaxStretch, last.factor * kMaxStretch);
}

// Searches for the factor whose return meets the target, narrowing a bracket where it can. Returns
// 0 only when the tolerance was met and any requested output was written.
int fit(Fitter& fitter, const SSimOptions& options)
{
    fitter.printHeading(("fit to " + cellText(options.fitTarget) + " %").c_str());
    const double target = options.fitTarget;
    std::optional<SFitPoint> below, above, before, best;
    std::optional<SFitPoint> last = fitter.measure(1.0);
    // The step number equals the number of runs measured so far, the one at factor 1 included, so
    // fitSteps limits the total. The loop also ends when a measurement fails and leaves last
    // empty.
    for (int step = 1; last; ++step) {
        // The closest point is tracked separately because the last one measured may be farther
        // off. On a tie the earlier one stays.
        if (!best || std::fabs(last->percent - target) < std::fabs(best->percent - target)) best = last;
        if (std::fabs(last->percent - target) <= options.fitTolerance || step >= options.fitSteps) break;
        // Below keeps the largest factor that fell short and above the smallest that overshot, so
        // the bracket only ever narrows.
        if (last->percent < target && (!below || last->factor > below->factor)) below = last;
        if (last->percent > target && (!above || last->factor < above->factor)) above = last;
        // A factor that falls short at or beyond one that overshoots contradicts a growing return,
        // which the bracket search depends on.
        if (below && above && below->factor >= above->factor) {
            std::fprintf(stderr, "slotsim: the return does not grow with the factor here (%.3f %% at %s, %.3f %% at %s)\n",
                         below->percent, cellText(below->factor).c_str(), above->percent,
                         cellText(above->factor).c_str());
            return 1;
        }
        // Rounded cells make the return jump; once the jump is all that is left, stop.
        if (below && above && above->factor - below->factor < kNarrowestBracket * above->factor) break;
        const double factor = nextFactor(target, *last, before, below, above);
        // Must precede the measurement, which overwrites last; the pair provides the slope for the
        // next guess.
        before = last;
        last = fitter.measure(factor);
    }
    // A refused or failed run ends the fit with an error, even if earlier steps gave usable
    // points.
    if (!last) return 1;
    const bool reached = std::fabs(best->percent - target) <= options.fitTolerance;
    std::printf("%s: factor %.6f, return %.3f %% (95 %% interval %.3f to %.3f %%)\n",
                reached ? "fitted" : "closest", best->factor, best->percent, best->low, best->high);
    fitter.printCells(best->factor);
    fitter.printCost();
    if (!options.fitOutDir.empty()) {
        std::string error;
        // Written afresh at the best factor, because the scratch folder may hold a different
        // factor's tables. This also happens when the target was missed; the closest tables are
        // then saved, but the result is still 1.
        if (!fitter.tables().write(options.fitOutDir, best->factor, options.roundTo, true, error)) {
            std::fprintf(stderr, "slotsim: %s\n", error.c_str());
            return 1;
        }
        std::printf("the fitted tables are in %s\n", options.fitOutDir.c_str());
    }
    if (reached) return 0;
    std::fprintf(stderr,
                 "slotsim: no factor within %s points of %s %% in %d steps (rounded to %s, the cells may make the "
                 "return jump across it; a finer --round-to or other cells may reach it)\n",
                 cellText(options.fitTolerance).c_str(), cellText(target).c_str(), options.fitSteps,
                 cellText(options.roundTo).c_str());
    return 1;
}

int sweep(Fitter& fitter, const SSimOptions& options)
{
    fitter.printHeading("sweep");
    for (int index = 0; index < options.sweepSteps; ++index) {
        // Spaces the factors evenly with both ends included: 5 steps from 0.8 to 1.2 measure 0.8,
        // 0.9, 1.0, 1.1 and 1.2.
        const double factor =
            options.sweepFrom + (options.sweepTo - options.sweepFrom) * index / (options.sweepSteps - 1);
        // The first factor that cannot be measured ends the sweep, without a cost line.
        if (!fitter.measure(factor)) return 1;
    }
    fitter.printCost();
    return 0;
}

// The --out folder, made now and checked writable before anything is played.
bool outFolderIsWritable(const std::string& dir)
{
    std::error_code failed;
    // An existing folder is no error here, so its write permission is checked separately.
    fs::create_directories(dir, failed);
    if (failed || access(dir.c_str(), W_OK) != 0) {
        std::fprintf(stderr, "slotsim: cannot write the fitted tables into %s%s%s\n", dir.c_str(),
                     failed ? ": " : "", failed ? failed.message().c_str() : "");
        return false;
    }
    return true;
}

} // namespace

int runFitOrSweep(const SSimOptions& options)
{
    if (!options.fitOutDir.empty() && !outFolderIsWritable(options.fitOutDir)) return 1;
    std::vector<STableCell> cells;
    std::string error;
    ScaledTables tables;
    // The short circuit means tables are loaded only from cells that parsed, and error holds the
    // message of whichever call failed.
    if (!parseTableCells(options.varyCells, cells, error) || !tables.load(options.tablesDir, cells, error)) {
        std::fprintf(stderr, "slotsim: --vary: %s\n", error.c_str());
        return 1;
    }
    // Scaling zero gives zero, so at least one named cell must be nonzero for the return to
    // respond. This check needs the originals and so comes before tables is moved into the fitter.
    if (std::all_of(tables.originals().begin(), tables.originals().end(), [](double value) { return value == 0.0; })) {
        std::fprintf(stderr, "slotsim: --vary: every named cell is 0, so no factor moves the return\n");
        return 1;
    }
    // Declared before the fitter and therefore destroyed after it, so the folder lasts for the
    // whole run and is removed on return.
    const ScratchDir scratch;
    if (scratch.path().empty()) {
        std::fprintf(stderr, "slotsim: cannot make a scratch folder for the scaled tables\n");
        return 1;
    }
    Fitter fitter(options, std::move(tables), scratch.path());
    return options.sweepSteps > 0 ? sweep(fitter, options) : fit(fitter, options);
}
