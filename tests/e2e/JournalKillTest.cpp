// A game killed between a spin's stake and its payout, on a real profile file: the next
// start settles the spin exactly once. The kill comes from inside a child process the
// moment the game's log shows a chosen step of the spin, so it always lands in the same
// place; what the next start must pay is read from the profile file itself, with SQLite
// and a JSON parser, not with the game's own journal code.
#include "GameHarness.h"

#include "DataCenter.h"
#include "FreeSpinGame.h"
#include "GameMainView.h"
#include "GameSlotMachine.h"
#include "LogTap.h"
#include "SettingsKeys.h"
#include "WheelGame.h"
#include "WheelGameView.h"
#include "SpinBtn.h"
#include "ZKSimpleButton.h"
#include "ZKTools.h"

#include "engine/store/SettingsStore.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sqlite3.h>

#include <csignal>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace e2e {
namespace {

constexpr double kMostGameSeconds = 900.0;
// Exit codes of a child that was not killed where the case wanted.
constexpr int kNoBoot = 10;
constexpr int kNeverReached = 11;

/// A spin record as the file holds it.
struct RawSpin {
    long long id = 0;
    double bet = 0.0;
    bool freeSpin = false;
    long long holder = 0;
    double unpaid = 0.0; ///< coins of the decided steps not credited yet
    int steps = 0;
};

/// What the profile file holds, read with SQLite directly.
struct RawProfile {
    double coins = 0.0;
    std::vector<RawSpin> openSpins;
    /// held coins of the open feature records, by id
    std::map<long long, double> openHeld;
    std::map<long long, double> closedHeld;
};

RawProfile readProfile(const std::string& path)
{
    RawProfile raw;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << path;
        sqlite3_close(db);
        return raw;
    }
    sqlite3_stmt* row = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = 'coin';", -1, &row, nullptr);
    if (sqlite3_step(row) == SQLITE_ROW) raw.coins = sqlite3_column_double(row, 0);
    sqlite3_finalize(row);
    sqlite3_prepare_v2(db, "SELECT id, kind, settled, body FROM journal ORDER BY id;", -1, &row, nullptr);
    while (sqlite3_step(row) == SQLITE_ROW) {
        const long long id = sqlite3_column_int64(row, 0);
        const std::string kind = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
        const bool settled = sqlite3_column_int(row, 2) != 0;
        rapidjson::Document body;
        body.Parse(reinterpret_cast<const char*>(sqlite3_column_text(row, 3)));
        if (kind != "spin") {
            (settled ? raw.closedHeld : raw.openHeld)[id] = body["held"].GetDouble();
            continue;
        }
        if (settled) continue;
        RawSpin spin;
        spin.id = id;
        spin.bet = body["bet"].GetDouble();
        spin.freeSpin = std::string(body["use"].GetString()) == "free";
        spin.holder = body["holder"].GetInt64();
        const rapidjson::Value& steps = body["steps"];
        spin.steps = static_cast<int>(steps.Size());
        for (rapidjson::SizeType i = static_cast<rapidjson::SizeType>(body["paid"].GetInt()); i < steps.Size(); ++i)
            spin.unpaid += steps[i]["win"].GetDouble();
        raw.openSpins.push_back(spin);
    }
    sqlite3_finalize(row);
    sqlite3_close(db);
    return raw;
}

GameHarness::Options onProfile(const std::string& profile, int level, long seed)
{
    GameHarness::Options options;
    options.startLevel = level;
    options.seed = seed;
    options.profilePath = profile;
    return options;
}

/// Where a case kills the game: at the `occurrence`-th log line holding `marker`, counted
/// once a line holding `after` went by (from the start when `after` is empty).
struct KillPoint {
    std::string after;
    std::string marker;
    int occurrence = 1;
};

