// Command line of slotsim, read with CLI11 and checked once here: every later stage trusts
// these values. --help prints to stdout (status 0); a usage error names the program, the
// option and the reason on stderr (status 2).
#pragma once

#include <cstdint>
#include <string>

/// How the report on stdout is written.
enum class ESimFormat { Text, Csv, Json };

struct SSimOptions {
    int level = 0;
    uint64_t spins = 0;
    long seed = 1;
    int betIndex = 0;
    int boost = 1;                 ///< win multiplier bought with gems, 1 (none) to 5
    /// The double-up strategy: 0 never gamble; N (2 or more) gamble every win, turning a card
    /// of the row of two each deal, until the multiplier reaches N or a miss.
    int doubleUpTo = 0;
    bool doubleUpRetry = false; ///< buy the double-up's one retry with gems after a miss
    bool extraBalls = false;    ///< buy the ball game's ten more balls with gems
    int jobs = 1;
    uint64_t blockSpins = 100'000; ///< spins of one block: one fresh player with its own seed
    std::string tablesDir;         ///< the level tables played (the build's assets by default)
    ESimFormat format = ESimFormat::Text;
    std::string plotPath;          ///< empty: no SVG plot
    std::string reportPath;        ///< empty: no HTML page
    bool progress = false;         ///< the progress line even when stderr is not a terminal
    /// Balls to drop on the ball game's board to measure its landing table; 0: play spins.
    uint64_t ballOddsBalls = 0;

    // Fitting the return by one factor on named cells (SimFit.h).
    double fitTarget = 0.0;     ///< --fit: the return to reach, percent; 0: no fit
    std::string varyCells;      ///< --vary: FILE:ROW:COL[,...] the factor scales
    std::string fitOutDir;      ///< --out: where the fitted tables go; empty: nowhere
    double fitTolerance = 0.1;  ///< points of return the fit may end away from the target
    int fitSteps = 30;          ///< runs the fit may play
    double roundTo = 0.01;      ///< scaled cells are rounded to a multiple of this (0: not)
    double sweepFrom = 0.0;     ///< --sweep A:B:N: N factors from A to B; 0 steps: no sweep
    double sweepTo = 0.0;
    int sweepSteps = 0;
};

/// Outcome of reading the command line.
enum class ESimParse { Run, Help, Error };

/// Reads argv into `options`. Help: `message` is the help text. Error: `message` is the
/// whole text to print on stderr ("slotsim: --jobs: ..." and where to find the options).
ESimParse parseSimOptions(int argc, char** argv, SSimOptions& options, std::string& message);
/// Text of a format, as the option spells it.
const char* simFormatName(ESimFormat format);
