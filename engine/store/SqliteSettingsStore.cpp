// The SQLite backend of the settings store: one table of key / value rows, every set an
// upsert committed before it returns (write-ahead log, so a commit costs no fsync), gets
// answered from the in-memory copy loaded at open.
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
        sqlite3_finalize(upsert_);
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
            "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value);";
        if (sqlite3_exec(db_, setup, nullptr, nullptr, nullptr) != SQLITE_OK || !loadRows()) return failure();
        const char* upsert =
            "INSERT INTO settings(key, value) VALUES(?1, ?2) "
            "ON CONFLICT(key) DO UPDATE SET value = excluded.value;";
        if (sqlite3_prepare_v2(db_, upsert, -1, &upsert_, nullptr) != SQLITE_OK) return failure();
        return OpenResult::Ready;
    }

    void flush() override
    {
        // Sets are committed as they happen; folding the log back keeps the file compact.
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }

protected:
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

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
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
