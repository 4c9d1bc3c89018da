// What the store does with the file it is given: damaged files are set aside whole under
// names of their own, other applications' databases are refused untouched (one with a
// profile's table but not the game's keys among them), profiles from before the mark open
// and get it, and rows it cannot read are skipped.
#include "engine/base/Clock.h"
#include "engine/store/SettingsStore.h"

#include "StoreFiles.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <set>

namespace {

using eng::SettingsStore;
using namespace storefiles;
namespace fs = std::filesystem;

constexpr int kProfileMark = 0x534F5256;
// Keys the game names as its own, as it does when it opens its profile.
const std::vector<std::string> kSignature = {"isFirstGame", "originCapital", "winCaptital"};
const char* const kOldProfileRows =
    "INSERT INTO settings VALUES('isFirstGame', 1), ('originCapital', 200000.0), ('winCaptital', 0.0), ('coin', 1234.0);";

int applicationIdOf(const std::string& path)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA application_id;", -1, &select, nullptr);
    const int id = sqlite3_step(select) == SQLITE_ROW ? sqlite3_column_int(select, 0) : -1;
    sqlite3_finalize(select);
    sqlite3_close(db);
    return id;
}

class PinnedClock : public ::testing::Test {
protected:
    void SetUp() override { eng::Clock::setNow(1800000000); } // 2027-01-15 08:00:00 UTC
    void TearDown() override { eng::Clock::clear(); }
};

using StoreFile = PinnedClock;

TEST_F(StoreFile, EveryDamagedFileIsKeptWithItsLogsUnderANameOfItsOwn)
{
    TempDir dir;
    const std::string path = dir.file("profile.db");
    const std::string kept = path + ".corrupt-20270115-080000";
    for (const std::string copy : {"first", "second"}) {
        write(path, std::string(4096, copy[0]));
        write(path + "-wal", copy + " log");
        write(path + "-shm", copy + " index");
        std::string whyNot;
        ASSERT_TRUE(SettingsStore::openFile(path, whyNot)) << whyNot;
    }
    // Both in the same second, and neither lost or changed a byte of itself or its logs.
    const std::string second = kept + "-2";
    EXPECT_TRUE(contentsOf(kept) == std::string(4096, 'f'));
    EXPECT_TRUE(contentsOf(kept + "-wal") == "first log");
    EXPECT_TRUE(contentsOf(kept + "-shm") == "first index");
    EXPECT_TRUE(contentsOf(second) == std::string(4096, 's'));
    EXPECT_TRUE(contentsOf(second + "-wal") == "second log");
    EXPECT_TRUE(contentsOf(second + "-shm") == "second index");
    // The fresh profile in their place works.
    auto store = SettingsStore::openFile(path);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->has("coin"));
}

TEST_F(StoreFile, ADamagedFileThatCannotBeSetAsideIsRefusedAndKeptWhole)
{
    // A name so long that the kept copy's name (or its log's) is one the system refuses.
    struct Case {
        size_t nameLength;
        const char* refusedName;
    };
    for (Case c : {Case{240, "the file's"}, Case{230, "its log's"}}) {
        TempDir dir;
        const std::string path = dir.file(std::string(c.nameLength, 'p'));
        write(path, std::string(4096, 'x'));
        write(path + "-wal", "log");
        std::string whyNot;
        EXPECT_FALSE(SettingsStore::openFile(path, whyNot)) << c.refusedName;
        EXPECT_NE(whyNot.find("cannot be set aside"), std::string::npos) << whyNot;
        EXPECT_TRUE(contentsOf(path) == std::string(4096, 'x')) << c.refusedName;
        EXPECT_TRUE(contentsOf(path + "-wal") == "log") << c.refusedName;
        for (const std::string& name : namesIn(dir.path()))
            EXPECT_EQ(name.find(".corrupt"), std::string::npos) << "nothing is left half moved: " << name;
    }
}

