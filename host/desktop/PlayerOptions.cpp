// The player's options table, the checks that need the whole command line, and the default
// places of the profile and the assets.
#include "PlayerOptions.h"

#include "CommandLine.h"
#include "StallWatch.h"
#include "data/SpinJournal.h"
#include "lobby/LoadingMainView.h"
#include "screen/GameFlow.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

namespace {

namespace fs = std::filesystem;

// Turns the command line into a PlayerOptions, or into an exit status that ends the program.
// Parsing works in two stages: the option table binds each flag to a field and checks each value
// on its own, then a second pass judges what depends on several options or on the disk. Values
// whose absence matters go through a raw holder first and are copied only if the option was given.
// The default places for profile and assets are worked out here too, from the environment and from
// the program's own location.
constexpr const char* kProgram = "slots-orvane";

// Where parsing puts what needs converting before it becomes PlayerOptions.
struct RawOptions {
    // Zero here cannot tell "not given" from a value, so these fields are read only after the
    // parser's count shows that the option was on the command line. For the seed, 0 is a valid
    // choice.
    double seconds = 0.0;
    long seed = 0;
    std::pair<double, std::string> screenshotEvery;
    std::string installed;
};

// "com.a.b,com.c.d" as its package ids.
std::vector<std::string> splitPackages(const std::string& list)
{
    std::vector<std::string> packages;
    // The bound is <= so that an empty piece at the end is kept: "a," gives "a" and then "", and
    // an empty list gives one "". The package check relies on this to refuse stray commas. For
    // "a,b" start goes 0, 2, 4, and 4 is past the size of 3.
    for (size_t start = 0; start <= list.size();) {
        const size_t comma = std::min(list.find(',', start), list.size());
        packages.push_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    return packages;
}

// Package ids of letters, digits, '.' and '_', separated by commas.
CLI::Validator packageList()
{
    // A CLI11 validator accepts by returning an empty string; other text is the refusal shown to
    // the user.
    return CLI::Validator(
        [](std::string& list) -> std::string {
            for (const std::string& package : splitPackages(list)) {
                if (package.empty() || package.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._") !=
                                           std::string::npos) {
                    return "takes package ids separated by commas, not '" + list + "'";
                }
            }
            return {};
        },
        "");
}

// Every option of the player, one statement each: a new option is one more line here (and
// its field in PlayerOptions).
void addOptions(CLI::App& app, PlayerOptions& options, RawOptions& raw)
{
    // The parser keeps references to these fields, so options and raw must outlive the parse. The
    // returned pointers are kept for flags that others name in needs(), which makes CLI11 refuse,
    // say, --fast without --headless.
    CLI::Option* headless = app.add_flag("--headless", options.headless, "Draw into an off-screen surface instead of a window");
    app.add_option("--assets", options.assetDir, "The asset folder (default: beside the program)")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory.description(""));
    // An empty path is refused because an empty profilePath already means the default profile.
    app.add_option("--profile", options.profilePath, "The player's profile (default: " + defaultProfilePath() + ")")
        ->type_name("FILE")
        ->check(CLI::Validator([](std::string& path) { return path.empty() ? std::string("needs a file name") : std::string(); }, ""));
    // The range leaves out 0, which stays free to mean that no level was asked for.
    app.add_option("--level", options.level, "Open level N (1 to 5) after the loading screen instead of 2")
        ->type_name("N")
        ->check(cli::wholeIn(1, 5));
    app.add_option("--seconds", raw.seconds, "Seconds of game time to run, up to 1000000 (headless default 60; a window runs until closed)")
        ->type_name("S")
        ->check(cli::positiveUpTo(kMaxSeconds));
    // The help text takes its number from StallWatch, so it follows a change of that limit; the
    // cast drops any fraction.
    CLI::Option* autoplay = app.add_flag("--autoplay", options.autoplay, "Hold the spin button into auto-spin (headless: a run in which no spin is staked or settled for " +
                                          std::to_string(static_cast<int>(StallWatch::kDefaultSeconds)) +
                                          " s of game time ends as failed)");
    app.add_option("--spins", options.spins, "With --autoplay: end the run once N spins (1 to 1000000000) are over "
                   "(headless: no default time limit then)")
        ->type_name("N")
        ->check(cli::wholeIn(1, 1000000000))
        ->needs(autoplay);
    app.add_flag("--double-up", options.doubleUp, "With --autoplay: gamble every win in the double-up card game")->needs(autoplay);
    app.add_flag("--spend-gems", options.spendGems,
                 "With --autoplay: buy the double-up's retries and the ball game's extra balls with gems")
        ->needs(autoplay);
    CLI::Option* tour = app.add_flag("--tour", options.tour,
                                     "With --autoplay: play every open level of the map in turn, then end the run")
                            ->needs(autoplay);
    app.add_option("--tour-spins", options.tourSpins, "Finished spins on each level of the tour (1 to 1000, default 3)")
        ->type_name("N")
        ->check(cli::wholeIn(1, kMaxTourSpins))
        ->needs(tour);
    app.add_option("--boost", options.boost, "Choose boost N (2 to 5) on the boost panel at the start")->type_name("N")->check(cli::wholeIn(2, 5));
    app.add_option("--seed", raw.seed, "Seed the game's random generator")
        ->type_name("N")
        ->check(cli::wholeIn(std::numeric_limits<long>::min(), std::numeric_limits<long>::max()));
    app.add_option("--screenshot", options.screenshot, "Save the last frame (its folder is created)")->type_name("FILE.png");
    // One option fills a pair, and application_index(0) limits the number check to S; without it
    // DIR would be tested as a number too.
    app.add_option("--screenshot-every", raw.screenshotEvery, "Save a frame every S seconds of game time into DIR")
        ->type_name("S DIR")
        ->check(cli::positiveUpTo(kMaxSeconds).application_index(0));
    app.add_flag("--fast", options.fast, "Headless: frames as fast as the machine allows")->needs(headless);
    app.add_option("--purchase", options.purchaseCoins, "The host sells COINS coins (1 to 1000000000) once the game screen is up")
        ->type_name("COINS")
        ->check(cli::wholeIn(1, 1000000000));
    app.add_option("--installed", raw.installed, "Package ids the host reports as installed")
        ->type_name("PKG[,PKG...]")
        ->check(packageList());
    app.add_flag("--verbose", options.verbose, "Echo the game's diagnostics");
    // The upper limit comes from SpinJournal, but the help text writes it out, so a change there
    // needs this text changed as well.
    app.add_option("--history", options.history, "Print the profile's last N spins (1 to 50) and exit")
        ->type_name("N")
        ->check(cli::wholeIn(1, SpinJournal::kKeptSpins));
}

// Game time from the start until the game screen is up: the splash, its fade and a few frames.
double secondsToGameScreen()
{
    // The last 0.1 s is six frames at 60 frames per second.
    return LoadingMainView::kShowTime + LoadingMainView::kFadeTime + 0.1;
}

// Whether `path` names a PNG file by its extension (in any case), as the screenshots are.
bool isPngName(const std::string& path)
{
    std::string extension = fs::path(path).extension().string();
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold in a non-ASCII name.
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    // "last.PNG" passes, but a file named just ".png" does not: std::filesystem gives such a name
    // no extension.
    return extension == ".png";
}

// Checks that need the whole command line; "" when it is good.
std::string checkTogether(const CLI::App& app, const PlayerOptions& options)
{
    std::error_code ignored;
    // Only a folder named with --assets is tested here; runPlayer tests the default one before it
    // starts.
    if (!options.assetDir.empty()) {
        const std::string problem = assetFolderProblem(options.assetDir);
        if (!problem.empty()) return "--assets: " + problem;
    }
    // This comes before the extension test, so a folder is reported as a folder whatever its name.
    if (!options.screenshot.empty() && fs::is_directory(options.screenshot, ignored)) {
        return "--screenshot: '" + options.screenshot + "' is a folder, not a file";
    }
    if (!options.screenshot.empty() && !isPngName(options.screenshot)) {
        return "--screenshot: the last frame is saved as a PNG picture; give a name ending in .png, not '" + options.screenshot + "'";
    }
    // A folder that does not exist yet passes, since the periodic screenshots create it.
    if (!options.screenshotDir.empty() && fs::exists(options.screenshotDir, ignored) && !fs::is_directory(options.screenshotDir, ignored)) {
        return "--screenshot-every: '" + options.screenshotDir + "' is not a folder";
    }
    // -1 stands for no time limit, as in a window or a headless run with only --spins, and skips
    // the purchase check below. With --headless alone the value is 60.
    const double seconds = options.seconds ? *options.seconds : (options.headless && options.spins == 0 ? kDefaultHeadlessSeconds : -1.0);
    if (app.count("--purchase") > 0 && seconds >= 0.0 && seconds < secondsToGameScreen()) {
        char text[160];
        std::snprintf(text, sizeof text, "--purchase: a run of %g s ends before the game screen is up (after about %g s), so the "
                      "coins could never be delivered; run longer", seconds, secondsToGameScreen());
        return text;
    }
    return {};
}

} // namespace

