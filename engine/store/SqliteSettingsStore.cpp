// The SQLite backend of the settings store: one table of key / value rows and one of
// journal records, every change committed before it returns (write-ahead log, so a commit
// costs no fsync) unless a transaction groups it with others; gets are answered from the
// in-memory copy loaded at open.
#include "engine/store/MemorySettingsStore.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

#include <sqlite3.h>

#include <cstdio>
#include <ctime>

namespace eng {
namespace {

class SqliteSettingsStore final : public MemorySettingsStore {
public:
    ~SqliteSettingsStore() override
    {
        if (transactionDepth_ > 0) sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr);
        for (sqlite3_stmt* statement : {upsert_, insertRecord_, updateRecord_, deleteRecord_}) sqlite3_finalize(statement);
        sqlite3_close(db_);
    }

    enum class OpenResult { Ready, NotAStore, Unusable };

    /// Opens the database and loads every row. NotAStore: the file is there but SQLite
    /// reads it as damaged or foreign; Unusable: it cannot be opened at all (a folder, a
    /// missing parent, no permission).
    OpenResult open(const std::string& path)
    {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            return OpenResult::Unusable;
        sqlite3_busy_timeout(db_, 2000);
        const char* setup =
            "PRAGMA journal_mode=WAL;"
            "PRAGMA synchronous=NORMAL;"
            "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value);"
            "CREATE TABLE IF NOT EXISTS journal(id INTEGER PRIMARY KEY AUTOINCREMENT, kind TEXT NOT NULL,"
            " settled INTEGER NOT NULL DEFAULT 0, body TEXT NOT NULL);";
        if (sqlite3_exec(db_, setup, nullptr, nullptr, nullptr) != SQLITE_OK || !loadRows() || !loadRecords())
            return failure();
        const char* upsert =
            "INSERT INTO settings(key, value) VALUES(?1, ?2) "
            "ON CONFLICT(key) DO UPDATE SET value = excluded.value;";
        if (!prepare(upsert, upsert_) ||
            !prepare("INSERT INTO journal(kind, settled, body) VALUES(?1, 0, ?2);", insertRecord_) ||
            !prepare("UPDATE journal SET body = ?2, settled = ?3 WHERE id = ?1;", updateRecord_) ||
            !prepare("DELETE FROM journal WHERE id = ?1;", deleteRecord_))
            return failure();
        return OpenResult::Ready;
    }

    long long appendRecord(const std::string& kind, const std::string& body) override
    {
        // SQLite picks the id, so a record skipped at load (unreadable) is never reused.
        sqlite3_reset(insertRecord_);
        bindText(insertRecord_, 1, kind);
        bindText(insertRecord_, 2, body);
        const long long id = step(insertRecord_, "journal record") ? sqlite3_last_insert_rowid(db_) : nextRecordId();
        putRecord(StoredRecord{id, kind, false, body});
        return id;
    }

    bool updateRecord(long long id, const std::string& body, bool settled) override
    {
        if (!findRecord(id)) return false;
        sqlite3_reset(updateRecord_);
        sqlite3_bind_int64(updateRecord_, 1, id);
        bindText(updateRecord_, 2, body);
        sqlite3_bind_int(updateRecord_, 3, settled ? 1 : 0);
        step(updateRecord_, "journal record");
        return MemorySettingsStore::updateRecord(id, body, settled);
    }

    void trimRecords(const std::string& kind, int keep) override
    {
        for (long long id : recordsBeyond(kind, keep)) {
            sqlite3_reset(deleteRecord_);
            sqlite3_bind_int64(deleteRecord_, 1, id);
            step(deleteRecord_, "journal record");
            eraseRecord(id);
        }
    }

