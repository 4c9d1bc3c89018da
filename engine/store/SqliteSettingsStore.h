// The SQLite backend of the settings store: a key / value table and the journal, answered
// from the in-memory copy loaded at open.
//
// Every change is cached first and marked unsaved; outside a transaction it is committed at
// once (BEGIN IMMEDIATE ... COMMIT, together with whatever an earlier failure left unsaved),
// inside one when the outermost transaction closes. A commit the disk refuses is rolled back
// and its changes stay unsaved for the next commit, so the file always holds one consistent
// moment of the profile. A commit that finds the file damaged sets it aside, as the open
// does, and writes everything the game holds into a fresh file. A file removed while the
// game runs is written again, whole, from the cache. Commits do not sync (write-ahead log,
// synchronous=NORMAL): a killed process loses nothing. The log is folded into the file, which
// makes the commits survive a power loss as well, by a thread of its own once it has grown
// (WalCheckpointer), and by checkpoint() at the background and at close.
#pragma once

#include "engine/store/LoadedProfile.h"
#include "engine/store/SqliteProfileFile.h"
#include "engine/store/WalCheckpointer.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SqliteSettingsStore final : public LoadedProfile {
public:
    /// Takes over `opened`, a profile openProfile() found Ready at `path`.
    SqliteSettingsStore(std::string path, std::vector<std::string> signatureKeys, sqlitestore::OpenedProfile opened);
    /// Commits what is unsaved, checkpoints and closes the file.
    ~SqliteSettingsStore() override;

    /// Loads the file (LoadedProfile::load). When it fails, the file is closed as it was
    /// found, its lock still held until the store is destroyed (for setting it aside).
    LoadResult loadFile(std::string& whyNot);
    /// Records a damaged file that opening this store set aside (for damagedFiles()).
    void noteSetAsideAtOpen(DamagedFile file) { reportDamagedFile(std::move(file)); }

    void flush() override;
    void checkpoint() override;
    bool hasUnsavedChanges() const override { return !unsavedKeys_.empty() || !unsavedRecords_.empty(); }

    long long appendRecord(const std::string& kind, const std::string& body) override;
    bool updateRecord(long long id, const std::string& body, bool settled) override;
    void trimRecords(const std::string& kind, int keep) override;

protected:
    void beginTransaction() override { ++transactionDepth_; }
    void commitTransaction() override;
    void put(const std::string& key, SettingValue value) override;

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

    /// Makes `opened` the store's file: its connection, its lock, its checkpoint thread.
    void attach(sqlitestore::OpenedProfile opened);
    bool prepareStatements();
    /// Closes the connection (the checkpoint thread first); `foldLog` false leaves the log
    /// as it is. The lock stays until releaseFile().
    void closeDatabase(bool foldLog);
    void releaseFile();
    /// Commits everything unsaved now unless a transaction is open.
    void commitUnlessGrouped();
    /// One commit of everything unsaved; false (reported) when the disk refused it.
    bool commitUnsaved();
    /// One attempt; false with the reason in `failure_`.
    bool commitOnce();
    bool writeUnsaved();
    bool run(const Statement& statement);
    /// The file was removed or renamed while open: a fresh one at the path gets everything.
    bool fileWasRemoved() const;
    bool writeAgainFromCache();
    /// A commit found the file damaged: it is set aside and a fresh one gets everything.
    bool replaceDamagedFile(const std::string& damage);
    static int onLogWritten(void* store, sqlite3* db, const char* database, int pages);

    std::string path_;
    std::vector<std::string> signatureKeys_;
    sqlite3* db_ = nullptr; ///< null after the file could not be made again
    sqlitestore::ProfileLock lock_;
    std::unique_ptr<sqlitestore::WalCheckpointer> checkpointer_;
    Statement begin_, commit_, rollback_, upsertValue_, upsertRecord_, deleteRecord_;
    std::set<std::string, std::less<>> unsavedKeys_;
    std::set<long long> unsavedRecords_; ///< ids whose record changed or was deleted
    int transactionDepth_ = 0;
    struct {
        std::string message;
        bool damage = false;
    } failure_; ///< why the last commitOnce() failed
};

} // namespace eng
