// The command line of slots-orvane: what to run (window or headless, how long, which level,
// auto-spin), where the assets and the profile are, the seed, and the screenshots to take.
// Parsed with the project's command-line conventions (tools/cli): every option is checked
// here, once; the rest of the player trusts what it gets.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct PlayerOptions {
    bool headless = false;
    std::string assetDir;      ///< empty: the asset folder beside the executable
    std::string profilePath;   ///< empty: the profile under the user's data folder
    int level = 0;             ///< 0: the game's own start (level 2); 1 to 5 open that level
    std::optional<double> seconds;  ///< game time to run; headless runs default to 60 s
    bool autoplay = false;     ///< hold the spin button into auto-spin
    int spins = 0;             ///< 0: no limit; else the run ends once this many spins are over
    bool doubleUp = false;     ///< with autoplay: gamble every win in the double-up
    bool spendGems = false;    ///< with autoplay: buy retries and extra balls with gems
    bool tour = false;         ///< with autoplay: walk the level map through every open card
    int tourSpins = 3;         ///< finished spins on each level of the tour
    int boost = 0;             ///< 2 to 5: chosen on the boost panel at the start; 0: none
    std::optional<long> seed;  ///< seeds the game's generator at start
    std::string screenshot;    ///< the last frame as a PNG (its folder is created)
    double screenshotEvery = 0.0;   ///< seconds of game time between periodic screenshots
    std::string screenshotDir;
    bool fast = false;         ///< headless frames as fast as the machine allows
    int purchaseCoins = 0;     ///< coins the host "sells" once the game screen is up
    std::vector<std::string> installedApps; ///< package ids the host reports as installed
    bool verbose = false;      ///< echo the game's diagnostics too
    int history = 0;           ///< print this many of the profile's last spins and exit
};

/// What parsing gave: the options, or the exit status it ended the program with (--help
/// printed: 0; a usage error reported on stderr: 2).
struct PlayerOptionsResult {
    PlayerOptions options;
    std::optional<int> exitStatus;
};

/// Parses the arguments after the program name.
PlayerOptionsResult parsePlayerOptions(const std::vector<std::string>& args);

/// Headless runs last this long unless --seconds or --spins says otherwise.
inline constexpr double kDefaultHeadlessSeconds = 60.0;
/// Headless tours last this long unless --seconds says otherwise; the tour ends the run
/// sooner once it is over.
inline constexpr double kDefaultTourSeconds = 1800.0;
/// The most spins per level --tour-spins accepts.
inline constexpr int kMaxTourSpins = 1000;
/// The longest run --seconds accepts (about eleven days of game time).
inline constexpr double kMaxSeconds = 1000000.0;

/// Why `dir` is no asset folder of the game (it lacks the generated assets), or "".
std::string assetFolderProblem(const std::string& dir);

/// The profile's default place: $XDG_DATA_HOME/slots-orvane/profile.db, else
/// ~/.local/share/slots-orvane/profile.db, else profile.db in the working folder.
std::string defaultProfilePath();

/// The asset folder beside the executable (build/bin/../assets, or assets/ next to it).
std::string defaultAssetDir();