    void flush() override
    {
        // Sets are committed as they happen; folding the log back keeps the file compact.
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }

protected:
    void beginTransaction() override
    {
        if (transactionDepth_++ == 0 && sqlite3_exec(db_, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK)
            logMessage(LogLevel::Error, "settings: cannot begin a transaction: %s", sqlite3_errmsg(db_));
    }

    void commitTransaction() override
    {
        if (transactionDepth_ == 0 || --transactionDepth_ > 0) return;
        if (sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK)
            logMessage(LogLevel::Error, "settings: cannot commit: %s", sqlite3_errmsg(db_));
    }

    void put(const std::string& key, SettingValue value) override
    {
        sqlite3_reset(upsert_);
        sqlite3_bind_text(upsert_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (auto* i = std::get_if<long long>(&value))
            sqlite3_bind_int64(upsert_, 2, *i);
        else if (auto* d = std::get_if<double>(&value))
            sqlite3_bind_double(upsert_, 2, *d);
        else {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text(upsert_, 2, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
        if (sqlite3_step(upsert_) != SQLITE_DONE)
            logMessage(LogLevel::Error, "settings: cannot write \"%s\": %s", key.c_str(), sqlite3_errmsg(db_));
        MemorySettingsStore::put(key, std::move(value));
    }

private:
    bool prepare(const char* sql, sqlite3_stmt*& statement)
    {
        return sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) == SQLITE_OK;
    }

    static void bindText(sqlite3_stmt* statement, int index, const std::string& text)
    {
        sqlite3_bind_text(statement, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }

    bool step(sqlite3_stmt* statement, const char* what)
    {
        if (sqlite3_step(statement) == SQLITE_DONE) return true;
        logMessage(LogLevel::Error, "settings: cannot write a %s: %s", what, sqlite3_errmsg(db_));
        return false;
    }

    OpenResult failure() const
    {
        const int code = sqlite3_errcode(db_) & 0xff;
        return code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? OpenResult::NotAStore : OpenResult::Unusable;
    }

    bool loadRows()
    {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT key, value FROM settings;", -1, &select, nullptr) != SQLITE_OK)
            return false;
        int rc;
        while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
            std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
            switch (sqlite3_column_type(select, 1)) {
            case SQLITE_INTEGER: MemorySettingsStore::put(key, static_cast<long long>(sqlite3_column_int64(select, 1))); break;
            case SQLITE_FLOAT: MemorySettingsStore::put(key, sqlite3_column_double(select, 1)); break;
            case SQLITE_NULL: break;
            default: {
                const unsigned char* text = sqlite3_column_text(select, 1);
                MemorySettingsStore::put(key, std::string(text ? reinterpret_cast<const char*>(text) : ""));
            }
            }
        }
        sqlite3_finalize(select);
        return rc == SQLITE_DONE;
    }

    /// Loads the journal; a record whose kind or body is not text is left in the file,
    /// logged and skipped.
    bool loadRecords()
    {
        sqlite3_stmt* select = nullptr;
        if (!prepare("SELECT id, kind, settled, body FROM journal ORDER BY id;", select)) return false;
        int rc;
        while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
            const long long id = sqlite3_column_int64(select, 0);
            if (sqlite3_column_type(select, 1) != SQLITE_TEXT || sqlite3_column_type(select, 3) != SQLITE_TEXT) {
                logMessage(LogLevel::Error, "settings: journal record %lld cannot be read; skipped", id);
                continue;
            }
            putRecord(StoredRecord{id, reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                                   sqlite3_column_int(select, 2) != 0,
                                   reinterpret_cast<const char*>(sqlite3_column_text(select, 3))});
        }
        sqlite3_finalize(select);
        return rc == SQLITE_DONE;
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* insertRecord_ = nullptr;
    sqlite3_stmt* updateRecord_ = nullptr;
    sqlite3_stmt* deleteRecord_ = nullptr;
    int transactionDepth_ = 0;
};

/// Renames a damaged store (and its log files) out of the way, keeping it for inspection.
void moveAside(const std::string& path)
{
    std::time_t now = Clock::now();
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
    std::string target = path + ".corrupt-" + stamp;
    if (std::rename(path.c_str(), target.c_str()) == 0)
        logMessage(LogLevel::Error, "settings: \"%s\" is not a valid store; moved to \"%s\"", path.c_str(), target.c_str());
    else
        logMessage(LogLevel::Error, "settings: \"%s\" is not a valid store and cannot be moved; removing it", path.c_str());
    std::remove(path.c_str());
    std::remove((path + "-wal").c_str());
    std::remove((path + "-shm").c_str());
}

std::unique_ptr<SettingsStore> g_current;

} // namespace

std::unique_ptr<SettingsStore> SettingsStore::openFile(const std::string& path)
{
    using OpenResult = SqliteSettingsStore::OpenResult;
    auto store = std::make_unique<SqliteSettingsStore>();
    OpenResult result = store->open(path);
    if (result == OpenResult::NotAStore) {
        // Only a file SQLite itself rejects is moved aside; anything else stays untouched.
        store.reset();
        moveAside(path);
        store = std::make_unique<SqliteSettingsStore>();
        result = store->open(path);
    }
    if (result == OpenResult::Ready) return store;
    logMessage(LogLevel::Error, "settings: cannot open a store at \"%s\"", path.c_str());
    return nullptr;
}

std::unique_ptr<SettingsStore> SettingsStore::createInMemory()
{
    return std::make_unique<MemorySettingsStore>();
}

SettingsStore::Transaction::Transaction(SettingsStore& store)
    : store_(store)
{
    store_.beginTransaction();
}

SettingsStore::Transaction::~Transaction()
{
    store_.commitTransaction();
}

SettingsStore& SettingsStore::current()
{
    if (!g_current) g_current = createInMemory();
    return *g_current;
}

void SettingsStore::setCurrent(std::unique_ptr<SettingsStore> store)
{
    g_current = std::move(store);
}

} // namespace eng
