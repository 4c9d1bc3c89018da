// Parsing and checking of the player's command line, and the default places of the profile
// and the assets.
#include "PlayerOptions.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

bool parseLong(const std::string& text, long& out)
{
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = value;
    return true;
}

bool parsePositiveSeconds(const std::string& text, double& out)
{
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(value) || value <= 0.0) return false;
    out = value;
    return true;
}

// Walks the argument list, handing out option values and recording the first problem.
class ArgumentReader {
public:
    explicit ArgumentReader(const std::vector<std::string>& args) : args_(args) {}

    bool more() const { return next_ < args_.size(); }
    const std::string& take() { return args_[next_++]; }
    /// The value after `option`, or null (and an error) when there is none.
    const std::string* value(const std::string& option)
    {
        if (!more()) {
            fail(option + " needs a value");
            return nullptr;
        }
        return &take();
    }
    void fail(const std::string& message)
    {
        if (error_.empty()) error_ = message;
    }
    const std::string& error() const { return error_; }

private:
    const std::vector<std::string>& args_;
    size_t next_ = 0;
    std::string error_;
};

void readLevel(ArgumentReader& reader, PlayerOptions& options)
{
    const std::string* text = reader.value("--level");
    long level = 0;
    if (!text) return;
    if (!parseLong(*text, level) || level < 1 || level > 5) {
        reader.fail("--level takes a level from 1 to 5, not '" + *text + "'");
        return;
    }
    options.level = static_cast<int>(level);
}

void readSeconds(ArgumentReader& reader, const std::string& option, double& out)
{
    const std::string* text = reader.value(option);
    if (!text) return;
    if (!parsePositiveSeconds(*text, out)) reader.fail(option + " takes a positive number of seconds, not '" + *text + "'");
}

void readSeed(ArgumentReader& reader, PlayerOptions& options)
{
    const std::string* text = reader.value("--seed");
    long seed = 0;
    if (!text) return;
    if (!parseLong(*text, seed)) {
        reader.fail("--seed takes a whole number, not '" + *text + "'");
        return;
    }
    options.seed = seed;
}

void readPurchase(ArgumentReader& reader, PlayerOptions& options)
{
    const std::string* text = reader.value("--purchase");
    long coins = 0;
    if (!text) return;
    if (!parseLong(*text, coins) || coins < 1 || coins > 1000000000L) {
        reader.fail("--purchase takes a number of coins from 1 to 1000000000, not '" + *text + "'");
        return;
    }
    options.purchaseCoins = static_cast<int>(coins);
}

// --installed com.a.b,com.c.d: package ids of letters, digits, '.' and '_'.
void readInstalled(ArgumentReader& reader, PlayerOptions& options)
{
    const std::string* text = reader.value("--installed");
    if (!text) return;
    size_t start = 0;
    while (start <= text->size()) {
        const size_t comma = std::min(text->find(',', start), text->size());
        const std::string package = text->substr(start, comma - start);
        const bool wellFormed = !package.empty() && package.find_first_not_of("abcdefghijklmnopqrstuvwxyz"
                                                                              "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._") ==
                                                        std::string::npos;
        if (!wellFormed) {
            reader.fail("--installed takes package ids separated by commas, not '" + *text + "'");
            return;
        }
        options.installedApps.push_back(package);
        start = comma + 1;
    }
}

void readSpins(ArgumentReader& reader, PlayerOptions& options)
{
    const std::string* text = reader.value("--spins");
    long spins = 0;
    if (!text) return;
    if (!parseLong(*text, spins) || spins < 1 || spins > 1000000000L) {
        reader.fail("--spins takes a number of spins from 1 to 1000000000, not '" + *text + "'");
        return;
    }
    options.spins = static_cast<int>(spins);
}

void readPath(ArgumentReader& reader, const std::string& option, std::string& out)
{
    if (const std::string* text = reader.value(option)) {
        if (text->empty()) reader.fail(option + " needs a non-empty path");
        out = *text;
    }
}

