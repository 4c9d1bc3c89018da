// --history only reads: on a profile closed cleanly, on one a killed game left with its log,
// on one a game is playing on, and on a read-only file in a read-only folder, it prints the
// spins and leaves every byte and every name in the folder as they were; a damaged profile
// is reported and left in its place.
#include "BackgroundPlayer.h"
#include "CommandRun.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace e2e {
namespace {

namespace fs = std::filesystem;

std::string playerOn(const TempDir& dir, const std::string& more)
{
    return "--headless --fast --autoplay --level 2 --assets " + std::string(SLOTS_ASSET_DIR) + " --profile " +
           dir.file("profile.db") + " " + more;
}

CommandRun play(const TempDir& dir, const std::string& more)
{
    return runCommand(std::string(SLOTS_PLAYER) + " " + playerOn(dir, more));
}

// Every file of the folder with its bytes.
std::map<std::string, std::string> folderContents(const std::string& folder)
{
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes(std::istreambuf_iterator<char>(in), {});
        contents[entry.path().filename().string()] = std::move(bytes);
    }
    return contents;
}

CommandRun history(const TempDir& dir, const std::string& prefix = "")
{
    return runCommand(prefix + std::string(SLOTS_PLAYER) + " --history 50 --profile " + dir.file("profile.db"));
}

int spinsIn(const std::string& output)
{
    int spins = 0;
    for (size_t at = output.find("\nspin "); at != std::string::npos; at = output.find("\nspin ", at + 1)) ++spins;
    return spins;
}

TEST(HistoryReadOnly, AClosedAndAKilledProfileAreReadWithoutAByteOrAFileChanging)
{
    for (const bool killed : {false, true}) {
        TempDir dir;
        if (killed) {
            BackgroundPlayer game(playerOn(dir, "--seed 7 --seconds 900"));
            ASSERT_TRUE(game.readUntil("spin 3:")) << game.output();
            game.kill();
            ASSERT_TRUE(fs::exists(dir.file("profile.db-wal"))) << "a killed game leaves its log";
        } else {
            const CommandRun played = play(dir, "--seed 7 --spins 3 --seconds 900");
            ASSERT_EQ(played.status, 0) << played.output;
        }
        const std::map<std::string, std::string> before = folderContents(dir.path());
        const CommandRun report = history(dir);
        EXPECT_EQ(report.status, 0) << report.output;
        EXPECT_GE(spinsIn(report.output), 3) << report.output;
        EXPECT_TRUE(folderContents(dir.path()) == before) << (killed ? "killed" : "closed") << ": the report changed the folder";
    }
}

TEST(HistoryReadOnly, AProfileAGameIsPlayingOnIsRead)
{
    TempDir dir;
    BackgroundPlayer game(playerOn(dir, "--seed 7 --spins 8 --seconds 900"));
    ASSERT_TRUE(game.readUntil("spin 2:")) << game.output();
    const CommandRun report = history(dir);
    EXPECT_EQ(report.status, 0) << report.output;
    EXPECT_GE(spinsIn(report.output), 2) << report.output;
    EXPECT_EQ(game.finish(), 0) << game.output();
}

TEST(HistoryReadOnly, AReadOnlyProfileInAReadOnlyFolderIsRead)
{
    TempDir dir;
    const CommandRun played = play(dir, "--seed 7 --spins 2 --seconds 900");
    ASSERT_EQ(played.status, 0) << played.output;
    ASSERT_EQ(::chmod(dir.file("profile.db").c_str(), 0444), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    const std::map<std::string, std::string> before = folderContents(dir.path());
    // Modes do not stop root: the report runs as an ordinary user then.
    const CommandRun report = history(dir, ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "");
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(report.status, 0) << report.output;
    EXPECT_GE(spinsIn(report.output), 2) << report.output;
    EXPECT_TRUE(folderContents(dir.path()) == before);
}

TEST(HistoryReadOnly, ADamagedProfileIsReportedAndLeftInItsPlace)
{
    TempDir dir;
    const CommandRun played = play(dir, "--seed 7 --spins 2 --seconds 900");
    ASSERT_EQ(played.status, 0) << played.output;
    fs::resize_file(dir.file("profile.db"), fs::file_size(dir.file("profile.db")) / 2 + 10);
    const std::map<std::string, std::string> before = folderContents(dir.path());
    const CommandRun report = history(dir);
    EXPECT_EQ(report.status, 1) << report.output;
    EXPECT_NE(report.output.find("damaged"), std::string::npos) << report.output;
    EXPECT_TRUE(folderContents(dir.path()) == before) << "nothing was set aside or made";
}

} // namespace
} // namespace e2e
