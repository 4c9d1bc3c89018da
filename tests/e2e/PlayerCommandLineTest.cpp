// The slots-orvane executable as a user runs it: --help on stdout, bad command lines refused
// with the option and the reason and status 2, a headless run prints one line per spin and a
// summary and exits 0, a spin limit ends it between spins once they are over, an unusable
// profile fails the run, a simulated purchase reaches the balance, a broke player's autoplay
// buys coins in the store it is offered and plays on, and an autoplay run gambles its wins
// in the double-up.
#include "CoinAudit.h"
#include "CommandRun.h"
#include "PlayerOptions.h"
#include "RealFrame.h"
#include "data/SettingsKeys.h"
#include "TempDir.h"

#include "engine/render/Image.h"
#include "engine/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

namespace e2e {
namespace {

CommandRun runPlayer(const std::string& arguments, bool withErrors = true)
{
    return runCommand(std::string(SLOTS_PLAYER) + " " + arguments, withErrors);
}

// The summary's "features: name count, name count, ..." line as a map.
std::map<std::string, int> featureCounts(const std::string& output)
{
    std::map<std::string, int> counts;
    const size_t start = output.find("\nfeatures: ");
    if (start == std::string::npos) return counts;
    std::istringstream items(output.substr(start + 11, output.find('\n', start + 1) - start - 11));
    for (std::string item; std::getline(items, item, ',');) {
        std::istringstream pair(item);
        std::string name;
        int count = -1;
        if (pair >> name >> count) counts[name] = count;
    }
    return counts;
}

std::string headless(const TempDir& dir, const std::string& more)
{
    // The profile sits in the test's own temporary folder, so a run neither reads nor changes the
    // user's saved game, and runs with different folders share no progress.
    return "--headless --fast --assets " + std::string(SLOTS_ASSET_DIR) + " --profile " + dir.file("profile.db") + " " + more;
}

// The balance a run left in its profile agrees with books kept from the profile's spin
// journal and the shipped tables, from `openingBalance` before the run's first spin on.
void expectBooksClose(const TempDir& dir, double openingBalance, int spinsAtLeast)
{
    std::unique_ptr<eng::SettingsStore> profile = eng::SettingsStore::openFile(dir.file("profile.db"));
    ASSERT_NE(profile, nullptr);
    audit::CoinAudit books(*profile, audit::Opening{openingBalance});
    EXPECT_EQ(books.check(profile->getDouble(SettingsKeys::kCoin)), "");
    EXPECT_GE(books.spinsBooked(), spinsAtLeast);
    EXPECT_GT(books.winsBooked(), 0.0) << "no win to check";
}

// The ledger line closes and its whole-coin figures add up to its end exactly: every figure
// is what its meter moved the shown balance by, fractions of coins carried along.
void expectLedgerAddsUp(const std::string& output)
{
    const size_t at = output.find("\nledger: start ");
    ASSERT_NE(at, std::string::npos) << output;
    const std::string line = output.substr(at + 1, output.find('\n', at + 1) - at - 1);
    EXPECT_NE(line.find(" (closes)"), std::string::npos) << line;
    std::istringstream words(line.substr(std::string("ledger: start ").size()));
    long long sum = 0;
    words >> sum;
    std::string sign, name;
    long long figure = 0;
    while (words >> sign >> name >> figure && sign != "=") sum += sign == "-" ? -figure : figure;
    EXPECT_EQ(name, "end") << line;
    EXPECT_EQ(sum, figure) << line;
}

TEST(PlayerCommandLine, HelpGoesToStandardOutputWithStatusZero)
{
    const CommandRun run = runPlayer("--help", false);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("Usage: slots-orvane [OPTIONS]"), std::string::npos) << run.output;
    for (const char* option : {"--headless", "--assets", "--profile", "--level", "--seconds", "--autoplay", "--spins", "--double-up", "--boost", "--seed", "--screenshot",
                               "--screenshot-every", "--fast", "--purchase", "--installed", "--verbose", "--tour", "--tour-spins"}) {
        EXPECT_NE(run.output.find(std::string("  ") + option + " "), std::string::npos) << option;
    }
}

TEST(PlayerCommandLine, BadCommandLinesAreRefusedWithTheOptionTheReasonAndStatusTwo)
{
    TempDir empty;
    const std::string sourceAssets = std::string(SLOTS_SOURCE_DIR) + "/assets";
    const std::pair<std::string, std::string> cases[] = {
        {"--level 6", "--level: takes a whole number from 1 to 5, not '6'"},
        {"--level two", "--level: takes a whole number from 1 to 5, not 'two'"},
        {"--seconds -1", "--seconds: takes a number above 0, up to 1000000, not '-1'"},
        {"--seconds 1e300", "--seconds: takes a number above 0, up to 1000000, not '1e300'"},
        {"--seconds nan", "--seconds: takes a number above 0, up to 1000000, not 'nan'"},
        {"--seconds", "--seconds: 1 required S missing"},
        {"--seed 1x", "--seed: takes a whole number"},
        {"--boost 1", "--boost: takes a whole number from 2 to 5, not '1'"},
        {"--boost 6", "--boost: takes a whole number from 2 to 5, not '6'"},
        {"--purchase -5", "--purchase: takes a whole number from 1 to 1000000000, not '-5'"},
        {"--purchase 5000000000", "--purchase: takes a whole number from 1 to 1000000000"},
        {"--assets /no/such/folder", "--assets: Directory does not exist: /no/such/folder"},
        {"--assets " + empty.path(), "--assets: '" + empty.path() + "' lacks the game's generated assets (no loading/loading.jpg); the build makes them in build/assets"},
        {"--assets " + sourceAssets, "--assets: '" + sourceAssets + "' lacks the game's generated assets"},
        {"--screenshot " + empty.path(), "--screenshot: '" + empty.path() + "' is a folder, not a file"},
        {"--screenshot shot.jpg", "--screenshot: the last frame is saved as a PNG picture; give a name ending in .png, not 'shot.jpg'"},
        {"--screenshot shot", "--screenshot: the last frame is saved as a PNG picture; give a name ending in .png, not 'shot'"},
        {"--screenshot-every 0 shots", "--screenshot-every: takes a number above 0, up to 1000000, not '0'"},
        {"--screenshot-every 5", "--screenshot-every: 2 required S DIR missing"},
        {"--headless --seconds 1 --purchase 5", "--purchase: a run of 1 s ends before the game screen is up"},
        {"--fast", "--fast requires --headless"},
        {"--autoplay --spins 0", "--spins: takes a whole number from 1 to 1000000000, not '0'"},
        {"--headless --spins 3", "--spins requires --autoplay"},
        {"--double-up", "--double-up requires --autoplay"},
        {"--tour", "--tour requires --autoplay"},
        {"--autoplay --tour-spins 2", "--tour-spins requires --tour"},
        {"--autoplay --tour --tour-spins 0", "--tour-spins: takes a whole number from 1 to 1000, not '0'"},
        {"--wobble", "The following argument was not expected: --wobble"},
        {"--headless stray", "The following argument was not expected: stray"},
        {"--installed com.a,,com.b", "--installed: takes package ids separated by commas, not 'com.a,,com.b'"},
        {"--installed 'com.a;rm'", "--installed: takes package ids separated by commas, not 'com.a;rm'"},
    };
    for (const auto& [arguments, message] : cases) {
        const CommandRun run = runPlayer(arguments);
        EXPECT_EQ(run.status, 2) << arguments << " said:\n" << run.output;
        EXPECT_NE(run.output.find("slots-orvane: " + message), std::string::npos) << arguments << " said:\n" << run.output;
        EXPECT_NE(run.output.find("Run 'slots-orvane --help' for the options."), std::string::npos) << arguments;
    }
}

TEST(PlayerCommandLine, AHeadlessAutoplayRunPrintsEverySpinAndASummary)
{
    TempDir dir;
    const std::string shot = dir.file("last.png");
    const std::string shots = dir.file("every");
    const CommandRun run = runPlayer(headless(dir, "--autoplay --seconds 20 --seed 3 --level 1 --screenshot " + shot +
                                                " --screenshot-every 5 " + shots));
    ASSERT_EQ(run.status, 0) << run.output;
    int spins = 0;
    bool timed = false;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        int number = 0, level = 0;
        float bet = 0, win = 0, coins = 0, gems = 0;
        char levelUp[4] = {};
        if (std::sscanf(line.c_str(), "spin %d: level %d, bet %f, win %f, coins %f, gems %f, level-up %3s", &number, &level,
                        &bet, &win, &coins, &gems, levelUp) == 7) {
            ++spins;
            EXPECT_EQ(number, spins) << line;
            EXPECT_EQ(level, 1) << line;
            EXPECT_TRUE(std::string(levelUp) == "yes" || std::string(levelUp) == "no") << line;
        }
        long long frames = 0;
        double gameSeconds = 0, wallSeconds = 0, fps = 0;
        if (std::sscanf(line.c_str(), "timing: headless, %lld frames (%lf s of game time) in %lf s of wall time, %lf frames per second",
                        &frames, &gameSeconds, &wallSeconds, &fps) == 4) {
            timed = true;
            EXPECT_EQ(frames, 1200);
            EXPECT_DOUBLE_EQ(gameSeconds, 20.0);
            EXPECT_GT(fps, 0.0);
        }
    }
    // Seed 3's second spin wins five of a kind and a big win, whose 8 s of celebrations hold
    // the next spin back.
    EXPECT_GE(spins, 2) << run.output;
    EXPECT_TRUE(timed) << run.output;
    EXPECT_NE(run.output.find("summary: " + std::to_string(spins) + " spins, level 1"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("health: missing files 0, message boxes 0, frame errors 0"), std::string::npos);
    EXPECT_NE(run.output.find("features: free-spins "), std::string::npos);
    eng::Image last;
    ASSERT_TRUE(eng::loadImageFile(shot, last)) << "no last frame at " << shot;
    EXPECT_TRUE(realframe::isRealFrame(last)) << shot;
    for (const char* name : {"shot-00001.png", "shot-00002.png", "shot-00003.png", "shot-00004.png"}) {
        eng::Image every;
        ASSERT_TRUE(eng::loadImageFile(shots + "/" + name, every)) << name;
        EXPECT_TRUE(realframe::isRealFrame(every)) << name;
    }
}

// The ledger adds up with whole coins as the labels show them: every stake counts, the one
// of a spin still under way when the run stopped included. The profile left on disk agrees
// with books kept from its spin journal and the shipped pay table.
TEST(PlayerCommandLine, TheLedgerClosesWithEveryStakeCounted)
{
    TempDir dir;
    const CommandRun run = runPlayer(headless(dir, "--level 2 --autoplay --seconds 40 --seed 3"));
    ASSERT_EQ(run.status, 0) << run.output;
    std::istringstream lines(run.output);
    std::string line;
    long long start = 0, won = 0, features = 0, rewards = 0, purchases = 0, promotions = 0, gifts = 0, refunds = 0;
    long long staked = 0, end = 0;
    int finished = 0;
    bool ledger = false;
    char verdict[32] = "";
    while (std::getline(lines, line)) {
        if (line.rfind("spin ", 0) == 0) ++finished;
        if (std::sscanf(line.c_str(),
                        "ledger: start %lld + won %lld + features %lld + rewards %lld + purchases %lld + promotions %lld "
                        "+ gifts %lld + refunds %lld - staked %lld = end %lld (%31[^)])",
                        &start, &won, &features, &rewards, &purchases, &promotions, &gifts, &refunds, &staked, &end,
                        verdict) == 11)
            ledger = true;
    }
    ASSERT_TRUE(ledger) << run.output;
    EXPECT_STREQ(verdict, "closes");
    EXPECT_EQ(start, 200000);
    EXPECT_EQ(start + won + features + rewards + purchases + promotions + gifts + refunds - staked, end) << run.output;
    EXPECT_GT(finished, 3);
    EXPECT_GE(staked, 500LL * finished);
    EXPECT_LE(staked, 500LL * (finished + 1));
    expectBooksClose(dir, 200000.0, finished);
}

TEST(PlayerCommandLine, ASpinLimitEndsTheRunBetweenSpinsOnceTheyAreOver)
{
    // More spins than the 60 s a headless run lasts by default: the limit replaces it.
    constexpr int kSpins = 18;
    constexpr long long kFirstBet = 500;
    TempDir dir;
    const CommandRun run = runPlayer(headless(dir, "--autoplay --spins " + std::to_string(kSpins) + " --seed 3 --level 1"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("summary: " + std::to_string(kSpins) + " spins, level 1"), std::string::npos) << run.output;
    // The ledger counts the stake of a spin under way too: none may have started.
    const size_t ledger = run.output.find("- staked ");
    ASSERT_NE(ledger, std::string::npos) << run.output;
    long long staked = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + ledger, "- staked %lld", &staked), 1);
    EXPECT_EQ(staked, kFirstBet * kSpins) << run.output;
    double gameSeconds = 0;
    const size_t timing = run.output.find("timing: ");
    ASSERT_NE(timing, std::string::npos);
    ASSERT_EQ(std::sscanf(run.output.c_str() + timing, "timing: headless, %*d frames (%lf s", &gameSeconds), 1);
    EXPECT_GT(gameSeconds, kDefaultHeadlessSeconds);
}