/// Plays `play` in a child process that kills itself at `point`; true when it was killed there.
bool killedAt(const std::string& profile, int level, long seed, const KillPoint& point,
              const std::function<void(GameHarness&)>& play)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        GameHarness game(onProfile(profile, level, seed));
        if (!game.started() || !game.waitForGameScreen()) ::_exit(kNoBoot);
        bool armed = point.after.empty();
        int seen = 0;
        SpinTracker& spins = game.session().spins();
        game.session().log().setListener([&](eng::LogLevel, std::string_view line) {
            spins.onLogLine(line);
            if (!armed) {
                armed = line.find(point.after) != std::string_view::npos;
                return;
            }
            if (line.find(point.marker) != std::string_view::npos && ++seen == point.occurrence) ::raise(SIGKILL);
        });
        play(game);
        ::_exit(kNeverReached);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
        ADD_FAILURE() << "the game was not killed where the case wanted (exit " << WEXITSTATUS(status) << ")";
        return false;
    }
    return true;
}

void autoSpin(GameHarness& game)
{
    ASSERT_TRUE(game.holdIntoAutoSpin());
    game.advance(kMostGameSeconds);
}

/// One spin so the generator's counters exist, the free-spin counter steered to fire on the
/// next spin, that spin, and the won run started with the touch-bonus button.
void winFreeSpinsAndStart(GameHarness& game)
{
    ASSERT_TRUE(game.spinOnce());
    RandomKindData* freeSpin = ZKTools::findRandomKind("freespin");
    ASSERT_NE(freeSpin, nullptr);
    freeSpin->counter = freeSpin->threshold - 1;
    game.tap(*game.spinButton());
    ZKSimpleButton* start = game.gameScreen()->getTouchBonusButton();
    ASSERT_TRUE(game.runUntil([&] { return start->isVisibleInHierarchy(); }, 60.0));
    game.tap(*start);
    game.advance(kMostGameSeconds);
}

struct KillCase {
    const char* name;
    int level;
    long seed;
    KillPoint point;
    std::function<void(GameHarness&)> play;
    bool decided; ///< the spin had its grid when it was killed
};

void PrintTo(const KillCase& c, std::ostream* out)
{
    *out << c.name;
}

class JournalKill : public ::testing::TestWithParam<KillCase> {};

