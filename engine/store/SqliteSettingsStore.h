// The SQLite backend of the settings store: a key / value table and the journal, answered
// from the in-memory copy loaded at open.
//
// Every change is cached first and marked unsaved; outside a transaction it is committed at
// once (BEGIN IMMEDIATE ... COMMIT, together with whatever an earlier failure left unsaved),
// inside one when the outermost transaction closes. A commit the disk refuses is rolled back
// and its changes stay unsaved for the next commit, so the file always holds one consistent
// moment of the profile. A file removed while the game runs is written again, whole, from
// the cache. Commits do not sync (write-ahead log, synchronous=NORMAL): a killed process
// loses nothing, and checkpoint() makes them survive a power loss as well.
#pragma once

#include "engine/store/MemorySettingsStore.h"

#include <memory>
#include <set>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SqliteSettingsStore final : public MemorySettingsStore {
public:
    enum class LoadResult { Ready, Damaged, Failed };

    /// Takes over `db`, a connection openProfile() found Ready for `path`.
    SqliteSettingsStore(std::string path, sqlite3* db);
    /// Commits what is unsaved, checkpoints and closes the file.
    ~SqliteSettingsStore() override;

    /// Loads every readable row and record; rows it cannot read are logged and skipped.
    /// Damaged: SQLite reports damage while reading; Failed: another error, in `whyNot`.
    LoadResult load(std::string& whyNot);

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

    bool prepareStatements();
    void closeConnection();
    /// Commits everything unsaved now unless a transaction is open.
    void commitUnlessGrouped();
    /// One commit of everything unsaved; false (reported) when the disk refused it.
    bool commitUnsaved();
    bool writeUnsaved();
    bool run(const Statement& statement);
    /// The file was removed or renamed while open: a fresh one at the path gets everything.
    bool fileWasRemoved() const;
    bool writeAgainFromCache();

    std::string path_;
    sqlite3* db_ = nullptr; ///< null after a removed file could not be made again
    Statement begin_, commit_, rollback_, upsertValue_, upsertRecord_, deleteRecord_;
    std::set<std::string, std::less<>> unsavedKeys_;
    std::set<long long> unsavedRecords_; ///< ids whose record changed or was deleted
    int transactionDepth_ = 0;
};

} // namespace eng