// --history prints the profile's last spins, newest first, as the run printed them,
// numbered 1 to N, their grids in the level's symbol names, and after each win the
// double-up it was gambled in; it plays nothing. A profile never played has no history.
TEST(PlayerCommandLine, HistoryPrintsTheLastSpinsOfTheProfileNewestFirst)
{
    TempDir dir;
    const CommandRun played = runPlayer(headless(dir, "--level 1 --autoplay --double-up --seconds 40 --seed 8"), false);
    ASSERT_EQ(played.status, 0) << played.output;
    std::vector<std::string> spinLines; // "level 1, bet 500, win 1300" of each finished spin
    std::istringstream lines(played.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("spin ", 0) == 0) spinLines.push_back(line.substr(line.find("bet "), line.find(", coins") - line.find("bet ")));
    }
    ASSERT_GE(spinLines.size(), 3u);
    const int doubleUps = featureCounts(played.output)["double-ups"];
    ASSERT_GE(doubleUps, 1) << played.output;

    const CommandRun history = runPlayer("--history 50 --profile " + dir.file("profile.db"), false);
    ASSERT_EQ(history.status, 0) << history.output;
    std::vector<std::string> recalled; // the same part of each recalled spin, newest first
    std::istringstream recall(history.output);
    int number = 0;
    int doubleUpLines = 0;
    long long lastWin = -1;
    for (std::string line; std::getline(recall, line);) {
        if (line.rfind("spin ", 0) == 0) {
            EXPECT_EQ(line.rfind("spin " + std::to_string(++number) + ": ", 0), 0u) << "numbered 1 to N: " << line;
            lastWin = std::stoll(line.substr(line.find("win ") + 4));
            if (line.find("under way") == std::string::npos)
                recalled.push_back(line.substr(line.find("bet "), line.find_first_of(",\n", line.find("win ")) - line.find("bet ")));
        } else if (line.rfind("    double-up: stake ", 0) == 0) {
            EXPECT_EQ(std::stoll(line.substr(std::strlen("    double-up: stake "))), lastWin) << "it staked the win above it";
            // A game the run's end cut short is under way (the next start pays it).
            const bool over = line.find(", lost") != std::string::npos || line.find(", took x") != std::string::npos;
            EXPECT_TRUE(over || line.find(", under way at x") != std::string::npos) << line;
            doubleUpLines += over ? 1 : 0;
        } else if (line.rfind("    line ", 0) == 0) {
            ASSERT_NE(line.find(" x "), std::string::npos) << line;
            const std::string symbol = line.substr(line.find(" x ") + 3);
            EXPECT_TRUE(symbol == "10" || !std::isdigit(static_cast<unsigned char>(symbol[0]))) << "a named symbol: " << line;
        } else if (line.rfind("    ", 0) == 0) {
            // A grid row: names of the level's symbols, no kind numbers but the rank "10".
            std::istringstream cells(line);
            for (std::string cell; cells >> cell;) EXPECT_TRUE(cell == "10" || !std::isdigit(static_cast<unsigned char>(cell[0]))) << line;
        }
    }
    ASSERT_EQ(recalled.size(), spinLines.size()) << history.output;
    for (size_t i = 0; i < recalled.size(); ++i) EXPECT_EQ(recalled[i], spinLines[spinLines.size() - 1 - i]);
    EXPECT_EQ(doubleUpLines, std::min(doubleUps, 10)) << "every double-up played, as the profile keeps them:\n"
                                                      << history.output;
    EXPECT_EQ(history.output.find("summary:"), std::string::npos) << "nothing is played";

    TempDir fresh;
    const CommandRun none = runPlayer("--history 5 --profile " + fresh.file("profile.db"));
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.output.find("nothing has been played"), std::string::npos) << none.output;
    EXPECT_FALSE(std::filesystem::exists(fresh.file("profile.db"))) << "asking creates no profile";
}

