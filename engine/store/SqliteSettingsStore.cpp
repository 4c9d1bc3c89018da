// The SQLite store: loading, the commit of unsaved changes, recovery from failed writes and
// from a removed file, and openFile(), which decides what happens to the file at the path.
#include "engine/store/SqliteSettingsStore.h"

#include "engine/base/Log.h"
#include "engine/store/SqliteProfileFile.h"

#include <sqlite3.h>

#include <filesystem>

namespace eng {
namespace {

std::string text(sqlite3_stmt* statement, int column)
{
    const unsigned char* chars = sqlite3_column_text(statement, column);
    if (!chars) return {};
    return std::string(reinterpret_cast<const char*>(chars), static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

void bindText(sqlite3_stmt* statement, int index, const std::string& value)
{
    sqlite3_bind_text(statement, index, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
}

void bindValue(sqlite3_stmt* statement, int index, const SettingValue& value)
{
    if (auto* integer = std::get_if<long long>(&value)) sqlite3_bind_int64(statement, index, *integer);
    else if (auto* real = std::get_if<double>(&value)) sqlite3_bind_double(statement, index, *real);
    else bindText(statement, index, std::get<std::string>(value));
}

} // namespace

void SqliteSettingsStore::Finalizer::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

SqliteSettingsStore::SqliteSettingsStore(std::string path, sqlite3* db)
    : path_(std::move(path))
    , db_(db)
{
}

SqliteSettingsStore::~SqliteSettingsStore()
{
    // Nobody is left to tell at this point; the log still hears it.
    dropWriteFailureHandler();
    transactionDepth_ = 0;
    // A store that never finished loading has nothing of its own to write.
    if (upsertValue_ || hasUnsavedChanges()) {
        if (!commitUnsaved())
            logMessage(LogLevel::Error, "settings: closing \"%s\" with changes that could not be saved", path_.c_str());
        checkpoint();
    }
    closeConnection();
}

void SqliteSettingsStore::closeConnection()
{
    for (Statement* statement : {&begin_, &commit_, &rollback_, &upsertValue_, &upsertRecord_, &deleteRecord_})
        statement->reset();
    sqlite3_close(db_);
    db_ = nullptr;
}

bool SqliteSettingsStore::prepareStatements()
{
    struct Wanted {
        Statement& statement;
        const char* sql;
    };
    const Wanted wanted[] = {
        {begin_, "BEGIN IMMEDIATE;"},
        {commit_, "COMMIT;"},
        {rollback_, "ROLLBACK;"},
        {upsertValue_, "INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value;"},
        {upsertRecord_, "INSERT INTO journal(id, kind, settled, body) VALUES(?1, ?2, ?3, ?4) ON CONFLICT(id) DO UPDATE SET "
                        "kind = excluded.kind, settled = excluded.settled, body = excluded.body;"},
        {deleteRecord_, "DELETE FROM journal WHERE id = ?1;"},
    };
    for (const Wanted& w : wanted) {
        sqlite3_stmt* prepared = nullptr;
        if (sqlite3_prepare_v2(db_, w.sql, -1, &prepared, nullptr) != SQLITE_OK) return false;
        w.statement.reset(prepared);
    }
    return true;
}

SqliteSettingsStore::LoadResult SqliteSettingsStore::load(std::string& whyNot)
{
    auto failed = [&] {
        whyNot = sqlite3_errmsg(db_);
        return sqlitestore::lastErrorIsDamage(db_) ? LoadResult::Damaged : LoadResult::Failed;
    };
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM settings;", -1, &select, nullptr) != SQLITE_OK) return failed();
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        // A damaged row, or one another program wrote, is left in the file and skipped.
        const int valueType = sqlite3_column_type(select, 1);
        if (sqlite3_column_type(select, 0) == SQLITE_NULL || valueType == SQLITE_BLOB) {
            logMessage(LogLevel::Error, "settings: a row of \"%s\" (key %s) cannot be read; skipped", path_.c_str(),
                       sqlite3_column_type(select, 0) == SQLITE_NULL ? "missing" : text(select, 0).c_str());
            continue;
        }
        const std::string key = text(select, 0);
        if (valueType == SQLITE_INTEGER) MemorySettingsStore::put(key, static_cast<long long>(sqlite3_column_int64(select, 1)));
        else if (valueType == SQLITE_FLOAT) MemorySettingsStore::put(key, sqlite3_column_double(select, 1));
        else if (valueType == SQLITE_TEXT) MemorySettingsStore::put(key, text(select, 1));
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return failed();

    if (sqlite3_prepare_v2(db_, "SELECT id, kind, settled, body FROM journal ORDER BY id;", -1, &select, nullptr) != SQLITE_OK)
        return failed();
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const long long id = sqlite3_column_int64(select, 0);
        // An unreadable record keeps its id: no later record may take it.
        reserveRecordIds(id);
        if (sqlite3_column_type(select, 1) != SQLITE_TEXT || sqlite3_column_type(select, 3) != SQLITE_TEXT) {
            logMessage(LogLevel::Error, "settings: journal record %lld cannot be read; skipped", id);
            continue;
        }
        putRecord(StoredRecord{id, text(select, 1), sqlite3_column_int(select, 2) != 0, text(select, 3)});
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return failed();

    // Nor may the id of a record deleted from the end of the journal come back.
    if (sqlite3_prepare_v2(db_, "SELECT seq FROM sqlite_sequence WHERE name = 'journal';", -1, &select, nullptr) == SQLITE_OK) {
        if (sqlite3_step(select) == SQLITE_ROW) reserveRecordIds(sqlite3_column_int64(select, 0));
        sqlite3_finalize(select);
    }
    return prepareStatements() ? LoadResult::Ready : failed();
}

void SqliteSettingsStore::put(const std::string& key, SettingValue value)
{
    MemorySettingsStore::put(key, std::move(value));
    unsavedKeys_.insert(key);
    commitUnlessGrouped();
}

long long SqliteSettingsStore::appendRecord(const std::string& kind, const std::string& body)
{
    const long long id = MemorySettingsStore::appendRecord(kind, body);
    unsavedRecords_.insert(id);
    commitUnlessGrouped();
    return id;
}

bool SqliteSettingsStore::updateRecord(long long id, const std::string& body, bool settled)
{
    if (!MemorySettingsStore::updateRecord(id, body, settled)) return false;
    unsavedRecords_.insert(id);
    commitUnlessGrouped();
    return true;
}

void SqliteSettingsStore::trimRecords(const std::string& kind, int keep)
{
    const std::vector<long long> beyond = recordsBeyond(kind, keep);
    if (beyond.empty()) return;
    for (long long id : beyond) {
        eraseRecord(id);
        unsavedRecords_.insert(id);
    }
    commitUnlessGrouped();
}

void SqliteSettingsStore::commitTransaction()
{
    if (transactionDepth_ > 0 && --transactionDepth_ == 0) commitUnsaved();
}

void SqliteSettingsStore::flush()
{
    commitUnlessGrouped();
}

void SqliteSettingsStore::checkpoint()
{
    commitUnlessGrouped();
    if (!db_) return;
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) != SQLITE_OK)
        reportWriteFailure(std::string("the profile's log cannot be folded into the file: ") + sqlite3_errmsg(db_));
}

void SqliteSettingsStore::commitUnlessGrouped()
{
    if (transactionDepth_ == 0) commitUnsaved();
}

bool SqliteSettingsStore::run(const Statement& statement)
{
    const int rc = sqlite3_step(statement.get());
    sqlite3_reset(statement.get());
    return rc == SQLITE_DONE;
}

bool SqliteSettingsStore::writeUnsaved()
{
    for (const std::string& key : unsavedKeys_) {
        const SettingValue* value = find(key);
        if (!value) continue;
        bindText(upsertValue_.get(), 1, key);
        bindValue(upsertValue_.get(), 2, *value);
        if (!run(upsertValue_)) return false;
    }
    for (long long id : unsavedRecords_) {
        const StoredRecord* record = findRecord(id);
        sqlite3_stmt* statement = record ? upsertRecord_.get() : deleteRecord_.get();
        sqlite3_bind_int64(statement, 1, id);
        if (record) {
            bindText(statement, 2, record->kind);
            sqlite3_bind_int(statement, 3, record->settled ? 1 : 0);
            bindText(statement, 4, record->body);
        }
        if (!run(record ? upsertRecord_ : deleteRecord_)) return false;
    }
    return true;
}

bool SqliteSettingsStore::commitUnsaved()
{
    if (!hasUnsavedChanges()) return true;
    if ((!db_ || fileWasRemoved()) && !writeAgainFromCache()) return false;
    if (run(begin_) && writeUnsaved() && run(commit_)) {
        unsavedKeys_.clear();
        unsavedRecords_.clear();
        reportWritesLanding();
        return true;
    }
    // Nothing of a refused commit stays behind: its changes wait for the next one.
    const std::string reason = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) run(rollback_);
    reportWriteFailure(reason);
    return false;
}

bool SqliteSettingsStore::fileWasRemoved() const
{
    int moved = 0;
    return sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0;
}

bool SqliteSettingsStore::writeAgainFromCache()
{
    if (db_) {
        logMessage(LogLevel::Error, "settings: \"%s\" was removed or renamed while the game ran", path_.c_str());
        // A renamed copy keeps everything committed to it: its log, still under the old
        // name, is folded in first (SQLite skips that when it closes a file that moved).
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        closeConnection();
    }
    std::error_code ignored;
    if (std::filesystem::exists(std::filesystem::symlink_status(path_, ignored))) {
        reportWriteFailure("another file took the place of the profile \"" + path_ + "\"");
        return false;
    }
    sqlitestore::OpenedProfile fresh = sqlitestore::openProfile(path_);
    db_ = fresh.db;
    if (fresh.verdict != sqlitestore::Verdict::Ready || !prepareStatements()) {
        reportWriteFailure("the profile \"" + path_ + "\" cannot be made again: " +
                           (fresh.reason.empty() ? sqlite3_errmsg(db_) : fresh.reason));
        closeConnection();
        return false;
    }
    for (const std::string& key : cachedKeys()) unsavedKeys_.insert(key);
    for (long long id : cachedRecordIds()) unsavedRecords_.insert(id);
    logMessage(LogLevel::Warning, "settings: \"%s\" is written again from what the game holds", path_.c_str());
    return true;
}

std::unique_ptr<SettingsStore> SettingsStore::openFile(const std::string& path, std::string& whyNot)
{
    using sqlitestore::Verdict;
    // A damaged file is set aside once; what is opened after it is a fresh file.
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlitestore::OpenedProfile opened = sqlitestore::openProfile(path);
        std::unique_ptr<SqliteSettingsStore> store;
        if (opened.verdict == Verdict::Ready) {
            store = std::make_unique<SqliteSettingsStore>(path, opened.db);
            opened.db = nullptr;
            const SqliteSettingsStore::LoadResult loaded = store->load(opened.reason);
            if (loaded == SqliteSettingsStore::LoadResult::Ready) return store;
            opened.verdict = loaded == SqliteSettingsStore::LoadResult::Damaged ? Verdict::Damaged : Verdict::Refused;
            store.reset();
        }
        sqlite3_close(opened.db);
        if (opened.verdict == Verdict::Refused) {
            whyNot = opened.reason;
            return nullptr;
        }
        const std::string damage = opened.reason;
        const std::string keptAs = sqlitestore::setAside(path, whyNot);
        if (keptAs.empty()) return nullptr;
        logMessage(LogLevel::Error, "settings: \"%s\" is damaged (%s); kept as \"%s\" and replaced by a fresh profile",
                   path.c_str(), damage.c_str(), keptAs.c_str());
    }
    whyNot = "it is damaged again right after a fresh start";
    return nullptr;
}

} // namespace eng
