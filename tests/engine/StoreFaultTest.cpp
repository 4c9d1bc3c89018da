// The store on a failing disk: every write, sync and open of a run of changes is made to
// fail in turn (once, or from then on), and the file must always come back holding every
// change the store acknowledged, as one consistent moment. Also: a file that refuses writes
// is refused at open, and a file removed while the store has it open is written again.
#include "engine/store/SettingsStore.h"

#include "FaultyVfs.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <vector>

namespace {

using eng::SettingsStore;
using Operation = FaultyVfs::Operation;
using Persistence = FaultyVfs::Persistence;

// What a test can see of a store: the keys the run uses and the journal.
struct View {
    // A key the store lacks gets no entry, so a key never set and one set to an empty string, as
    // the session does with extra_bonus, make different views.
    std::map<std::string, std::string> values;
    std::vector<std::string> records; // "id kind settled body", oldest first

    // Memberwise, so a record's id, its settled flag and the order of records count as much as the
    // values.
    bool operator==(const View&) const = default;
};

// Covers every key kSession sets. A step that writes another key needs it added here, or its loss
// would go unnoticed.
const char* const kKeys[] = {"coin", "winCaptital", "lv", "exp", "extra_bonus"};

// Reads through the store's public calls only, so a running store and a reopened file can be
// compared with ==. The limit of 100 is far above the three spin records a run can hold: one from
// the starting profile and two from the session.
View viewOf(const SettingsStore& store)
{
    View view;
    for (const char* key : kKeys) {
        if (store.has(key)) view.values[key] = store.getString(key);
    }
    std::vector<eng::StoredRecord> records = store.latestRecords("spin", 100);
    // latestRecords gives the newest first, so walking it backwards lists the oldest first.
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        view.records.push_back(std::to_string(it->id) + " " + it->kind + " " + (it->settled ? "1 " : "0 ") + it->body);
    return view;
}

// The changes of a short session: single values, transactions, the journal, checkpoints.
const std::vector<std::function<void(SettingsStore&)>> kSession = {
    [](SettingsStore& s) { s.setFloat("coin", 1000.0f); },
    [](SettingsStore& s) {
        // Both changes must land together. Views are taken only between steps, so a file with coin
        // at 900 but no "staked 100" record matches none of them and counts as torn.
        SettingsStore::Transaction stake(s);
        s.setFloat("coin", 900.0f);
        s.appendRecord("spin", "staked 100");
    },
    [](SettingsStore& s) { s.checkpoint(); },
    [](SettingsStore& s) {
        // The newest spin is the stake from two steps back, so the payout settles that record in
        // the same group that raises coin to 1400.
        SettingsStore::Transaction payout(s);
        s.setFloat("coin", 1400.0f);
        s.setFloat("winCaptital", 500.0f);
        s.updateRecord(s.latestRecords("spin", 1).at(0).id, "paid 500", true);
    },
    [](SettingsStore& s) { s.setInt("lv", 2); },
    [](SettingsStore& s) {
        // lv is already 2 here, so a file showing lv 3 without exp 30 gives away a half-landed
        // group.
        SettingsStore::Transaction level(s);
        s.setInt("lv", 3);
        s.setFloat("exp", 30.0f);
    },
    [](SettingsStore& s) { s.appendRecord("spin", "staked 200"); },
    [](SettingsStore& s) { s.trimRecords("spin", 1); },
    [](SettingsStore& s) { s.checkpoint(); },
    [](SettingsStore& s) { s.setString("extra_bonus", ""); },
    [](SettingsStore& s) { s.flush(); },
};

struct SessionOutcome {
    bool opened = false;
    int failuresTold = 0;
    std::vector<View> views;  ///< after the open, then after every step
    // Stays 0 when no step is acknowledged, which makes the state right after the open the least
    // the file must hold.
    size_t lastAcknowledged = 0; ///< index into views of the last moment nothing was unsaved
};

// The store closes before this returns, so a fault armed by the caller is still active during the
// close. The store is declared after outcome, so it is destroyed first and its handler never
// refers to a dead object.
SessionOutcome playSession(const std::string& path)
{
    SessionOutcome outcome;
    std::unique_ptr<SettingsStore> store = SettingsStore::openFile(path);
    if (!store) return outcome;
    outcome.opened = true;
    // Set only after the open, so a failure during the open shows as opened == false and is not
    // counted here.
    store->setWriteFailureHandler([&](const std::string&) { ++outcome.failuresTold; });
    outcome.views.push_back(viewOf(*store));
    for (const auto& step : kSession) {
        step(*store);
        outcome.views.push_back(viewOf(*store));
        // Nothing unsaved means earlier failed steps have landed too, so the index may jump over
        // several views at once.
        if (!store->hasUnsavedChanges()) outcome.lastAcknowledged = outcome.views.size() - 1;
    }
    return outcome; // closing the store tries once more to land what is unsaved
}

// The store is closed on return, so a fault armed afterwards hits only the session. The coin value
// of 50 is what a refused open is later checked against.
void writeStartingProfile(const std::string& path)
{
    auto store = SettingsStore::openFile(path);
    ASSERT_TRUE(store);
    store->setFloat("coin", 50.0f);
    store->appendRecord("spin", "from an earlier run");
}

struct FaultKind {
    const char* name;
    Operation operation;
    int error;
    Persistence persistence;
};

const FaultKind kFaults[] = {
    {"a write fails with an I/O error", Operation::Write, SQLITE_IOERR_WRITE, Persistence::Once},
    {"the disk is full from one write on", Operation::Write, SQLITE_FULL, Persistence::FromThenOn},
    {"a sync fails", Operation::Sync, SQLITE_IOERR_FSYNC, Persistence::Once},
    {"every sync fails from one on", Operation::Sync, SQLITE_IOERR_FSYNC, Persistence::FromThenOn},
    {"an open fails", Operation::Open, SQLITE_CANTOPEN, Persistence::Once},
};

// For each kind of fault, a clean run finds how many operations there are to break, then one run
// on a new profile breaks each of them. A count of 12 gives 12 runs, with nth from 1 to 12.
TEST(StoreFaults, EveryAcknowledgedChangeSurvivesEachFaultInTurn)
{
    FaultyVfs vfs;
    int faultsInjected = 0, acknowledgedLost = 0, runs = 0;
    for (const FaultKind& fault : kFaults) {
        // A clean run counts the operations the session makes; then each one fails in turn.
        int operations = 0;
        {
            TempDir dir;
            writeStartingProfile(dir.file("p.db"));
            // Over a thousand million operations away, so nothing fails and the session is only
            // counted.
            vfs.failNth(fault.operation, 1 << 30, fault.error);
            playSession(dir.file("p.db"));
            operations = vfs.seen();
            vfs.disarm();
        }
        // With a count of zero the loop below would not run and the fault would pass untested.
        ASSERT_GT(operations, 0) << fault.name;
        for (int nth = 1; nth <= operations; ++nth) {
            TempDir dir;
            const std::string path = dir.file("p.db");
            // Written before the fault is armed, so nth counts from the session's own open, as in
            // the clean run.
            writeStartingProfile(path);
            vfs.failNth(fault.operation, nth, fault.error, fault.persistence);
            const SessionOutcome outcome = playSession(path);
            faultsInjected += vfs.injected();
            vfs.disarm();
            ++runs;

            // The fault is disarmed by now, so this shows what really reached the file.
            std::unique_ptr<SettingsStore> reopened = SettingsStore::openFile(path);
            ASSERT_TRUE(reopened) << fault.name << ", operation " << nth;
            const View onDisk = viewOf(*reopened);
            if (!outcome.opened) {
                // Refused at open: the file is as the earlier run left it.
                EXPECT_EQ(onDisk.values.at("coin"), "50.000000") << fault.name << ", operation " << nth;
                // A refused open leaves no views, so the search below would wrongly report a loss.
                continue;
            }
            // The file holds one moment of the session at or after the last acknowledged one.
            bool found = false;
            // Later views are accepted because unsaved changes may still land at the close. The 11
            // steps give views 0 to 11: with lastAcknowledged at 4, views 4 to 11 pass, while a
            // file still at view 3 has lost the payout.
            for (size_t i = outcome.lastAcknowledged; i < outcome.views.size(); ++i) found = found || outcome.views[i] == onDisk;
            if (!found) ++acknowledgedLost;
            EXPECT_TRUE(found) << fault.name << ", operation " << nth << ": the file lost acknowledged changes or is torn";
            // At most one, not exactly one, since a fault may be overcome without the game being
            // told.
            EXPECT_LE(outcome.failuresTold, 1) << fault.name << ", operation " << nth;
        }
    }
    // Guards against a pass in which no fault ever fired.
    EXPECT_GT(faultsInjected, 0);
    std::cout << "disk faults: " << runs << " runs, " << faultsInjected << " faults injected, " << acknowledgedLost
              << " acknowledged changes lost\n";
}

TEST(StoreFaults, AFailedWriteIsToldOnceAndLandsWithTheNextOne)
{
    FaultyVfs vfs;
    TempDir dir;
    const std::string path = dir.file("p.db");
    auto store = SettingsStore::openFile(path);
    ASSERT_TRUE(store);
    std::vector<std::string> told;
    store->setWriteFailureHandler([&](const std::string& reason) { told.push_back(reason); });

    // Every write from the first one fails, so neither of the next two changes can land, yet only
    // one failure may be told.
    vfs.failNth(Operation::Write, 1, SQLITE_FULL, Persistence::FromThenOn);
    store->setFloat("coin", 10.0f);
    store->setFloat("gem", 3.0f);
    EXPECT_TRUE(store->hasUnsavedChanges());
    EXPECT_EQ(store->getFloat("coin"), 10.0f) << "the game plays on with what it holds";
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("full"), std::string::npos) << told[0];