TEST(PlayerCommandLine, TheSameSeedPlaysTheSameGame)
{
    TempDir first;
    TempDir second;
    const CommandRun a = runPlayer(headless(first, "--autoplay --seconds 15 --seed 99"));
    const CommandRun b = runPlayer(headless(second, "--autoplay --seconds 15 --seed 99"));
    ASSERT_EQ(a.status, 0);
    const auto spinsOf = [](const std::string& output) { return output.substr(0, output.find("timing:")); };
    EXPECT_EQ(spinsOf(a.output), spinsOf(b.output));
}

// The seed a run's log names at its start ("seed N (drawn ..." or "(given)"); -1 without one.
long startSeedOf(const std::string& output)
{
    std::smatch found;
    if (!std::regex_search(output, found, std::regex(R"(seed (-?\d+) \((drawn|given))"))) return -1;
    return std::stol(found[1].str());
}

// The grids a verbose run's log shows, row by row, and its spin lines.
std::string dealtOf(const std::string& output)
{
    static const std::regex kDealt(R"(^(\[info\] \d\d(,\d\d){4}|spin \d+:.*)$)");
    std::string dealt;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_match(line, kDealt)) dealt += line + "\n";
    }
    return dealt;
}

TEST(PlayerCommandLine, EachRunWithoutASeedDealsItsOwnGameAndItsLoggedSeedReplaysIt)
{
    TempDir first;
    TempDir second;
    TempDir replay;
    const std::string play = "--autoplay --spins 3 --verbose";
    // Two launches at once, within the same second of the clock as good as always.
    const std::string player = std::string(SLOTS_PLAYER) + " ";
    const CommandRun both = runCommand(player + headless(first, play) + " > " + first.file("out") + " 2>&1 & " + player +
                                       headless(second, play) + " > " + second.file("out") + " 2>&1; wait");
    ASSERT_EQ(both.status, 0) << both.output;
    const auto outputOf = [](const TempDir& dir) {
        std::ifstream file(dir.file("out"));
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    const std::string a = outputOf(first);
    const std::string b = outputOf(second);
    const long seed = startSeedOf(a);
    ASSERT_GE(seed, 0) << "the run did not log its seed:\n" << a;
    EXPECT_NE(startSeedOf(b), seed);
    ASSERT_NE(dealtOf(a), "") << a;
    EXPECT_TRUE(dealtOf(a) != dealtOf(b)) << "two launches dealt the same game";

    const CommandRun again = runPlayer(headless(replay, play + " --seed " + std::to_string(seed)));
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_NE(again.output.find("seed " + std::to_string(seed) + " (given)"), std::string::npos) << again.output;
    EXPECT_EQ(dealtOf(again.output), dealtOf(a));
}

TEST(PlayerCommandLine, AProfileThatCannotBeOpenedFailsTheRun)
{
    TempDir dir;
    const CommandRun run = runPlayer("--headless --fast --seconds 1 --assets " + std::string(SLOTS_ASSET_DIR) +
                              " --profile " + dir.file("no/such/folder/profile.db"));
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("cannot open the profile"), std::string::npos) << run.output;
}

