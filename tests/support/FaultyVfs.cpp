// The fault-injecting VFS: files opened through it forward every call to a file of the
// default VFS, except the writes, syncs and opens a test asked to fail.
#include "FaultyVfs.h"

#include <cstdlib>

namespace {

// SQLite calls plain function pointers, which cannot capture an instance, so the callbacks below
// reach the live FaultyVfs and the wrapped VFS through these two globals.
FaultyVfs* g_active = nullptr;
sqlite3_vfs* g_real = nullptr;

// A file of this VFS: the real file lives in the bytes right after it.
struct FaultyFile {
    // Must stay the first member: SQLite holds a sqlite3_file pointer to this struct, and the
    // casts back to FaultyFile rely on both having the same address.
    sqlite3_file base;
    sqlite3_file* real;
    // Taken from the open flags, so that syncs of journals and other side files are not noted as
    // database syncs.
    bool mainDatabase;
};

sqlite3_file* realOf(sqlite3_file* file)
{
    return reinterpret_cast<FaultyFile*>(file)->real;
}

const sqlite3_io_methods* realMethods(sqlite3_file* file)
{
    return realOf(file)->pMethods;
}

// The entries are positional and must follow the field order of sqlite3_io_methods. Version 3
// tells SQLite that the shared-memory and the fetch entries are present.
const sqlite3_io_methods kFaultyMethods = {
    3,
    [](sqlite3_file* f) { return realMethods(f)->xClose(realOf(f)); },
    [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
        return realMethods(f)->xRead(realOf(f), data, amount, offset);
    },
    [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        // A write picked to fail returns before the real xWrite, so nothing of it reaches the
        // file. Writes to journals and other side files count towards the Nth as well.
        const int fault = g_active->next(FaultyVfs::Operation::Write);
        return fault != SQLITE_OK ? fault : realMethods(f)->xWrite(realOf(f), data, amount, offset);
    },
    [](sqlite3_file* f, sqlite3_int64 size) { return realMethods(f)->xTruncate(realOf(f), size); },
    [](sqlite3_file* f, int flags) {
        // Noted before the fault is decided, so a sync that is made to fail still appears in the
        // list of threads.
        if (reinterpret_cast<FaultyFile*>(f)->mainDatabase) g_active->noteDatabaseSync();
        const int fault = g_active->next(FaultyVfs::Operation::Sync);
        return fault != SQLITE_OK ? fault : realMethods(f)->xSync(realOf(f), flags);
    },
    [](sqlite3_file* f, sqlite3_int64* size) { return realMethods(f)->xFileSize(realOf(f), size); },
    [](sqlite3_file* f, int lock) { return realMethods(f)->xLock(realOf(f), lock); },
    [](sqlite3_file* f, int lock) { return realMethods(f)->xUnlock(realOf(f), lock); },
    [](sqlite3_file* f, int* reserved) { return realMethods(f)->xCheckReservedLock(realOf(f), reserved); },
    [](sqlite3_file* f, int op, void* argument) { return realMethods(f)->xFileControl(realOf(f), op, argument); },
    [](sqlite3_file* f) { return realMethods(f)->xSectorSize(realOf(f)); },
    [](sqlite3_file* f) { return realMethods(f)->xDeviceCharacteristics(realOf(f)); },
    [](sqlite3_file* f, int page, int size, int extend, void volatile** mapped) {
        return realMethods(f)->xShmMap(realOf(f), page, size, extend, mapped);
    },
    [](sqlite3_file* f, int offset, int n, int flags) { return realMethods(f)->xShmLock(realOf(f), offset, n, flags); },
    [](sqlite3_file* f) { realMethods(f)->xShmBarrier(realOf(f)); },
    [](sqlite3_file* f, int deleteFlag) { return realMethods(f)->xShmUnmap(realOf(f), deleteFlag); },
    [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** mapped) {
        return realMethods(f)->xFetch(realOf(f), offset, amount, mapped);
    },
    [](sqlite3_file* f, sqlite3_int64 offset, void* mapped) { return realMethods(f)->xUnfetch(realOf(f), offset, mapped); },
};

int faultyOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* faulty = reinterpret_cast<FaultyFile*>(file);
    // SQLite calls xClose only on a file whose pMethods is set. Clearing it first means that an
    // open failed by injection, which has no real file behind it, is never closed.
    faulty->base.pMethods = nullptr;
    faulty->real = reinterpret_cast<sqlite3_file*>(faulty + 1);
    faulty->mainDatabase = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    const int fault = g_active->next(FaultyVfs::Operation::Open);
    if (fault != SQLITE_OK) return fault;
    // What the system does for a file its user may not write: it opens for reading.
    if (g_active->readOnlyFiles() && (flags & SQLITE_OPEN_MAIN_DB))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    const int rc = g_real->xOpen(g_real, name, faulty->real, flags, outFlags);
    // The real file has methods (to close it) even when its open failed.
    if (faulty->real->pMethods) faulty->base.pMethods = &kFaultyMethods;
    return rc;
}

} // namespace