    vfs.disarm();
    // This write has to carry coin and gem along with lv, since nothing sets those two again.
    store->setInt("lv", 4);
    EXPECT_FALSE(store->hasUnsavedChanges());
    EXPECT_EQ(told.size(), 1u);
    // Closed first, so the values below can come only from the file.
    store.reset();
    auto second = SettingsStore::openFile(path);
    EXPECT_EQ(second->getFloat("coin"), 10.0f);
    EXPECT_EQ(second->getFloat("gem"), 3.0f);
    EXPECT_EQ(second->getInt("lv"), 4);
}

TEST(StoreFaults, AFileThatRefusesWritesIsRefusedAtOpenUntouched)
{
    TempDir dir;
    const std::string path = dir.file("p.db");
    writeStartingProfile(path);
    std::ifstream before(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(before)), std::istreambuf_iterator<char>());

    // Created after the profile is written and its bytes are read, so only the open below meets
    // read-only files.
    FaultyVfs vfs;
    vfs.setReadOnlyFiles(true);
    std::string whyNot;
    EXPECT_FALSE(SettingsStore::openFile(path, whyNot));
    EXPECT_NE(whyNot.find("read-only"), std::string::npos) << whyNot;
    std::ifstream after(path, std::ios::binary);
    EXPECT_TRUE(bytes == std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()));
}