TEST(PlayerCommandLine, AnotherApplicationsDatabaseIsRefusedWithTheReasonAndLeftAlone)
{
    TempDir dir;
    const std::string path = dir.file("contacts.db");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE contacts(name, phone); INSERT INTO contacts VALUES('Ann', 5);", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const auto sizeBefore = std::filesystem::file_size(path);
    const auto timeBefore = std::filesystem::last_write_time(path);
    const CommandRun run = runPlayer("--headless --fast --seconds 1 --assets " + std::string(SLOTS_ASSET_DIR) + " --profile " + path);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("another application's database"), std::string::npos) << run.output;
    EXPECT_EQ(std::filesystem::file_size(path), sizeBefore);
    EXPECT_EQ(std::filesystem::last_write_time(path), timeBefore);
}

TEST(PlayerCommandLine, MissingAssetsFailTheRunAndAreNamed)
{
    // A folder that passes the start check (the splash and the flows) but lacks the rest.
    TempDir dir;
    std::filesystem::create_directories(dir.file("loading"));
    const std::filesystem::path built(SLOTS_ASSET_DIR);
    std::filesystem::copy_file(built / "loading/loading.jpg", dir.file("loading/loading.jpg"));
    for (const char* flow : {"SlotFlow.flow", "FallSlotFlow.flow"}) std::filesystem::copy_file(built / flow, dir.file(flow));
    const CommandRun run = runPlayer("--headless --fast --seconds 1 --assets " + dir.path() + " --profile " + dir.file("profile.db"));
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(run.output.find("health: missing files 0"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("missing: loading/loading01.png"), std::string::npos) << run.output;
}

TEST(PlayerCommandLine, TheScreenshotsFolderIsCreated)
{
    TempDir dir;
    const std::string shot = dir.file("new/deeper/last.png");
    const CommandRun run = runPlayer(headless(dir, "--seconds 1 --screenshot " + shot));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("screenshot: " + shot), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(shot));
}

