// A SQLite VFS for tests: it wraps the default one and fails the operations a test picks,
// the way a failing or full disk does. Counted from the moment a fault is armed, the Nth
// write, sync or open fails, once or from then on, with the error given (SQLITE_IOERR_WRITE,
// SQLITE_FULL, SQLITE_IOERR_FSYNC, SQLITE_CANTOPEN ...). It can also hand out database
// files read-only, as the system does for a file its user may not write.
//
// It also notes which threads sync database files (a checkpoint's last step), for tests that
// keep that work off a thread.
//
// While an instance lives it is SQLite's default VFS, so the code under test opens its files
// exactly as it always does; only one may live at a time, and every connection opened
// through it must be closed before it dies. It may be called from any thread.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

class FaultyVfs {
public:
    enum class Operation { Write, Sync, Open };
    enum class Persistence { Once, FromThenOn };

    FaultyVfs();
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    /// Fails the `nth` `operation` from now on (1: the next one) with `error`; FromThenOn
    /// fails every later one too. Replaces any fault armed before.
    void failNth(Operation operation, int nth, int error, Persistence persistence = Persistence::Once);
    /// No more faults; the counts start again.
    void disarm() { failNth(Operation::Write, 0, SQLITE_OK); }
    /// Main database files opened from now on are read-only.
    void setReadOnlyFiles(bool readOnly) { readOnly_ = readOnly; }

    /// Operations of the armed kind seen since it was armed, and the faults it injected.
    int seen() const;
    int injected() const;
    /// The thread of every sync of a main database file so far, in order.
    std::vector<std::thread::id> databaseSyncThreads() const;

    /// Called by the wrapped files: the error to return for one operation, or SQLITE_OK.
    int next(Operation operation);
    /// Called by the wrapped files for each sync of a main database file.
    void noteDatabaseSync();
    bool readOnlyFiles() const { return readOnly_; }

private:
    mutable std::mutex mutex_; ///< guards the counts, the armed fault and the threads
    sqlite3_vfs vfs_{};
    sqlite3_vfs* previous_ = nullptr;
    Operation operation_ = Operation::Write;
    int nth_ = 0;
    int error_ = SQLITE_OK;
    Persistence persistence_ = Persistence::Once;
    int seen_ = 0;
    int injected_ = 0;
    std::atomic<bool> readOnly_ = false;
    std::vector<std::thread::id> databaseSyncThreads_;
};
