// The player on a damaged profile, as a user starts it: the file is set aside untouched and
// a fresh game starts, and the player is told so (a message box on the first screen, which a
// headless run counts against its health) and the summary's health line names the profile
// and the copy kept aside.
#include "CommandRun.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <regex>
#include <string>

namespace e2e {
namespace {

namespace fs = std::filesystem;

// Reads in binary, so the damaged profile and the copy set aside can be compared byte for byte. A
// file that cannot be opened reads as an empty string.
std::string contentsOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

CommandRun play(const std::string& profile, const std::string& more)
{
    return runCommand(std::string(SLOTS_PLAYER) + " --headless --fast --autoplay --level 2 --assets " + SLOTS_ASSET_DIR +
                      " --profile " + profile + " " + more);
}

// Asks SQLite's own schema table for the root page of the automatic index behind the settings
// table's first key or unique constraint. Opened read-only, so the lookup leaves the profile as it
// was; -1 means the page could not be found.
long settingsIndexPage(const std::string& profile)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(profile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    long page = -1;
    if (sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE name = 'sqlite_autoindex_settings_1';", -1, &select,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(select) == SQLITE_ROW)
        page = sqlite3_column_int(select, 0);
    // Finalizing a null statement does nothing, so a failed prepare may come through here too. The
    // statement must go before the close, which refuses while one is open.
    sqlite3_finalize(select);
    sqlite3_close(db);
    return page;
}

TEST(DamagedProfileRun, TheDamagedFileIsKeptAsFoundAndThePlayerIsToldWhere)
{
    struct Case {
        const char* name;
        std::function<void(const std::string& profile)> damage;
    };
    const Case cases[] = {
        {"random bytes",
         [](const std::string& profile) {
             // A fixed seed writes the same 16384 bytes in every run.
             std::mt19937 random(5);
             std::string bytes(16384, '\0');
             for (char& byte : bytes) byte = static_cast<char>(random());
             std::ofstream(profile, std::ios::binary) << bytes;
         }},
        {"cut short", [](const std::string& profile) { fs::resize_file(profile, fs::file_size(profile) / 2 + 7); }},
        {"the settings index page zeroed",
         [](const std::string& profile) {
             const long page = settingsIndexPage(profile);
             // Page 1 holds the file header and the schema, so an index root is always above it;
             // this also stops the -1 of a failed lookup.
             ASSERT_GT(page, 1);
             // Opened for both reading and writing because writing alone would truncate the file,
             // and the other pages must stay intact.
             std::fstream file(profile, std::ios::binary | std::ios::in | std::ios::out);
             // Pages count from 1: with pages of 4096 bytes, page 5 starts at byte 16384.
             file.seekp((page - 1) * 4096);
             file << std::string(4096, '\0');
         }},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string profile = dir.file("profile.db");
        // A good profile must exist first, and its clean exit shows that the status 1 below comes
        // from the damage.
        ASSERT_EQ(play(profile, "--seed 7 --spins 2 --seconds 900").status, 0) << c.name;
        c.damage(profile);
        // Taken before the second run, which moves the damaged file aside and starts a new one.
        const std::string damaged = contentsOf(profile);

        const CommandRun run = play(profile, "--seed 7 --spins 2 --seconds 900");
        EXPECT_EQ(run.status, 1) << c.name << ": the player was told, and a headless run counts it\n" << run.output;
        // Group 1 is the profile and group 2 the kept copy; the middle part skips other counters
        // without leaving the line.
        const std::regex healthLine(
            "health: missing files 0, message boxes 1, [^\\n]*, damaged profile (\\S+) kept as (\\S+)\\n");
        std::smatch health;
        ASSERT_TRUE(std::regex_search(run.output, health, healthLine))
            << c.name << "\n"
            << run.output;
        EXPECT_EQ(health[1].str(), profile) << c.name;
        const std::string keptAs = health[2].str();
        EXPECT_NE(run.output.find("message box [Damaged profile]"), std::string::npos) << c.name;
        EXPECT_NE(run.output.find("kept as \"" + keptAs + "\""), std::string::npos) << c.name << ": the message names the copy";
        // Compared inside EXPECT_TRUE so that a mismatch does not print whole binary files.
        EXPECT_TRUE(contentsOf(keptAs) == damaged) << c.name;
        EXPECT_NE(run.output.find("summary: 2 spins"), std::string::npos) << c.name << ": a fresh game played";
        EXPECT_NE(run.output.find("ledger: start 200000"), std::string::npos) << c.name;
    }
}

} // namespace
} // namespace e2e
