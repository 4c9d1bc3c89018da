// Recognising a profile by its mark, its tables and its keys, and finding damage with
// SQLite's quick integrity check, all without writing.
#include "engine/store/ProfileInspection.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>

namespace eng::sqlitestore {
namespace {

// The tables of a profile with their columns in order ("*": the primary key); SQLite adds
// "sqlite_sequence" for the journal's ids.
const struct {
    const char* name;
    std::vector<std::string> columns;
} kProfileTables[] = {
    {"settings", {"key*", "value"}},
    {"journal", {"id*", "kind", "settled", "body"}},
};

const std::vector<std::string>* profileColumns(const std::string& table)
{
    for (const auto& shape : kProfileTables) {
        if (table == shape.name) return &shape.columns;
    }
    return nullptr;
}

std::string textColumn(sqlite3_stmt* statement, int column)
{
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

std::vector<std::string> columnsOf(sqlite3* db, const std::string& table)
{
    std::vector<std::string> columns;
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info(?1) ORDER BY cid;", -1, &select, nullptr) != SQLITE_OK)
        return columns;
    sqlite3_bind_text(select, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(select) == SQLITE_ROW)
        columns.push_back(textColumn(select, 0) + (sqlite3_column_int(select, 1) == 1 ? "*" : ""));
    sqlite3_finalize(select);
    return columns;
}

// What the schema of a file holds, measured against a profile's.
struct SchemaReading {
    bool readable = false;
    bool empty = true;               ///< no table, index, view or trigger at all
    bool hasSettings = false;
    bool profileTablesMatch = true;  ///< each profile table present has its columns
    std::vector<std::string> others; ///< objects a profile does not have
};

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
            const std::vector<std::string>* columns = profileColumns(name);
            if (!columns) reading.others.push_back(name);
            else if (columnsOf(db, name) != *columns) reading.profileTablesMatch = false;
            reading.hasSettings = reading.hasSettings || name == "settings";
        } else if (type != "index" || !profileColumns(table)) {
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

// How many of `keys` the settings table holds; -1 when it cannot be read.
int keysHeld(sqlite3* db, const std::vector<std::string>& keys)
{
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM settings WHERE key = ?1;", -1, &select, nullptr) != SQLITE_OK) return -1;
    int held = 0;
    for (const std::string& key : keys) {
        sqlite3_bind_text(select, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(select);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            held = -1;
            break;
        }
        held += rc == SQLITE_ROW ? 1 : 0;
        sqlite3_reset(select);
    }
    sqlite3_finalize(select);
    return held;
}

std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

Inspection verdict(Verdict verdict, std::string reason)
{
    return {verdict, std::move(reason)};
}

// A failed read: damage when SQLite says so, anything else refuses the file.
Inspection readFailure(sqlite3* db)
{
    const std::string message = sqlite3_errmsg(db);
    if (lastErrorIsDamage(db)) return verdict(Verdict::Damaged, message);
    if (lastErrorIsDiskFull(db)) return verdict(Verdict::Refused, "the disk is full");
    return verdict(Verdict::Refused, "it cannot be read: " + message);
}

// SQLite's quick check: every page of every table and index is read and its structure
// checked, the free list too (not the match of indexes and rows, which the full check adds).
Inspection quickCheck(sqlite3* db)
{
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check(1);", -1, &check, nullptr) != SQLITE_OK) return readFailure(db);
    const int rc = sqlite3_step(check);
    const std::string finding = rc == SQLITE_ROW ? textColumn(check, 0) : std::string();
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return readFailure(db);
    if (finding == "ok") return verdict(Verdict::Ready, {});
    // The finding comes as lines ("*** in database main ***", then the page): one line here.
    std::string oneLine = finding;
    for (char& c : oneLine) c = c == '\n' ? ' ' : c;
    return verdict(Verdict::Damaged, "the integrity check finds: " + oneLine);
}

} // namespace

bool lastErrorIsDamage(sqlite3* db)
{
    const int code = sqlite3_errcode(db) & 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

bool lastErrorIsDiskFull(sqlite3* db)
{
    // A full disk reads as SQLITE_FULL on a write, or as an I/O error of the shared-memory
    // index that could not grow.
    const int error = sqlite3_system_errno(db);
    return (sqlite3_errcode(db) & 0xff) == SQLITE_FULL || error == ENOSPC || error == EDQUOT;
}

Inspection inspect(sqlite3* db, const std::vector<std::string>& signatureKeys)
{
    int id = 0;
    if (!readApplicationId(db, id)) return readFailure(db);
    const SchemaReading schema = readSchema(db);
    if (!schema.readable) return readFailure(db);
    if (id == kApplicationId) {
        if (!schema.profileTablesMatch) return verdict(Verdict::Damaged, "its tables are not a profile's");
        return schema.empty ? verdict(Verdict::Ready, {}) : quickCheck(db);
    }
    char idText[16];
    std::snprintf(idText, sizeof idText, "0x%08x", static_cast<unsigned>(id));
    auto foreign = [](const std::string& why) {
        return verdict(Verdict::Refused, "it is another application's database (" + why + "); it was left untouched");
    };
    if (id != 0) return foreign(std::string("application id ") + idText);
    if (!schema.others.empty()) return foreign("it holds " + joined(schema.others));
    if (!schema.profileTablesMatch) return foreign("its tables have other columns");
    if (schema.empty) return verdict(Verdict::Ready, {});
    // Unmarked, with a profile's tables: an old profile of this game holds the game's keys.
    const int held = schema.hasSettings ? keysHeld(db, signatureKeys) : 0;
    if (held < 0) return readFailure(db);
    if (signatureKeys.empty() || held < static_cast<int>(signatureKeys.size()))
        return foreign("unmarked, and without the keys every profile of this game holds");
    Inspection checked = quickCheck(db);
    checked.beforeMark = true;
    return checked;
}

} // namespace eng::sqlitestore