TEST_P(JournalKill, TheNextStartSettlesTheSpinExactlyOnce)
{
    const KillCase& c = GetParam();
    TempDir dir;
    const std::string profile = dir.file("profile.db");
    ASSERT_TRUE(killedAt(profile, c.level, c.seed, c.point, c.play));

    const RawProfile killed = readProfile(profile);
    ASSERT_EQ(killed.openSpins.size(), 1u) << "one spin was under way";
    const RawSpin& spin = killed.openSpins.front();
    EXPECT_EQ(spin.steps > 0, c.decided);
    double toBalance = 0.0;
    double toHolder = 0.0;
    if (!c.decided) {
        toBalance = spin.freeSpin ? 0.0 : spin.bet;
    } else if (spin.holder != 0) {
        toHolder = spin.unpaid;
    } else {
        toBalance = spin.unpaid;
    }

    {
        GameHarness restarted(onProfile(profile, c.level, c.seed + 1));
        ASSERT_TRUE(restarted.started());
        EXPECT_EQ(restarted.logCount("completed at start"), 1u);
    }
    const RawProfile settled = readProfile(profile);
    EXPECT_TRUE(settled.openSpins.empty());
    EXPECT_NEAR(settled.coins, killed.coins + toBalance, 0.01);
    if (spin.holder != 0) {
        ASSERT_EQ(settled.openHeld.count(spin.holder), 1u) << "the run that held the spin's winnings waits";
        EXPECT_NEAR(settled.openHeld.at(spin.holder), killed.openHeld.at(spin.holder) + toHolder, 0.01);
    }

    {
        GameHarness again(onProfile(profile, c.level, c.seed + 2));
        ASSERT_TRUE(again.started());
        EXPECT_EQ(again.logCount("completed at start"), 0u) << "nothing is settled twice";
    }
    EXPECT_NEAR(readProfile(profile).coins, settled.coins, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JournalKill,
    ::testing::Values(
        KillCase{"StakeTakenNothingDecided", 1, 5, {"", "flow exectue spendGem", 3}, autoSpin, false},
        KillCase{"DecidedNotPaid", 1, 5, {"", "flow exectue justSpin", 4}, autoSpin, true},
        KillCase{"CascadeStepDecidedNotPaid", 2, 3, {"flow exectue supplementSpin", "flow exectue displaySlotEnd", 1},
                 autoSpin, true},
        KillCase{"FreeSpinDecidedNotPaid", 1, 5, {"flow exectue freeSpin--", "flow exectue justSpin", 2},
                 winFreeSpinsAndStart, true}),
    [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

// A run cut short by a kill comes back on its level, with the free spins it had left and
// the total it had won, plays on by itself and pays its total once.
TEST(JournalKillFreeSpins, AKilledRunResumesOnItsLevelAndPaysItsTotalOnce)
{
    TempDir dir;
    const std::string profile = dir.file("profile.db");
    ASSERT_TRUE(killedAt(profile, 1, 5, {"flow exectue freeSpin--", "flow exectue displaySlotEnd", 3},
                         winFreeSpinsAndStart));
    const RawProfile killed = readProfile(profile);
    ASSERT_EQ(killed.openHeld.size(), 1u) << "the run is kept";
    const long long run = killed.openHeld.begin()->first;

    GameHarness restarted(onProfile(profile, 1, 9));
    ASSERT_TRUE(restarted.waitForGameScreen());
    const double startCoins = restarted.user().getCoins();
    FreeSpinGame* freeSpins = FreeSpinGame::getInst();
    ASSERT_TRUE(restarted.runUntil([&] { return freeSpins->isShown(); }, 10.0)) << "the run went on by itself";
    const float heldAtResume = freeSpins->getTotalWin();
    EXPECT_GE(heldAtResume, static_cast<float>(killed.openHeld.at(run)));
    ASSERT_TRUE(restarted.runUntil([&] { return !freeSpins->isShown(); }, kMostGameSeconds)) << "the run ended";
    ASSERT_TRUE(restarted.runUntil([&] { return restarted.reels()->getState() == ESlotMachineIdle; }, 30.0));

    const RawProfile done = readProfile(profile);
    EXPECT_TRUE(done.openHeld.empty());
    ASSERT_EQ(done.closedHeld.count(run), 1u) << "the run's record is closed";
    EXPECT_GE(done.closedHeld.at(run), heldAtResume);
    EXPECT_NEAR(done.coins, startCoins + done.closedHeld.at(run), 0.01) << "the total reached the balance once";
}

// A wheel killed after its disc decided the prize and before the prize was paid: the next
// start pays it once.
TEST(JournalKillWheel, ADecidedWheelPrizeIsPaidAtTheNextStartOnce)
{
    TempDir dir;
    const std::string profile = dir.file("profile.db");
    eng::SettingsStore::openFile(profile)->setInt(SettingsKeys::kSwordPieces, 10); // a complete sword
    ASSERT_TRUE(killedAt(profile, 2, 5, {"", "wheel: segment", 1}, [](GameHarness& game) {
        auto* wheel = dynamic_cast<WheelGameView*>(game.gameScreen()->getChildByTag(WheelGame::kTag));
        ASSERT_NE(wheel, nullptr) << "the complete sword opened its wheel";
        game.advance(1.5);
        game.tap(*wheel->getSpinButton());
        game.advance(kMostGameSeconds);
    }));
    const RawProfile killed = readProfile(profile);
    ASSERT_EQ(killed.openHeld.size(), 1u) << "the decided prize is kept";
    const double prize = killed.openHeld.begin()->second;
    EXPECT_GT(prize, 0.0);
    {
        GameHarness restarted(onProfile(profile, 2, 6));
        ASSERT_TRUE(restarted.started());
    }
    const RawProfile paid = readProfile(profile);
    EXPECT_TRUE(paid.openHeld.empty());
    EXPECT_NEAR(paid.coins, killed.coins + prize, 0.01);
    {
        GameHarness again(onProfile(profile, 2, 7));
        ASSERT_TRUE(again.started());
    }
    EXPECT_NEAR(readProfile(profile).coins, paid.coins, 0.01) << "paid once";
}

} // namespace
} // namespace e2e