FaultyVfs::FaultyVfs()
{
    if (g_active) std::abort(); // one at a time
    g_active = this;
    g_real = sqlite3_vfs_find(nullptr);
    previous_ = g_real;
    vfs_ = *g_real;
    // SQLite allocates this many bytes per file, which gives the real file its room behind the
    // wrapper. If FaultyFile takes 24 bytes and the default VFS asks for 120, each file gets 144.
    vfs_.szOsFile = static_cast<int>(sizeof(FaultyFile)) + g_real->szOsFile;
    vfs_.pNext = nullptr;
    vfs_.zName = "faulty";
    vfs_.pAppData = nullptr;
    // This and the entries below hand g_real to the wrapped functions instead of the VFS they were
    // called with, because the default VFS may rely on its own pAppData, which the copy has
    // cleared.
    vfs_.xOpen = faultyOpen;
    vfs_.xDelete = [](sqlite3_vfs*, const char* name, int syncDir) { return g_real->xDelete(g_real, name, syncDir); };
    vfs_.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* result) {
        return g_real->xAccess(g_real, name, flags, result);
    };
    vfs_.xFullPathname = [](sqlite3_vfs*, const char* name, int size, char* out) {
        return g_real->xFullPathname(g_real, name, size, out);
    };
    vfs_.xRandomness = [](sqlite3_vfs*, int size, char* out) { return g_real->xRandomness(g_real, size, out); };
    vfs_.xSleep = [](sqlite3_vfs*, int microseconds) { return g_real->xSleep(g_real, microseconds); };
    vfs_.xCurrentTime = [](sqlite3_vfs*, double* now) { return g_real->xCurrentTime(g_real, now); };
    vfs_.xGetLastError = [](sqlite3_vfs*, int size, char* out) { return g_real->xGetLastError(g_real, size, out); };
    vfs_.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* now) { return g_real->xCurrentTimeInt64(g_real, now); };
    // The 1 makes this the default VFS. SQLite may call into it from here on, so the globals and
    // every entry have to be in place before.
    sqlite3_vfs_register(&vfs_, 1);
}

FaultyVfs::~FaultyVfs()
{
    // The VFS leaves SQLite's list before its memory goes, and the earlier default is then put
    // back. g_active is cleared last because the callbacks use it without a null check.
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(previous_, 1);
    g_active = nullptr;
}

void FaultyVfs::failNth(Operation operation, int nth, int error, Persistence persistence)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    operation_ = operation;
    nth_ = nth;
    error_ = error;
    persistence_ = persistence;
    // Both counts restart with each arming, so `nth` is relative to this call. The list of sync
    // threads is not reset and keeps growing over the instance's life.
    seen_ = 0;
    injected_ = 0;
}

int FaultyVfs::seen() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
}

int FaultyVfs::injected() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return injected_;
}

std::vector<std::thread::id> FaultyVfs::databaseSyncThreads() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    // Returns a copy made under the lock, so the caller can walk it while other threads go on
    // syncing.
    return databaseSyncThreads_;
}

void FaultyVfs::noteDatabaseSync()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    databaseSyncThreads_.push_back(std::this_thread::get_id());
}

int FaultyVfs::next(Operation operation)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    // Operations of another kind are not counted, nor is anything while `nth_` is 0, the state
    // that disarm() sets.
    if (operation != operation_ || nth_ <= 0) return SQLITE_OK;
    ++seen_;
    // Armed with nth 3, the first two operations pass and the third fails. The fourth passes with
    // Once, as 4 is not 3, but fails with FromThenOn, which brings injected() to 2.
    const bool due = persistence_ == Persistence::Once ? seen_ == nth_ : seen_ >= nth_;
    if (!due) return SQLITE_OK;
    ++injected_;
    return error_;
}
