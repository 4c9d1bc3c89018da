// Folding the log into the file costs syncs, which no frame should wait for: SQLite's
// automatic checkpoint (paid by the committing thread) is off, the store's own thread folds
// the log in once it passes the threshold, and checkpoint() (the game's background) still
// folds it on the caller's thread.
#include "engine/store/SettingsStore.h"

#include "FaultyVfs.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using eng::SettingsStore;

// Records of a page each: one commit writes a page or more to the log.
void commitPages(SettingsStore& store, int commits)
{
    for (int i = 0; i < commits; ++i) store.appendRecord("spin", std::string(3000, static_cast<char>('a' + i % 26)));
}

// Waits (a while at most) until the database file has been synced more than `count` times.
std::vector<std::thread::id> syncsPast(const FaultyVfs& vfs, size_t count)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (vfs.databaseSyncThreads().size() <= count && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::vector<std::thread::id> all = vfs.databaseSyncThreads();
    return std::vector<std::thread::id>(all.begin() + static_cast<long>(std::min(count, all.size())), all.end());
}

TEST(StoreCheckpoints, TheLogIsFoldedInByTheStoresThreadNotByTheCommits)
{
    FaultyVfs vfs;
    TempDir dir;
    const std::string path = dir.file("p.db");
    auto store = SettingsStore::openFile(path);
    ASSERT_TRUE(store);
    const size_t atOpen = vfs.databaseSyncThreads().size();

    commitPages(*store, 1500);
    // On a slow machine the thread may fold the log in more than once while the commits
    // run; each fold takes what was committed by then, so the file grows fold by fold.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::filesystem::file_size(path) <= 1000u * 3000u && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::vector<std::thread::id> folds = syncsPast(vfs, atOpen);
    ASSERT_FALSE(folds.empty()) << "the log was never folded into the file";
    for (const std::thread::id thread : folds) EXPECT_NE(thread, std::this_thread::get_id()) << "a commit folded the log in";
    EXPECT_GT(std::filesystem::file_size(path), 1000u * 3000u) << "the records reached the file";

    // The background's fold is the caller's, whatever the log holds.
    commitPages(*store, 10);
    const size_t beforeBackground = vfs.databaseSyncThreads().size();
    store->checkpoint();
    const std::vector<std::thread::id> background = vfs.databaseSyncThreads();
    ASSERT_GT(background.size(), beforeBackground);
    EXPECT_EQ(background.back(), std::this_thread::get_id());
    store.reset();
    EXPECT_EQ(SettingsStore::openFile(path)->latestRecords("spin", 2000).size(), 1510u);
}

} // namespace
