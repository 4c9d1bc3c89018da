// slotsim's options with CLI11: ranges and choices are validated by the parser, so its
// messages name the option and the reason.
#include "SimOptions.h"

#include "screen/SpinBoost.h"
#include "SimTableCells.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

// Binds each option to a field of the caller's options or to a local text, lets CLI11 check the
// single values, then checks by hand the rules that join several options. Those later checks throw
// CLI11's own error types inside the same try block, so their messages leave the same way as the
// parser's. Last, the local texts for format and double-up become their typed fields. After Help
// or Error the options may be partly filled and are not to be played.
constexpr int kMaxJobs = 256;
constexpr uint64_t kMaxSpins = 1'000'000'000'000ULL;
constexpr uint64_t kMinBlockSpins = 100;
constexpr uint64_t kMaxBalls = 100'000'000;
constexpr int kMaxFitSteps = 200;
constexpr int kMaxDoubleUp = 1024;
constexpr int kMaxSweepSteps = 1000;

// The keys must cover the choices the --format check accepts, since the lookup after parsing uses
// at(), which throws for an absent key.
const std::map<std::string, ESimFormat> kFormats = {
    {"text", ESimFormat::Text}, {"csv", ESimFormat::Csv}, {"json", ESimFormat::Json}};

// Every option with a default shows it in the help.
CLI::Option* withDefault(CLI::Option* option)
{
    // The default is read from the bound variable at this moment, so that variable needs its
    // initial value before the option is added: fitSteps is 30 here, and the help shows 30.
    return option->capture_default_str();
}

// The --double-up text as the multiplier gambled to: 0 never, -1 not a strategy.
int readDoubleUp(const std::string& text)
{
    if (text == "never") return 0;
    if (text == "take") return 2;
    // Four digits at most keep atoi far from overflow, the largest value being 9999. Refusing
    // every non-digit also stops signs and spaces, which atoi would accept: "+8" gives -1.
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos) return -1;
    const int multi = std::atoi(text.c_str());
    // The range is checked on the number, so "1" and "1025" both give -1, while "0008" is read as
    // 8.
    return multi >= 2 && multi <= kMaxDoubleUp ? multi : -1;
}

// "A:B:N" into the sweep's range and count; an empty text when it reads, else the reason.
std::string readSweep(const std::string& text, SSimOptions& options)
{
    double from = 0.0, to = 0.0;
    int steps = 0;
    char rest = 0;
    // The %c catches anything after N: "0.5:1.5:11" converts three fields and passes,
    // "0.5:1.5:11x" converts four and is refused, as is a trailing space.
    if (std::sscanf(text.c_str(), "%lf:%lf:%d%c", &from, &to, &steps, &rest) != 3) return "\"" + text + "\" is not A:B:N";
    // The comparisons are negated so that NaN, which %lf can read, fails them too; a plain from <=
    // 0.0 would let it through.
    if (!(from > 0.0) || !(to > from)) return "the factors must run upwards from above 0 (A < B)";
    if (steps < 2 || steps > kMaxSweepSteps) return "N must be 2 to " + std::to_string(kMaxSweepSteps);
    // Written after all checks have passed, so a refused text leaves the sweep fields as they
    // were.
    options.sweepFrom = from;
    options.sweepTo = to;
    options.sweepSteps = steps;
    return {};
}

} // namespace

const char* simFormatName(ESimFormat format)
{
    switch (format) {
    case ESimFormat::Text: return "text";
    case ESimFormat::Csv: return "csv";
    case ESimFormat::Json: return "json";
    }
    // Reached by a value outside the enumerators. With no default label in the switch, a compiler
    // can warn when a new format lacks its case.
    return "text";
}

