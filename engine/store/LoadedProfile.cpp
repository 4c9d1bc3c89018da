// Reading a profile's values and journal into memory.
#include "engine/store/LoadedProfile.h"

#include "engine/base/Log.h"
#include "engine/store/ProfileInspection.h"

#include <sqlite3.h>

namespace eng {
namespace {

std::string text(sqlite3_stmt* statement, int column)
{
    const unsigned char* chars = sqlite3_column_text(statement, column);
    if (!chars) return {};
    return std::string(reinterpret_cast<const char*>(chars), static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

bool hasJournal(sqlite3* db)
{
    sqlite3_stmt* select = nullptr;
    const char* const sql = "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'journal';";
    if (sqlite3_prepare_v2(db, sql, -1, &select, nullptr) != SQLITE_OK)
        return true; // the read below reports what is wrong
    const bool found = sqlite3_step(select) != SQLITE_DONE;
    sqlite3_finalize(select);
    return found;
}

} // namespace

LoadedProfile::LoadResult LoadedProfile::load(sqlite3* db, const std::string& path, std::string& whyNot)
{
    auto failed = [&] {
        whyNot = sqlite3_errmsg(db);
        return sqlitestore::lastErrorIsDamage(db) ? LoadResult::Damaged : LoadResult::Failed;
    };
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM settings;", -1, &select, nullptr) != SQLITE_OK) return failed();
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        // A damaged row, or one another program wrote, is left in the file and skipped.
        const int valueType = sqlite3_column_type(select, 1);
        if (sqlite3_column_type(select, 0) == SQLITE_NULL || valueType == SQLITE_BLOB) {
            logMessage(LogLevel::Error, "settings: a row of \"%s\" (key %s) cannot be read; skipped", path.c_str(),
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

    // A profile from before the journal, read as it is, has none yet.
    if (!hasJournal(db)) return LoadResult::Ready;
    if (sqlite3_prepare_v2(db, "SELECT id, kind, settled, body FROM journal ORDER BY id;", -1, &select, nullptr) != SQLITE_OK)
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
    if (sqlite3_prepare_v2(db, "SELECT seq FROM sqlite_sequence WHERE name = 'journal';", -1, &select, nullptr) == SQLITE_OK) {
        if (sqlite3_step(select) == SQLITE_ROW) reserveRecordIds(sqlite3_column_int64(select, 0));
        sqlite3_finalize(select);
    }
    return LoadResult::Ready;
}

} // namespace eng