// Checks that need the whole command line.
void checkTogether(ArgumentReader& reader, const PlayerOptions& options)
{
    std::error_code ignored;
    if (!options.assetDir.empty() && !fs::is_directory(options.assetDir, ignored)) {
        reader.fail("--assets: '" + options.assetDir + "' is not a folder");
    }
    if (!options.screenshotDir.empty() && fs::exists(options.screenshotDir, ignored) &&
        !fs::is_directory(options.screenshotDir, ignored)) {
        reader.fail("--screenshot-every: '" + options.screenshotDir + "' is not a folder");
    }
    if (options.fast && !options.headless) reader.fail("--fast only applies to --headless runs");
    if (options.spins > 0 && !options.autoplay) reader.fail("--spins only applies to --autoplay runs");
}

} // namespace

PlayerOptionsResult parsePlayerOptions(const std::vector<std::string>& args)
{
    PlayerOptionsResult result;
    PlayerOptions& options = result.options;
    ArgumentReader reader(args);
    while (reader.more() && reader.error().empty()) {
        const std::string& option = reader.take();
        if (option == "--headless") {
            options.headless = true;
        } else if (option == "--assets") {
            readPath(reader, option, options.assetDir);
        } else if (option == "--profile") {
            readPath(reader, option, options.profilePath);
        } else if (option == "--level") {
            readLevel(reader, options);
        } else if (option == "--seconds") {
            double seconds = 0.0;
            readSeconds(reader, option, seconds);
            options.seconds = seconds;
        } else if (option == "--autoplay") {
            options.autoplay = true;
        } else if (option == "--spins") {
            readSpins(reader, options);
        } else if (option == "--seed") {
            readSeed(reader, options);
        } else if (option == "--screenshot") {
            readPath(reader, option, options.screenshot);
        } else if (option == "--screenshot-every") {
            readSeconds(reader, option, options.screenshotEvery);
            readPath(reader, option, options.screenshotDir);
        } else if (option == "--fast") {
            options.fast = true;
        } else if (option == "--purchase") {
            readPurchase(reader, options);
        } else if (option == "--installed") {
            readInstalled(reader, options);
        } else if (option == "--verbose") {
            options.verbose = true;
        } else if (option == "--help" || option == "-h") {
            options.help = true;
        } else {
            reader.fail("unknown option '" + option + "'");
        }
    }
    if (reader.error().empty()) checkTogether(reader, options);
    result.error = reader.error();
    return result;
}

std::string playerUsage()
{
    return "usage: slots-orvane [options]\n"
           "  --headless                 draw into an off-screen surface instead of a window\n"
           "  --assets DIR               the asset folder (default: beside the program)\n"
           "  --profile FILE             the player's profile (default: " + defaultProfilePath() + ")\n"
           "  --level N                  open level N (1-5) after the loading screen instead of 2\n"
           "  --seconds S                game time to run (headless default 60; a window runs until closed)\n"
           "  --autoplay                 hold the spin button into auto-spin\n"
           "  --spins N                  with --autoplay: end the run once N spins are over\n"
           "                             (headless: no default time limit then)\n"
           "  --seed N                   seed the game's random generator\n"
           "  --screenshot FILE.png      save the last frame\n"
           "  --screenshot-every S DIR   save a frame every S seconds of game time into DIR\n"
           "  --fast                     headless: frames as fast as the machine allows\n"
           "  --purchase COINS           the host sells COINS coins once the game screen is up\n"
           "  --installed PKG[,PKG...]   package ids the host reports as installed\n"
           "  --verbose                  echo the game's diagnostics\n"
           "  --help                     this summary\n";
}

std::string defaultProfilePath()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return (fs::path(xdg) / "slots-orvane" / "profile.db").string();
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return (fs::path(home) / ".local" / "share" / "slots-orvane" / "profile.db").string();
    return "profile.db";
}

std::string defaultAssetDir()
{
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error) return "assets";
    const fs::path dir = exe.parent_path();
    for (const fs::path& candidate : {dir / ".." / "assets", dir / "assets"}) {
        if (fs::is_directory(candidate, error)) return fs::weakly_canonical(candidate, error).string();
    }
    return (dir / "assets").string();
}
