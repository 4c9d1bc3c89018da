// One game per profile file, with real processes: a second player started on a profile a
// game is playing on is refused with the reason and status 1 and changes nothing, while the
// first plays on and keeps its whole session; a game killed mid-run leaves the profile free
// for the next start.
#include "BackgroundPlayer.h"
#include "CommandRun.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cmath>
#include <regex>
#include <string>

namespace e2e {
namespace {

// `paced`: frames at the game's own rate in wall time, so that the game is surely still
// playing seconds after its first spin line (a --fast run may finish its spins first).
std::string playerOn(const TempDir& dir, const std::string& more, bool paced = false)
{
    return std::string("--headless ") + (paced ? "" : "--fast ") + "--autoplay --level 2 --assets " +
           std::string(SLOTS_ASSET_DIR) + " --profile " + dir.file("profile.db") + " " + more;
}

// A number the file holds, read with SQLite itself once no game has it.
double fileNumber(const std::string& path, const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    double number = -1.0;
    if (sqlite3_prepare_v2(db, sql, -1, &select, nullptr) == SQLITE_OK && sqlite3_step(select) == SQLITE_ROW)
        number = sqlite3_column_double(select, 0);
    sqlite3_finalize(select);
    sqlite3_close(db);
    return number;
}

// The whole coins of the run's summary line, -1 without one.
long long summaryCoins(const std::string& output)
{
    std::smatch found;
    return std::regex_search(output, found, std::regex("summary: \\d+ spins, level \\d+, coins (\\d+)")) ? std::stoll(found[1])
                                                                                                          : -1;
}

TEST(ProfileLock, ASecondGameOnAProfileInPlayIsRefusedAndTheFirstKeepsItsSession)
{
    TempDir dir;
    BackgroundPlayer first(playerOn(dir, "--seed 7 --spins 2 --seconds 900", true));
    ASSERT_TRUE(first.started());
    ASSERT_TRUE(first.readUntil("spin 1:")) << first.output();

    const CommandRun second = runCommand(std::string(SLOTS_PLAYER) + " " + playerOn(dir, "--seed 8 --spins 3 --seconds 900"));
    EXPECT_EQ(second.status, 1) << second.output;
    EXPECT_NE(second.output.find("another game is playing on this profile"), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("spin 1:"), std::string::npos) << "the second game played";

    ASSERT_EQ(first.finish(), 0) << first.output();
    EXPECT_NE(first.output().find("summary: 2 spins"), std::string::npos) << first.output();
    const std::string profile = dir.file("profile.db");
    EXPECT_EQ(fileNumber(profile, "SELECT count(*) FROM journal WHERE kind = 'spin';"), 2.0) << "every spin of the first game";
    // Whole coins as the summary shows them, a millionth short of one counting as it.
    EXPECT_EQ(static_cast<long long>(std::floor(fileNumber(profile, "SELECT value FROM settings WHERE key = 'coin';") + 1e-6)),
              summaryCoins(first.output()))
        << "the first game's balance";
}

TEST(ProfileLock, AGameKilledMidRunLeavesItsProfileFreeForTheNextStart)
{
    TempDir dir;
    {
        BackgroundPlayer killed(playerOn(dir, "--seed 7 --seconds 900"));
        ASSERT_TRUE(killed.readUntil("spin 2:")) << killed.output();
        killed.kill();
    }
    const CommandRun next = runCommand(std::string(SLOTS_PLAYER) + " " + playerOn(dir, "--seed 9 --spins 2 --seconds 900"));
    EXPECT_EQ(next.status, 0) << next.output;
    EXPECT_NE(next.output.find("summary: 2 spins"), std::string::npos) << next.output;
}

} // namespace
} // namespace e2e
