// Damage on pages the loader never reads: the open's integrity check finds it before the
// game starts on the file, and the file is set aside exactly as it was found (its own logs
// with it, nothing new beside it); damage a write runs into later is set aside the same way
// and everything the game holds goes into a fresh file.
#include "engine/store/SettingsStore.h"

#include "StoreFiles.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

using eng::DamagedFile;
using eng::SettingsStore;
using namespace storefiles;
namespace fs = std::filesystem;

constexpr int kKeys = 40;
constexpr int kSpins = 80;
constexpr int kKeptSpins = 5;

// A profile as a game leaves it: values, a journal whose trimmed records left free pages,
// closed cleanly (the log folded in and gone).
void writeGrownProfile(const std::string& path)
{
    auto store = SettingsStore::openFile(path);
    ASSERT_TRUE(store);
    for (int key = 0; key < kKeys; ++key) store->setInt("key" + std::to_string(key), key);
    for (int spin = 0; spin < kSpins; ++spin) {
        const long long id = store->appendRecord("spin", std::string(1500, 'a' + spin % 26));
        store->updateRecord(id, "spin " + std::to_string(spin) + std::string(1500, '.'), true);
    }
    store->trimRecords("spin", kKeptSpins);
}

long rootPageOf(const std::string& path, const std::string& name)
{
    return std::stol(queryText(path, "SELECT rootpage FROM sqlite_schema WHERE name = '" + name + "';"));
}

// The first trunk page of the file's free list (from its header).
long freelistTrunkOf(const std::string& path)
{
    return headerNumber(contentsOf(path), 32, 4);
}

void expectFreshProfile(SettingsStore& store)
{
    EXPECT_FALSE(store.has("key1"));
    EXPECT_TRUE(store.latestRecords("spin", 1).empty());
}

TEST(StoreDamage, DamageTheLoaderNeverReadsIsFoundAtOpenAndTheFileKeptAsFound)
{
    struct Case {
        const char* name;
        long (*page)(const std::string& path);
        char fill;
    };
    const Case cases[] = {
        {"the settings index page zeroed",
         [](const std::string& p) { return rootPageOf(p, "sqlite_autoindex_settings_1"); }, '\0'},
        {"the sequence table's page zeroed", [](const std::string& p) { return rootPageOf(p, "sqlite_sequence"); }, '\0'},
        {"a free-list page overwritten", freelistTrunkOf, '\xab'},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir.file("profile.db");
        writeGrownProfile(path);
        const long page = c.page(path);
        ASSERT_GT(page, 1) << c.name;
        overwritePage(path, page, c.fill);
        const std::string damaged = contentsOf(path);

        std::string whyNot;
        auto store = SettingsStore::openFile(path, whyNot);
        ASSERT_TRUE(store) << c.name << ": " << whyNot;
        ASSERT_EQ(store->damagedFiles().size(), 1u) << c.name;
        const DamagedFile& found = store->damagedFiles()[0];
        EXPECT_TRUE(found.atOpen) << c.name;
        EXPECT_EQ(found.path, path) << c.name;
        EXPECT_TRUE(contentsOf(found.keptAs) == damaged) << c.name << ": the copy set aside is the file as it was found";
        EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"profile.db", fs::path(found.keptAs).filename().string(),
                                                                "profile.db-wal", "profile.db-shm"}))
            << c.name << ": nothing was made beside the damaged file";
        expectFreshProfile(*store);
        store->setInt("lv", 2);
        store.reset();
        EXPECT_EQ(SettingsStore::openFile(path)->getInt("lv"), 2) << c.name << ": the fresh profile keeps what it is given";
    }
}

TEST(StoreDamage, ACutFileAndItsOwnLogsAreSetAsideUntouched)
{
    TempDir dir;
    const std::string path = dir.file("profile.db");
    writeGrownProfile(path);
    // A game killed mid-run leaves its log and index beside the file; the card then cuts
    // the file short.
    {
        auto store = SettingsStore::openFile(path);
        store->setInt("lv", 9);
        for (const char* suffix : {"", "-wal", "-shm"}) fs::copy_file(path + suffix, dir.file("killed.db") + suffix);
    }
    const std::string cut = dir.file("killed.db");
    fs::resize_file(cut, fs::file_size(cut) / 3 + 100);
    const std::string bytes[] = {contentsOf(cut), contentsOf(cut + "-wal"), contentsOf(cut + "-shm")};

    auto store = SettingsStore::openFile(cut);
    ASSERT_TRUE(store);
    ASSERT_EQ(store->damagedFiles().size(), 1u);
    const std::string keptAs = store->damagedFiles()[0].keptAs;
    EXPECT_TRUE(contentsOf(keptAs) == bytes[0]);
    EXPECT_TRUE(contentsOf(keptAs + "-wal") == bytes[1]) << "the log was neither read into the file nor changed";
    EXPECT_TRUE(contentsOf(keptAs + "-shm") == bytes[2]) << "the log's index was not rebuilt";
    expectFreshProfile(*store);
}

TEST(StoreDamage, ACutFileWithoutLogsGetsNoneWhenItIsSetAside)
{
    for (const size_t length : {size_t{100}, size_t{5000}}) {
        TempDir dir;
        const std::string path = dir.file("profile.db");
        writeGrownProfile(path);
        fs::resize_file(path, length);
        const std::string cut = contentsOf(path);
        auto store = SettingsStore::openFile(path);
        ASSERT_TRUE(store) << length;
        ASSERT_EQ(store->damagedFiles().size(), 1u) << length;
        const std::string keptAs = store->damagedFiles()[0].keptAs;
        EXPECT_TRUE(contentsOf(keptAs) == cut) << length;
        EXPECT_FALSE(fs::exists(keptAs + "-wal")) << length;
        EXPECT_FALSE(fs::exists(keptAs + "-shm")) << length;
    }
}

TEST(StoreDamage, DamageAWriteRunsIntoIsSetAsideAndTheGameKeepsEverything)
{
    TempDir dir;
    const std::string path = dir.file("profile.db");
    writeGrownProfile(path);
    auto store = SettingsStore::openFile(path);
    ASSERT_TRUE(store);
    std::vector<DamagedFile> told;
    store->setDamageHandler([&](const DamagedFile& file) { told.push_back(file); });
    std::vector<std::string> failures;
    store->setWriteFailureHandler([&](const std::string& reason) { failures.push_back(reason); });
    // The card fails under the running game, on the page every change of a value needs.
    overwritePage(path, rootPageOf(path, "sqlite_autoindex_settings_1"), '\0');
    const std::string damaged = contentsOf(path);

    store->setInt("key3", 333);
    EXPECT_FALSE(store->hasUnsavedChanges());
    EXPECT_TRUE(failures.empty()) << failures.front();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_FALSE(told[0].atOpen);
    EXPECT_TRUE(contentsOf(told[0].keptAs) == damaged) << "nothing was folded into the damaged file";
    EXPECT_TRUE(fs::exists(told[0].keptAs + "-wal")) << "its log went with it";
    store->setInt("key4", 444);
    store.reset();

    auto reopened = SettingsStore::openFile(path);
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(reopened->damagedFiles().empty());
    EXPECT_EQ(reopened->getInt("key1"), 1);
    EXPECT_EQ(reopened->getInt("key3"), 333);
    EXPECT_EQ(reopened->getInt("key4"), 444);
    EXPECT_EQ(reopened->latestRecords("spin", kSpins).size(), static_cast<size_t>(kKeptSpins));
}

} // namespace
