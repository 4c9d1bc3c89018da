// The store's record log and its transactions, on both backends and across a kill.
#include "engine/store/SettingsStore.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using eng::SettingsStore;
using eng::StoredRecord;

// Keeps the order given, so comparing the result checks the order of records as well as their ids.
std::vector<long long> idsOf(const std::vector<StoredRecord>& records)
{
    std::vector<long long> ids;
    for (const StoredRecord& record : records) ids.push_back(record.id);
    return ids;
}

// Runs `work` in a child process that is killed with SIGKILL as soon as it reports it is done
// (or blocks in the middle of a transaction, as `work` decides).
template <class Work>
void runAndKill(Work work)
{
    // The child writes one byte when it has reached the point to be killed at, so the test needs
    // no guessed delay.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The function handed to work reports and then sleeps, so no destructor in work runs
        // before the kill: the store is not closed and an open Transaction stays open. Work must
        // call it, because the parent waits for the byte.
        work([&] {
            char done = 1;
            (void)!::write(ready[1], &done, 1);
            ::pause();
        });
        ::_exit(0);
    }
    char done = 0;
    // Blocks until the child reports, so the kill cannot come before the changes under test were
    // made.
    ASSERT_EQ(::read(ready[0], &done, 1), 1);
    ::kill(child, SIGKILL);
    // Waiting for the child's end means its file locks are gone before the caller reopens the
    // file.
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(StoreJournal, RecordsBehaveAlikeOnBothBackendsAndSurviveReopen)
{
    TempDir dir;
    const std::string path = dir.file("journal.db");
    auto disk = SettingsStore::openFile(path);
    auto memory = SettingsStore::createInMemory();
    // The same steps run on the file and in memory, so any difference between the backends fails
    // here.
    for (SettingsStore* store : {disk.get(), memory.get()}) {
        const long long a = store->appendRecord("spin", "a");
        const long long b = store->appendRecord("fight", "b");
        const long long c = store->appendRecord("spin", "c");
        EXPECT_LT(a, b);
        EXPECT_LT(b, c);
        EXPECT_TRUE(store->updateRecord(a, "a settled", true));
        // No record has this id, so the update must return false rather than create one.
        EXPECT_FALSE(store->updateRecord(c + 100, "nobody", true));

        // Open records come oldest first and from all kinds; a is left out because it was just
        // settled.
        EXPECT_EQ(idsOf(store->openRecords()), (std::vector<long long>{b, c}));
        // Newest first and of one kind only, so c comes before a and the fight record is absent. A
        // limit above the number of records gives those there are.
        const std::vector<StoredRecord> spins = store->latestRecords("spin", 5);
        ASSERT_EQ(spins.size(), 2u);
        EXPECT_EQ(spins[0].body, "c");
        EXPECT_FALSE(spins[0].settled);
        EXPECT_EQ(spins[1].body, "a settled");
        EXPECT_TRUE(spins[1].settled);
        EXPECT_EQ(store->latestRecords("spin", 1).size(), 1u);
    }
    disk.reset();
    auto reopened = SettingsStore::openFile(path);
    ASSERT_TRUE(reopened);
    const std::vector<StoredRecord> spins = reopened->latestRecords("spin", 5);
    ASSERT_EQ(spins.size(), 2u);
    EXPECT_EQ(spins[1].body, "a settled");
    EXPECT_EQ(reopened->openRecords().size(), 2u);
    // Numbering must go on after a reopen; starting again would give a new record an id already in
    // use.
    EXPECT_GT(reopened->appendRecord("spin", "d"), spins[0].id);
}

TEST(StoreJournal, TrimKeepsTheNewestAndEveryUnsettledRecord)
{
    TempDir dir;
    auto disk = SettingsStore::openFile(dir.file("trim.db"));
    auto memory = SettingsStore::createInMemory();
    for (SettingsStore* store : {disk.get(), memory.get()}) {
        // The oldest spin and never settled, so a trim that went by age alone would drop it first.
        const long long open = store->appendRecord("spin", "still owed");
        for (int i = 0; i < 6; ++i) store->updateRecord(store->appendRecord("spin", std::to_string(i)), "paid", true);
        const long long other = store->appendRecord("dig", "other kind");
        store->updateRecord(other, "done", true);
        // Of the settled spins 0 to 5 this keeps 3, 4 and 5. The unsettled one stays on top of the
        // three, which makes four.
        store->trimRecords("spin", 3);
        const std::vector<StoredRecord> spins = store->latestRecords("spin", 100);
        ASSERT_EQ(spins.size(), 4u) << "three newest plus the unsettled one";
        // The last in newest-first order is the oldest, so the unsettled record outlived newer
        // settled ones.
        EXPECT_EQ(spins.back().id, open);
        EXPECT_EQ(store->latestRecords("dig", 10).size(), 1u);
    }
}

TEST(StoreJournal, AKillInsideATransactionLandsNothingOfIt)
{
    TempDir dir;
    const std::string path = dir.file("atomic.db");
    // The store is opened inside the child because an SQLite connection must not be carried across
    // a fork.
    runAndKill([&](auto killMe) {
        auto store = SettingsStore::openFile(path);
        // Made outside any group, so it lands by itself and is the value the file must return to.
        store->setFloat("coin", 100.0f);
        {
            SettingsStore::Transaction outer(*store);
            store->setFloat("coin", 50.0f);
            {
                // Closing this inner group must not commit, or the stake record would survive
                // without the outer group being finished.
                SettingsStore::Transaction inner(*store);
                store->appendRecord("spin", "staked 50");
            }
            killMe(); // the inner group closed, the outer one did not
        }
    });
    auto store = SettingsStore::openFile(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getFloat("coin"), 100.0f);
    EXPECT_TRUE(store->latestRecords("spin", 5).empty());
}

TEST(StoreJournal, AClosedTransactionSurvivesAKill)
{
    TempDir dir;
    const std::string path = dir.file("committed.db");
    runAndKill([&](auto killMe) {
        auto store = SettingsStore::openFile(path);
        {
            // The group ends with this block while the store stays open, so its changes must be in
            // the file by then and not wait for the close.
            SettingsStore::Transaction group(*store);
            store->setFloat("coin", 50.0f);
            store->appendRecord("spin", "staked 50");
        }
        killMe();
    });
    auto store = SettingsStore::openFile(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getFloat("coin"), 50.0f);
    EXPECT_EQ(store->latestRecords("spin", 5).size(), 1u);
}

TEST(StoreJournal, AnUnreadableRecordIsSkippedAndItsIdNeverReused)
{
    TempDir dir;
    const std::string path = dir.file("damaged.db");
    long long good = 0;
    {
        auto store = SettingsStore::openFile(path);
        good = store->appendRecord("spin", "fine");
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Written past the store, with a blob where text belongs; SQLite keeps a blob as it is even in
    // a TEXT column. The row is unsettled, so it would show up in openRecords if it were not
    // skipped.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO journal(kind, settled, body) VALUES('spin', 0, x'00ff');", nullptr, nullptr, nullptr), SQLITE_OK);
    const long long damaged = sqlite3_last_insert_rowid(db);
    sqlite3_close(db);

    auto store = SettingsStore::openFile(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(idsOf(store->openRecords()), (std::vector<long long>{good}));
    // Counting on from the highest id that loaded would collide with the skipped row. If good is 1
    // and the damaged row 2, the next id must be at least 3.
    EXPECT_GT(store->appendRecord("spin", "next"), damaged);
}

} // namespace