TEST_F(StoreFile, AnotherApplicationsDatabaseIsRefusedUntouched)
{
    const char* const foreign[] = {
        "PRAGMA application_id = 1234; CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value);",
        "CREATE TABLE contacts(name TEXT, phone TEXT); INSERT INTO contacts VALUES('Ann', '555');",
        "CREATE TABLE settings(name TEXT, colour TEXT); INSERT INTO settings VALUES('theme', 'dark');",
        "CREATE TABLE settings(key TEXT, value); INSERT INTO settings VALUES('theme', 'dark');",
        "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value); CREATE TABLE notes(text);",
        "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value); CREATE VIEW everything AS SELECT * FROM settings;",
        // A profile's one table, but none of the game's keys in it: another program's settings.
        "CREATE TABLE settings(key TEXT PRIMARY KEY, value); INSERT INTO settings VALUES('theme', 'dark');",
        "CREATE TABLE settings(key TEXT PRIMARY KEY, value); INSERT INTO settings VALUES('coin', 5), ('isFirstGame', 1);",
        "CREATE TABLE settings(key TEXT PRIMARY KEY, value);",
    };
    for (const char* sql : foreign) {
        TempDir dir;
        const std::string path = dir.file("profile.db");
        runSql(path, sql);
        const std::string before = contentsOf(path);
        std::string whyNot;
        EXPECT_FALSE(SettingsStore::openFile(path, kSignature, whyNot)) << sql;
        EXPECT_NE(whyNot.find("another application's database"), std::string::npos) << whyNot;
        EXPECT_TRUE(contentsOf(path) == before) << sql;
        EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"profile.db"}) << sql;
    }
}

TEST_F(StoreFile, AProfileFromBeforeTheMarkOpensAndIsMarked)
{
    const std::string older[] = {
        // Before the journal existed.
        std::string("CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value);") + kOldProfileRows,
        std::string("CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value);") + kOldProfileRows +
            "CREATE TABLE journal(id INTEGER PRIMARY KEY AUTOINCREMENT, kind TEXT NOT NULL,"
            " settled INTEGER NOT NULL DEFAULT 0, body TEXT NOT NULL); INSERT INTO journal(kind, body) VALUES('spin', 'owed');",
    };
    for (const std::string& sql : older) {
        TempDir dir;
        const std::string path = dir.file("profile.db");
        runSql(path, sql);
        ASSERT_EQ(applicationIdOf(path), 0);
        const std::string before = contentsOf(path);
        std::string whyNot;
        EXPECT_FALSE(SettingsStore::openFile(path, whyNot)) << "without the game's keys named, no unmarked file is taken";
        EXPECT_TRUE(contentsOf(path) == before);
        {
            auto store = SettingsStore::openFile(path, kSignature, whyNot);
            ASSERT_TRUE(store) << whyNot;
            EXPECT_EQ(store->getFloat("coin"), 1234.0f);
            store->appendRecord("spin", "next");
        }
        EXPECT_EQ(applicationIdOf(path), kProfileMark);
        auto reopened = SettingsStore::openFile(path);
        ASSERT_TRUE(reopened);
        EXPECT_EQ(reopened->getFloat("coin"), 1234.0f);
        EXPECT_EQ(reopened->latestRecords("spin", 1).at(0).body, "next");
    }
}

TEST_F(StoreFile, RowsTheStoreCannotReadAreSkippedAndTheRestLoads)
{
    TempDir dir;
    const std::string path = dir.file("profile.db");
    // A settings table whose key may be NULL, as a damaged or older file may have.
    runSql(path, std::string("CREATE TABLE settings(key TEXT PRIMARY KEY, value);") + kOldProfileRows +
                     "INSERT INTO settings VALUES(NULL, 5), ('gem', 250.0), ('picture', x'00ff'), (7, 'seven');");
    std::string whyNot;
    auto store = SettingsStore::openFile(path, kSignature, whyNot);
    ASSERT_TRUE(store) << whyNot;
    EXPECT_EQ(store->getFloat("gem"), 250.0f);
    EXPECT_FALSE(store->has("picture"));
    EXPECT_EQ(store->getString("7"), "seven");
    store->setInt("lv", 3);
    store.reset();
    EXPECT_EQ(SettingsStore::openFile(path)->getInt("lv"), 3);
}

} // namespace