ESimParse parseSimOptions(int argc, char** argv, SSimOptions& options, std::string& message)
{
    CLI::App app("Plays many spins of a level through the game's own slot logic and reports its return, "
                 "volatility, hit and feature frequencies and win distribution.",
                 "slotsim");
    app.footer("Example: slotsim --level 2 --spins 2000000 --jobs 8 --report level2.html");
    // The option pointers are kept to ask count() after parsing. Neither this nor --spins is
    // marked required here, because --ball-odds runs without them.
    CLI::Option* level = app.add_option("--level", options.level, "level 1 to 5")->check(CLI::Range(1, 5));
    CLI::Option* spins =
        app.add_option("--spins", options.spins, "paid spins to play")->check(CLI::Range(uint64_t{1}, kMaxSpins));
    // The lower bound of 1 leaves 0 to mean that the option was not given, which the check after
    // parsing relies on. An exclusion works both ways, whichever option comes first on the command
    // line.
    app.add_option("--ball-odds", options.ballOddsBalls,
                   "instead of playing, drop this many balls on the ball game's board and print the landing table "
                   "measured against the one slotsim plays with")
        ->check(CLI::Range(uint64_t{1}, kMaxBalls))
        ->excludes(level)
        ->excludes(spins);
    withDefault(app.add_option("--seed", options.seed,
                               "seed of the game's random generator; block b plays from a seed derived from it "
                               "and b (block 0 from the seed itself)"))
        ->check(CLI::Range(-2147483648L, 2147483647L));
    withDefault(app.add_option("--bet-index", options.betIndex, "bet step 0 to 10"))->check(CLI::Range(0, 10));
    withDefault(app.add_option("--boost", options.boost,
                               "the boost of 2 to 5 bought with gems (1: none): every line win, free spins' "
                               "included, times N, N gems per spin, free spins included; the player always has the gems"))
        ->check(CLI::Range(SpinBoost::kNone, SpinBoost::kHighest));
    // Kept as text because the words and numbers share one option. The check calls readDoubleUp
    // for its verdict alone, an empty string meaning accepted in CLI11, and the conversion is
    // repeated after parsing.
    std::string doubleUp = "never";
    withDefault(app.add_option("--double-up", doubleUp,
                               "the player's double-up: never; take (gamble every win once on a card of the row "
                               "of two, taking the prize when it is marked); or N, 2 to 1024 (deal again until the "
                               "multiplier reaches N)"))
        ->check([](const std::string& text) { return readDoubleUp(text) < 0 ? "never, take or 2 to 1024" : std::string(); });
    app.add_flag("--double-up-retry", options.doubleUpRetry,
                 "after a miss in the double-up buy its one retry with gems (counted; the player always has them)");
    app.add_flag("--extra-balls", options.extraBalls,
                 "buy the ball game's ten more balls with gems once its balls are used up (counted; the player "
                 "always has them)");
    withDefault(app.add_option("--jobs", options.jobs, "worker processes, 1 to 256; the report does not depend on it"))
        ->check(CLI::Range(1, kMaxJobs));
    withDefault(app.add_option("--block-spins", options.blockSpins,
                               "spins of one block, each a fresh player with its own seed"))
        ->check(CLI::Range(kMinBlockSpins, kMaxSpins));
    // default_str changes what the help shows and does not assign tablesDir; the field stays empty
    // until the fallback after parsing fills it.
    app.add_option("--tables", options.tablesDir, "folder of level tables to play")
        ->check(CLI::ExistingDirectory)
        ->default_str(SLOTS_ASSET_DIR);
    std::string format = "text";
    withDefault(app.add_option("--format", format, "report on stdout as text, csv or json"))
        ->check(CLI::IsMember({"text", "csv", "json"}));
    CLI::Option* plot =
        app.add_option("--plot", options.plotPath, "also write the win histogram and balance curves as SVG");
    CLI::Option* report =
        app.add_option("--report", options.reportPath, "also write the report as one self-contained HTML page");
    app.add_flag("--progress", options.progress,
                 "show the progress line on stderr (spins done, spins per second, time left) even when it is not a "
                 "terminal; on a terminal it is always shown");
    CLI::Option* fit =
        app.add_option("--fit", options.fitTarget,
                       "instead of one report, find the factor on the --vary cells that brings the return to this "
                       "percent: every step plays the same seeded run on tables with the cells scaled")
            ->check(CLI::Range(1.0, 1000.0))
            ->excludes(plot)
            ->excludes(report);
    // The parser writes into this local during parse(), and readSweep takes it apart afterwards,
    // so it has to live as long as the app uses it.
    std::string sweepText;
    CLI::Option* sweep = app.add_option("--sweep", sweepText,
                                        "instead of one report, the return at N factors from A to B (A:B:N) on the "
                                        "--vary cells, one seeded run each")
                             ->excludes(fit)
                             ->excludes(plot)
                             ->excludes(report);
    // The check parses into a throwaway list just to get the error text; varyCells keeps the text
    // as given, to be parsed again by whoever uses the cells.
    CLI::Option* vary =
        app.add_option("--vary", options.varyCells,
                       "the cells --fit or --sweep scales, FILE:ROW:COL[,...] with FILE inside --tables, ROW and COL "
                       "counted from 0 (column 0 is the label), each a number or a range A-B")
            ->check([](const std::string& text) {
                std::vector<STableCell> cells;
                std::string error;
                return parseTableCells(text, cells, error) ? std::string() : error;
            });
    // Needing --fit means that --out together with --sweep is a usage error.
    app.add_option("--out", options.fitOutDir, "write the fitted tables (the files holding a --vary cell) here")
            ->needs(fit);
    withDefault(app.add_option("--fit-tolerance", options.fitTolerance,
                               "points of return the fit may end away from its target"))
        ->check(CLI::Range(0.001, 10.0))
        ->needs(fit);
    withDefault(app.add_option("--fit-steps", options.fitSteps, "most runs the fit plays"))
        ->check(CLI::Range(2, kMaxFitSteps))
        ->needs(fit);
    // This one has no needs(fit), so it is accepted with --sweep as well.
    withDefault(app.add_option("--round-to", options.roundTo,
                               "scaled cells are rounded to a multiple of this (0: not rounded); the return is "
                               "measured on the rounded cells"))
        ->check(CLI::Range(0.0, 1000.0));
    try {
        app.parse(argc, argv);
        // A count above zero means the option was on the command line, whatever its value.
        if (sweep->count() > 0) {
            const std::string reason = readSweep(sweepText, options);
            if (!reason.empty()) throw CLI::ValidationError(sweep->get_name(), reason);
        }
        // needs() would demand every option named, while --vary goes with either of two, so the
        // pairing is checked by hand in both directions. "--sweep 0.5:1.5:11" alone ends in an
        // error naming --vary.
        if ((fit->count() > 0 || sweep->count() > 0) && vary->count() == 0) throw CLI::RequiredError(vary->get_name());
        if (vary->count() > 0 && fit->count() == 0 && sweep->count() == 0) {
            throw CLI::ValidationError(vary->get_name(), "needs --fit or --sweep");
        }
        // Playing needs a level and a spin count; measuring the board needs neither.
        if (options.ballOddsBalls == 0) {
            if (level->count() == 0) throw CLI::RequiredError(level->get_name());
            if (spins->count() == 0) throw CLI::RequiredError(spins->get_name());
        }
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so its handler has to stand first, or a request for
        // help would be reported as a usage error.
        message = app.help();
        return ESimParse::Help;
    } catch (const CLI::ParseError& error) {
        message = std::string("slotsim: ") + error.what() + "\nRun 'slotsim --help' for the options.\n";
        return ESimParse::Error;
    }
    if (options.tablesDir.empty()) options.tablesDir = SLOTS_ASSET_DIR;
    options.format = kFormats.at(format);
    // Cannot be -1 here: the text is either the default "never" or has passed the same function in
    // the option's check.
    options.doubleUpTo = readDoubleUp(doubleUp);
    return ESimParse::Run;
}