TEST(PlayerCommandLine, ASimulatedPurchaseCreditsTheCoins)
{
    TempDir dir;
    const CommandRun run = runPlayer(headless(dir, "--seconds 3 --purchase 12345 --verbose"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(R"({"msg_type":"add_coins","coins":12345})"), std::string::npos)
        << "the host credits through its message, as a phone's does";
    EXPECT_NE(run.output.find("add coins 12345"), std::string::npos);
    EXPECT_NE(run.output.find("coins 212345"), std::string::npos) << run.output;
    EXPECT_EQ(featureCounts(run.output)["purchases"], 1);
}

TEST(PlayerCommandLine, ABrokePlayerIsOfferedTheCoinStoreBuysARowAndPlaysOn)
{
    TempDir dir;
    ASSERT_EQ(runPlayer(headless(dir, "--seconds 1")).status, 0); // a profile with the first-run values
    {
        std::unique_ptr<eng::SettingsStore> profile = eng::SettingsStore::openFile(dir.file("profile.db"));
        ASSERT_NE(profile, nullptr);
        profile->setFloat(SettingsKeys::kCoin, 300.f); // below level 2's first bet of 500
        // The hour bonus just collected: no gift rescues the player.
        profile->setInt(SettingsKeys::kHourBonusTime, static_cast<int>(std::time(nullptr)));
        profile->flush();
    }
    const CommandRun run = runPlayer(headless(dir, "--autoplay --level 2 --seed 5 --seconds 30"));
    ASSERT_EQ(run.status, 0) << run.output;
    std::map<std::string, int> features = featureCounts(run.output);
    EXPECT_EQ(features["store-opened"], 1) << run.output;
    EXPECT_EQ(features["purchases"], 1) << run.output;
    // The store's row 2 sells 300000 coins: the first spin already stakes from them.
    EXPECT_NE(run.output.find("spin 1: level 2, bet 500"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("spin 3: level 2"), std::string::npos) << "the player plays on:\n" << run.output;
    EXPECT_NE(run.output.find("+ purchases 300000 +"), std::string::npos) << "the ledger books the purchase";
    EXPECT_NE(run.output.find("(closes)"), std::string::npos) << run.output;
    expectBooksClose(dir, 300.0, 3);
}

// The double-up gambles every win; its retries cost gems, which autoplay spends only with
// --spend-gems, and the summary says what it spent.
TEST(PlayerCommandLine, ADoubleUpRunGamblesItsWinsAndItsLedgerCloses)
{
    TempDir dir;
    const CommandRun run = runPlayer(headless(dir, "--autoplay --double-up --level 1 --seed 7 --seconds 120"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_GE(featureCounts(run.output)["double-ups"], 2) << run.output;
    expectLedgerAddsUp(run.output);
    EXPECT_NE(run.output.find("health: missing files 0, message boxes 0, frame errors 0"), std::string::npos);
    EXPECT_NE(run.output.find("gems: 20 at start, 20 at end; autoplay spent none"), std::string::npos)
        << "no gem is spent unasked:\n" << run.output;
    expectBooksClose(dir, 200000.0, 2);

    TempDir spender;
    const CommandRun spent = runPlayer(headless(spender, "--autoplay --double-up --spend-gems --level 1 --seed 7 --seconds 120"));
    ASSERT_EQ(spent.status, 0) << spent.output;
    std::smatch line;
    const std::regex gems(R"(gems: 20 at start, (\d+) at end; autoplay spent (\d+) \((\d+) double-up retries for (\d+), )");
    ASSERT_TRUE(std::regex_search(spent.output, line, gems)) << spent.output;
    const int end = std::stoi(line[1]);
    EXPECT_LT(end, 20) << "asked to, it buys retries:\n" << spent.output;
    EXPECT_EQ(std::stoi(line[2]), 20 - end) << "every gem that went is on the line";
    EXPECT_EQ(std::stoi(line[4]), std::stoi(line[2])) << "a double-up run buys nothing else";
    EXPECT_GE(std::stoi(line[3]), 1);
    std::unique_ptr<eng::SettingsStore> profile = eng::SettingsStore::openFile(spender.file("profile.db"));
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->getFloat(SettingsKeys::kGem, -1.f), static_cast<float>(end)) << "the profile agrees";
}

// --tour walks the map through touches: a player of level 10 has page 0's two cards open and
// nothing on the other pages, so the run plays level 2 (the start), level 1 and level 2 again,
// turns every page, and ends there. A run too short for the tour fails and says so.
TEST(PlayerCommandLine, ATourPlaysEveryOpenCardThenEndsTheRun)
{
    TempDir dir;
    ASSERT_EQ(runPlayer(headless(dir, "--seconds 1")).status, 0); // a profile with the first-run values
    {
        std::unique_ptr<eng::SettingsStore> profile = eng::SettingsStore::openFile(dir.file("profile.db"));
        ASSERT_NE(profile, nullptr);
        profile->setInt(SettingsKeys::kLevel, 10);
        profile->flush();
    }
    const CommandRun run = runPlayer(headless(dir, "--autoplay --tour --tour-spins 1 --seed 5"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("tour: over, 2 cards tapped on 4 pages, 1 spins each"), std::string::npos) << run.output;
    std::map<std::string, int> features = featureCounts(run.output);
    EXPECT_EQ(features["map-visits"], 3) << run.output;
    EXPECT_EQ(features["levels-visited"], 2) << run.output;
    for (const char* spin : {"spin 1: level 2", "spin 2: level 1", "spin 3: level 2"}) {
        EXPECT_NE(run.output.find(spin), std::string::npos) << spin << " in:\n" << run.output;
    }
    EXPECT_NE(run.output.find("(closes)"), std::string::npos) << run.output;

    const CommandRun cut = runPlayer(headless(dir, "--autoplay --tour --seconds 5"));
    EXPECT_EQ(cut.status, 1) << cut.output;
    EXPECT_NE(cut.output.find("tour: not over"), std::string::npos) << cut.output;
    EXPECT_NE(cut.output.find("slots-orvane: the tour was not over after 5.0 s of game time; run longer"), std::string::npos)
        << cut.output;
}

// --boost chooses on the panel through touches and every spin pays it; the run's clock
// follows its frames, so an hour bonus 40 s from due is collected by autoplay within a
// run of 60 s that takes a few seconds of the machine's time.
TEST(PlayerCommandLine, ABoostedAutoplayRunPaysItsGemsAndCollectsTheHourBonusFallingDue)
{
    TempDir dir;
    ASSERT_EQ(runPlayer(headless(dir, "--seconds 1")).status, 0); // a profile with the first-run values
    constexpr int kGems = 20;
    {
        std::unique_ptr<eng::SettingsStore> profile = eng::SettingsStore::openFile(dir.file("profile.db"));
        ASSERT_NE(profile, nullptr);
        profile->setFloat(SettingsKeys::kGem, static_cast<float>(kGems));
        profile->setInt(SettingsKeys::kHourBonusTime, static_cast<int>(std::time(nullptr)) - 3600 + 40);
        profile->flush();
    }
    const std::string shot = dir.file("last.png");
    const CommandRun run = runPlayer(headless(dir, "--autoplay --boost 2 --level 2 --seed 4 --seconds 60 --screenshot " + shot));
    ASSERT_EQ(run.status, 0) << run.output;
    std::map<std::string, int> features = featureCounts(run.output);
    EXPECT_EQ(features["hour-bonuses"], 1) << run.output;
    const int boosted = features["boosted-spins"];
    EXPECT_GE(boosted, 3) << run.output;
    EXPECT_NE(run.output.find(", gems " + std::to_string(kGems - 2 * boosted) + ", player level"), std::string::npos)
        << "two gems a boosted spin:\n" << run.output;
    EXPECT_NE(run.output.find("+ gifts 11000 +"), std::string::npos) << "the ledger books the gift:\n" << run.output;
    EXPECT_NE(run.output.find("(closes)"), std::string::npos) << run.output;
    expectBooksClose(dir, 200000.0, boosted);
    eng::Image last;
    ASSERT_TRUE(eng::loadImageFile(shot, last));
    EXPECT_TRUE(realframe::isRealFrame(last)) << shot;
}

TEST(PlayerCommandLine, ABoostTheGemsCannotPayFailsTheRunAndSaysWhy)
{
    TempDir dir;
    ASSERT_EQ(runPlayer(headless(dir, "--seconds 1")).status, 0);
    eng::SettingsStore::openFile(dir.file("profile.db"))->setFloat(SettingsKeys::kGem, 3.f);
    const CommandRun run = runPlayer(headless(dir, "--autoplay --boost 5 --seconds 5"));
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("--boost 5: the boost panel's x5 button is disabled: 3 gems cannot pay it"), std::string::npos)
        << run.output;
    EXPECT_EQ(featureCounts(run.output)["boosted-spins"], 0);
}

// Calls the path function inside the test process, so the environment is set here directly. An
// absolute XDG_DATA_HOME is used as it stands.
TEST(PlayerCommandLine, TheDefaultProfileLivesUnderTheUsersDataFolder)
{
    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(defaultProfilePath(), "/data/home/slots-orvane/profile.db");
    ::setenv("XDG_DATA_HOME", "relative", 1);
    ::setenv("HOME", "/home/player", 1);
    // A relative XDG_DATA_HOME is passed over, and the path falls back to .local/share under HOME.
    EXPECT_EQ(defaultProfilePath(), "/home/player/.local/share/slots-orvane/profile.db");
    ::unsetenv("XDG_DATA_HOME");
}

} // namespace
} // namespace e2e