TEST(StoreFaults, AProfileRemovedOrRenamedWhileOpenIsWrittenAgainWhole)
{
    for (const bool renamed : {false, true}) {
        TempDir dir;
        const std::string path = dir.file("p.db");
        auto store = SettingsStore::openFile(path);
        ASSERT_TRUE(store);
        int told = 0;
        store->setWriteFailureHandler([&](const std::string&) { ++told; });
        store->setFloat("coin", 700.0f);
        const long long owed = store->appendRecord("spin", "owed");
        // On POSIX systems an open file outlives its name, so writes through the old handle could
        // still succeed without anything reaching path.
        if (renamed) std::filesystem::rename(path, dir.file("backup.db"));
        else std::filesystem::remove(path);

        // One small change must bring back the whole profile at path: coin, the unsettled record
        // and lv.
        store->setInt("lv", 5);
        EXPECT_FALSE(store->hasUnsavedChanges());
        EXPECT_EQ(told, 0);
        std::string whyNot;
        // The first store is still open, so the new file must be complete without waiting for the
        // close.
        auto reopened = SettingsStore::openForReading(path, {}, whyNot);
        ASSERT_TRUE(reopened) << whyNot;
        EXPECT_EQ(reopened->getFloat("coin"), 700.0f) << (renamed ? "renamed" : "removed");
        EXPECT_EQ(reopened->getInt("lv"), 5);
        ASSERT_EQ(reopened->openRecords().size(), 1u);
        // The id must be the same, or the id the game holds would no longer settle this record.
        EXPECT_EQ(reopened->openRecords()[0].id, owed);
        store.reset();
        if (renamed) {
            // Only the main file was renamed, so coin has to be in it without the help of a log.
            EXPECT_EQ(SettingsStore::openFile(dir.file("backup.db"))->getFloat("coin"), 700.0f) << "the renamed copy is whole";
        }
    }
}

TEST(StoreFaults, AnotherFileInTheProfilesPlaceIsNeverWrittenTo)
{
    TempDir dir;
    const std::string path = dir.file("p.db");
    auto store = SettingsStore::openFile(path);
    ASSERT_TRUE(store);
    std::string reason;
    store->setWriteFailureHandler([&](const std::string& why) { reason = why; });
    std::filesystem::remove(path);
    std::ofstream(path) << "someone else's";

    store->setFloat("coin", 1.0f);
    EXPECT_TRUE(store->hasUnsavedChanges());
    EXPECT_NE(reason.find("took the place"), std::string::npos) << reason;
    // The close tries once more to save coin, so the contents are checked only after it.
    store.reset();
    std::ifstream in(path);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "someone else's");
}

} // namespace
