// The whole game on a profile whose disk fails mid-run: auto-spin goes on, the player is
// told once that progress cannot be saved (the message box that fails a headless run), and
// the file keeps every change acknowledged before the fault. A profile removed mid-run is
// written again; one that cannot be written is refused at the start with the reason.
#include "E2eSupport.h"

#include "FaultyVfs.h"

#include "engine/store/SettingsStore.h"

#include <sqlite3.h>

#include <filesystem>

namespace e2e {
namespace {

using Operation = FaultyVfs::Operation;
using Persistence = FaultyVfs::Persistence;

struct Balances {
    double coins, gems, exp;
    int level;
    bool operator==(const Balances&) const = default;
};

Balances balancesOf(const UserInfo& user)
{
    return {user.getCoins(), user.getGems(), user.getCurEXP(), user.getLV()};
}

std::string integrityOf(const std::string& path)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check;", -1, &check, nullptr);
    std::string verdict = sqlite3_step(check) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : "";
    sqlite3_finalize(check);
    sqlite3_close(db);
    return verdict;
}

// What the file holds once the game let go of it, read as the next start would.
Balances balancesInFile(const std::string& path)
{
    std::unique_ptr<eng::SettingsStore> file = eng::SettingsStore::openFile(path);
    if (!file) return {};
    return {file->getFloat("coin"), file->getFloat("gem"), file->getFloat("exp"), file->getInt("lv")};
}

// Auto-spin on level 1 until `spins` spins are over.
bool spinUntil(GameHarness& game, size_t spins)
{
    return game.runUntil([&] { return game.spinCount() >= spins; }, 40.0 * static_cast<double>(spins));
}

TEST(ProfileFaults, ADiskThatFailsMidRunIsToldOnceAndLosesNothingAcknowledged)
{
    struct Case {
        const char* name;
        int error;
        Persistence persistence;
    };
    for (Case c : {Case{"the disk is full from now on", SQLITE_FULL, Persistence::FromThenOn},
                   Case{"one write fails with an I/O error", SQLITE_IOERR_WRITE, Persistence::Once}}) {
        FaultyVfs vfs;
        GameHarness game(onLevel(1, 21));
        ASSERT_TRUE(game.waitForGameScreen()) << c.name;
        ASSERT_TRUE(game.holdIntoAutoSpin()) << c.name;
        ASSERT_TRUE(spinUntil(game, 2)) << c.name;
        ASSERT_FALSE(game.profile().hasUnsavedChanges()) << c.name;
        const Balances acknowledged = balancesOf(game.user());

        vfs.failNth(Operation::Write, 1, c.error, c.persistence);
        ASSERT_TRUE(spinUntil(game, 5)) << c.name << ": the game stopped playing";
        EXPECT_GT(vfs.injected(), 0) << c.name;
        EXPECT_EQ(game.messageBoxes(), 1) << c.name << ": the player is told once";
        EXPECT_EQ(game.logCount("Progress not saved"), 1u) << c.name;
        const Balances atEnd = balancesOf(game.user());
        const bool healed = c.persistence == Persistence::Once;
        EXPECT_EQ(game.profile().hasUnsavedChanges(), !healed) << c.name;

        // The game lets go of the file (its last try to save fails on a disk still full).
        eng::SettingsStore::setCurrent(eng::SettingsStore::createInMemory());
        vfs.disarm();
        EXPECT_EQ(integrityOf(game.profilePath()), "ok") << c.name;
        EXPECT_TRUE(balancesInFile(game.profilePath()) == (healed ? atEnd : acknowledged)) << c.name;
    }
}

TEST(ProfileFaults, AProfileRemovedMidRunIsWrittenAgainWithEverything)
{
    GameHarness game(onLevel(1, 22));
    ASSERT_TRUE(game.waitForGameScreen());
    ASSERT_TRUE(game.holdIntoAutoSpin());
    ASSERT_TRUE(spinUntil(game, 2));
    std::filesystem::remove(game.profilePath());
    ASSERT_TRUE(spinUntil(game, 4));
    EXPECT_FALSE(game.profile().hasUnsavedChanges());
    expectHealthy(game);
    const Balances atEnd = balancesOf(game.user());
    eng::SettingsStore::setCurrent(eng::SettingsStore::createInMemory());
    EXPECT_TRUE(balancesInFile(game.profilePath()) == atEnd);
}

TEST(ProfileFaults, AProfileThatCannotBeWrittenIsRefusedAtTheStartWithTheReason)
{
    TempDir dir;
    const std::string path = dir.file("profile.db");
    ASSERT_TRUE(eng::SettingsStore::openFile(path));
    FaultyVfs vfs;
    vfs.setReadOnlyFiles(true);
    SessionSettings settings;
    settings.assetDir = SLOTS_ASSET_DIR;
    settings.profilePath = path;
    std::string error;
    EXPECT_FALSE(GameSession::start(std::move(settings), error));
    EXPECT_NE(error.find("read-only"), std::string::npos) << error;
}

} // namespace
} // namespace e2e
