// Opening a profile file: recognising it, refusing what is not ours, setting up a new one,
// and setting damaged ones aside.
#include "engine/store/SqliteProfileFile.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

namespace eng::sqlitestore {
namespace {

// The tables of a profile with their columns in order ("*": the primary key, which the
// store's upserts rely on); SQLite adds "sqlite_sequence" for the journal's ids.
struct TableShape {
    const char* name;
    std::vector<std::string> columns;
    const char* create;
};

const TableShape kProfileTables[] = {
    {"settings", {"key*", "value"}, "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value);"},
    {"journal",
     {"id*", "kind", "settled", "body"},
     "CREATE TABLE IF NOT EXISTS journal(id INTEGER PRIMARY KEY AUTOINCREMENT, kind TEXT NOT NULL,"
     " settled INTEGER NOT NULL DEFAULT 0, body TEXT NOT NULL);"},
};

const TableShape* profileTable(const std::string& name)
{
    for (const TableShape& table : kProfileTables) {
        if (name == table.name) return &table;
    }
    return nullptr;
}

// What the schema of a file holds, measured against a profile's.
struct SchemaReading {
    bool readable = false;
    bool empty = true;               ///< no table, index, view or trigger at all
    bool profileTablesMatch = true;  ///< each profile table present has its columns
    std::vector<std::string> others; ///< objects a profile does not have
};

std::vector<std::string> columnsOf(sqlite3* db, const char* table)
{
    std::vector<std::string> columns;
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info(?1) ORDER BY cid;", -1, &select, nullptr) != SQLITE_OK)
        return columns;
    sqlite3_bind_text(select, 1, table, -1, SQLITE_STATIC);
    while (sqlite3_step(select) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(select, 0);
        columns.emplace_back(std::string(name ? reinterpret_cast<const char*>(name) : "") +
                             (sqlite3_column_int(select, 1) == 1 ? "*" : ""));
    }
    sqlite3_finalize(select);
    return columns;
}

std::string textColumn(sqlite3_stmt* statement, int column)
{
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

SchemaReading readSchema(sqlite3* db)
{
    SchemaReading reading;
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT type, name, tbl_name FROM sqlite_schema;", -1, &select, nullptr) != SQLITE_OK)
        return reading;
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        reading.empty = false;
        const std::string type = textColumn(select, 0);
        const std::string name = textColumn(select, 1);
        const std::string table = textColumn(select, 2);
        if (type == "table" && name == "sqlite_sequence") continue;
        if (type == "table") {
            const TableShape* shape = profileTable(name);
            if (!shape) reading.others.push_back(name);
            else if (columnsOf(db, shape->name) != shape->columns) reading.profileTablesMatch = false;
        } else if (type != "index" || !profileTable(table)) {
            reading.others.push_back(type + " " + name);
        }
    }
    sqlite3_finalize(select);
    reading.readable = rc == SQLITE_DONE;
    return reading;
}

bool readApplicationId(sqlite3* db, int& id)
{
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA application_id;", -1, &select, nullptr) != SQLITE_OK) return false;
    const bool read = sqlite3_step(select) == SQLITE_ROW;
    if (read) id = sqlite3_column_int(select, 0);
    sqlite3_finalize(select);
    return read;
}

std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

OpenedProfile verdict(OpenedProfile opened, Verdict verdict, std::string reason)
{
    opened.verdict = verdict;
    opened.reason = std::move(reason);
    return opened;
}

// A failed read: damage when SQLite says so, anything else refuses the file.
OpenedProfile readFailure(OpenedProfile opened)
{
    const std::string message = sqlite3_errmsg(opened.db);
    return lastErrorIsDamage(opened.db) ? verdict(std::move(opened), Verdict::Damaged, message)
                                        : verdict(std::move(opened), Verdict::Refused, "it cannot be read: " + message);
}

// Decides from the mark and the tables whether the file is a profile, reading only.
OpenedProfile identify(OpenedProfile opened, const std::string& path)
{
    int id = 0;
    if (!readApplicationId(opened.db, id)) return readFailure(std::move(opened));
    const SchemaReading schema = readSchema(opened.db);
    if (!schema.readable) return readFailure(std::move(opened));
    if (id == kApplicationId) {
        if (!schema.profileTablesMatch) return verdict(std::move(opened), Verdict::Damaged, "its tables are not a profile's");
        return verdict(std::move(opened), Verdict::Ready, {});
    }
    char idText[16];
    std::snprintf(idText, sizeof idText, "0x%08x", static_cast<unsigned>(id));
    if (id != 0)
        return verdict(std::move(opened), Verdict::Refused,
                       std::string("it is another application's database (application id ") + idText + "); it was left untouched");
    if (!schema.others.empty() || !schema.profileTablesMatch)
        return verdict(std::move(opened), Verdict::Refused,
                       "it is another application's database (" +
                           (schema.others.empty() ? std::string("its tables have other columns") : "it holds " + joined(schema.others)) +
                           "); it was left untouched");
    if (!schema.empty) logMessage(LogLevel::Info, "settings: \"%s\" is a profile from before the mark; marking it", path.c_str());
    return verdict(std::move(opened), Verdict::Ready, {});
}

bool exec(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Write-ahead log, the tables and the mark, in one write that also proves the file takes
// writes (setting the mark rewrites the header even when it is there already).
OpenedProfile setUp(OpenedProfile opened)
{
    sqlite3* db = opened.db;
    std::string script = "BEGIN IMMEDIATE;";
    for (const TableShape& table : kProfileTables) script += table.create;
    script += "PRAGMA application_id = " + std::to_string(kApplicationId) + "; COMMIT;";
    if (exec(db, "PRAGMA journal_mode=WAL;") && exec(db, "PRAGMA synchronous=NORMAL;") && exec(db, script.c_str())) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return opened;
    }
    const std::string message = sqlite3_errmsg(db);
    const bool damaged = lastErrorIsDamage(db);
    if (!sqlite3_get_autocommit(db)) exec(db, "ROLLBACK;");
    return damaged ? verdict(std::move(opened), Verdict::Damaged, message)
                   : verdict(std::move(opened), Verdict::Refused, "it cannot be written: " + message);
}

bool occupied(const std::string& path)
{
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

std::string utcStamp()
{
    const std::time_t now = Clock::now();
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    return stamp;
}

} // namespace

bool lastErrorIsDamage(sqlite3* db)
{
    const int code = sqlite3_errcode(db) & 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

OpenedProfile openProfile(const std::string& path)
{
    OpenedProfile opened;
    if (sqlite3_open_v2(path.c_str(), &opened.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return verdict(std::move(opened), Verdict::Refused, std::string("it cannot be opened: ") + sqlite3_errmsg(opened.db));
    sqlite3_busy_timeout(opened.db, 2000);
    // Until the file is known to be ours, closing must not fold its log into it (or delete
    // the log): a damaged or foreign file is left as it was found.
    sqlite3_db_config(opened.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    opened = identify(std::move(opened), path);
    if (opened.verdict != Verdict::Ready) return opened;
    // SQLite falls back to reading when the file refuses writes.
    if (sqlite3_db_readonly(opened.db, "main") == 1)
        return verdict(std::move(opened), Verdict::Refused, "the file is read-only, so the player's progress could not be kept");
    return setUp(std::move(opened));
}

std::string setAside(const std::string& path, std::string& whyNot)
{
    const char* const suffixes[] = {"", "-wal", "-shm"};
    const std::string stamped = path + ".corrupt-" + utcStamp();
    std::string target = stamped;
    auto taken = [&](const std::string& name) {
        for (const char* suffix : suffixes) {
            if (occupied(name + suffix)) return true;
        }
        return false;
    };
    for (int copy = 2; taken(target); ++copy) target = stamped + "-" + std::to_string(copy);

    std::vector<const char*> moved;
    for (const char* suffix : suffixes) {
        const std::string from = path + suffix;
        // The log files go with the file when there are any.
        if (*suffix && !occupied(from)) continue;
        if (std::rename(from.c_str(), (target + suffix).c_str()) == 0) {
            moved.push_back(suffix);
            continue;
        }
        whyNot = "it is damaged and cannot be set aside as \"" + target + suffix + "\": " + std::strerror(errno);
        for (auto it = moved.rbegin(); it != moved.rend(); ++it) std::rename((target + *it).c_str(), (path + *it).c_str());
        return {};
    }
    return target;
}

} // namespace eng::sqlitestore