PlayerOptionsResult parsePlayerOptions(const std::vector<std::string>& args)
{
    PlayerOptionsResult result;
    PlayerOptions& options = result.options;
    RawOptions raw;
    CLI::App app("Slots Orvane: the game in a window, or headless into an off-screen surface.", kProgram);
    addOptions(app, options, raw);
    result.exitStatus = cli::parse(app, args);
    // After --help or a usage error the raw values are not copied, so the caller must look at
    // exitStatus before using the options.
    if (result.exitStatus) return result;
    if (app.count("--seconds") > 0) options.seconds = raw.seconds;
    if (app.count("--seed") > 0) options.seed = raw.seed;
    if (app.count("--installed") > 0) options.installedApps = splitPackages(raw.installed);
    if (app.count("--screenshot-every") > 0) {
        options.screenshotEvery = raw.screenshotEvery.first;
        options.screenshotDir = raw.screenshotEvery.second;
    }
    const std::string problem = checkTogether(app, options);
    if (!problem.empty()) result.exitStatus = cli::usageError(kProgram, problem);
    return result;
}

std::string assetFolderProblem(const std::string& dir)
{
    // The splash is drawn by the build, the flow files are copied by it: a folder without
    // them is not the build's asset folder (an empty one, or the authored assets/).
    std::error_code ignored;
    // The first missing name ends the search, so the message names one file even if all three are
    // absent.
    for (const char* name : {LoadingMainView::kSplashPicture, GameFlow::kSlotFlow, GameFlow::kFallSlotFlow}) {
        if (!fs::is_regular_file(fs::path(dir) / name, ignored)) {
            return "'" + dir + "' lacks the game's generated assets (no " + name +
                   "); the build makes them in build/assets";
        }
    }
    return {};
}

std::string defaultProfilePath()
{
    // Only an absolute path counts; an unset, empty or relative value falls through to HOME, and
    // that is held to the same test.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return (fs::path(xdg) / "slots-orvane" / "profile.db").string();
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return (fs::path(home) / ".local" / "share" / "slots-orvane" / "profile.db").string();
    return "profile.db";
}

std::string defaultAssetDir()
{
    std::error_code error;
    // On Linux this link leads to the running executable, so the result depends neither on the
    // working folder nor on how the program was called.
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error) return "assets";
    const fs::path dir = exe.parent_path();
    for (const fs::path& candidate : {dir / ".." / "assets", dir / "assets"}) {
        if (fs::is_directory(candidate, error)) return fs::weakly_canonical(candidate, error).string();
    }
    // With neither folder present a path is still returned, which lets assetFolderProblem name a
    // definite place in its message.
    return (dir / "assets").string();
}
