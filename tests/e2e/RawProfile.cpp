// The profile file read with SQLite and RapidJSON directly.
#include "RawProfile.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sqlite3.h>

#include <filesystem>

namespace e2e {

namespace {

// The numbers of a record's "state" object, by name.
std::map<std::string, double> numbersOf(const rapidjson::Value& state)
{
    std::map<std::string, double> numbers;
    // By index: RapidJSON's member iterators compare ambiguously under C++20.
    for (rapidjson::SizeType i = 0; i < state.MemberCount(); ++i) {
        const auto& member = *(state.MemberBegin() + i);
        // Strings, booleans and nested values are skipped, so a name missing from the result may
        // still be in the record. Integers are widened to double.
        if (member.value.IsNumber()) numbers[member.name.GetString()] = member.value.GetDouble();
    }
    return numbers;
}

// Reads one setting as a number. A key with no row gives 0.0, so callers cannot tell a missing
// setting from a stored zero.
double settingOf(sqlite3* db, const char* key)
{
    sqlite3_stmt* row = nullptr;
    double value = 0.0;
    sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?;", -1, &row, nullptr);
    // SQLITE_STATIC makes SQLite keep the pointer without copying the text, so `key` must stay
    // valid until the statement is finalized below.
    sqlite3_bind_text(row, 1, key, -1, SQLITE_STATIC);
    if (sqlite3_step(row) == SQLITE_ROW) value = sqlite3_column_double(row, 0);
    sqlite3_finalize(row);
    return value;
}

} // namespace

RawProfile readProfile(const std::string& path)
{
    RawProfile raw;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << path;
        // A failed open can still hand back a handle that has to be released; closing a null one
        // does nothing.
        sqlite3_close(db);
        return raw;
    }
    raw.installed = settingOf(db, "isFirstGame") == 1.0;
    raw.coins = settingOf(db, "coin");
    raw.gems = settingOf(db, "gem");
    sqlite3_stmt* row = nullptr;
    // "meter_" is six characters, so substr from 7 leaves the bare name: "meter_won" becomes
    // "won". The underscore is escaped because LIKE would otherwise let it match any character.
    sqlite3_prepare_v2(db, "SELECT substr(key, 7), value FROM settings WHERE key LIKE 'meter\\_%' ESCAPE '\\';", -1, &row,
                       nullptr);
    while (sqlite3_step(row) == SQLITE_ROW) {
        raw.meters[reinterpret_cast<const char*>(sqlite3_column_text(row, 0))] = sqlite3_column_double(row, 1);
    }
    sqlite3_finalize(row);
    // The order by id carries over into both spin vectors, which are filled by appending.
    sqlite3_prepare_v2(db, "SELECT id, kind, settled, body FROM journal ORDER BY id;", -1, &row, nullptr);
    while (sqlite3_step(row) == SQLITE_ROW) {
        const long long id = sqlite3_column_int64(row, 0);
        // Copied into a string because SQLite's text pointer lasts only until the next step or
        // finalize.
        const std::string kind = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
        const bool settled = sqlite3_column_int(row, 2) != 0;
        // A credited purchase's id holds no coins of the journal's.
        if (kind == "purchase") continue;
        rapidjson::Document body;
        body.Parse(reinterpret_cast<const char*>(sqlite3_column_text(row, 3)));
        // Every kind other than "purchase" and "spin" is taken as a feature record, whose body
        // must have a numeric "held" and an object "state".
        if (kind != "spin") {
            raw.featureKind[id] = kind;
            (settled ? raw.closedHeld : raw.openHeld)[id] = body["held"].GetDouble();
            (settled ? raw.closedState : raw.openState)[id] = numbersOf(body["state"]);
            continue;
        }
        RawSpin spin;
        spin.id = id;
        spin.bet = body["bet"].GetDouble();
        // Records written before boosts cost gems have no "gems".
        spin.gems = body.HasMember("gems") ? body["gems"].GetInt() : 0;
        spin.freeSpin = std::string(body["use"].GetString()) == "free";
        spin.refunded = body["refunded"].GetBool();
        spin.holder = body["holder"].GetInt64();
        const rapidjson::Value& steps = body["steps"];
        spin.steps = static_cast<int>(steps.Size());
        // The number of leading steps already credited. With wins of 5, 10 and 20 and `paid` 1,
        // `won` is 35 and `unpaid` is 30.
        const auto paid = static_cast<rapidjson::SizeType>(body["paid"].GetInt());
        for (rapidjson::SizeType i = 0; i < steps.Size(); ++i) {
            spin.won += steps[i]["win"].GetDouble();
            if (i >= paid) spin.unpaid += steps[i]["win"].GetDouble();
        }
        (settled ? raw.closedSpins : raw.openSpins).push_back(spin);
    }
    sqlite3_finalize(row);
    sqlite3_close(db);
    return raw;
}

std::string snapshotProfile(const std::string& path, const std::string& folder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::exists(path, error)) return {};
    fs::create_directories(folder, error);
    // The file name is kept and the log copied beside it as name plus "-wal", which is where
    // SQLite looks for it.
    const std::string copy = (fs::path(folder) / fs::path(path).filename()).string();
    // The shared-memory index is left behind: it is a cache of the log, which SQLite rebuilds.
    for (const char* suffix : {"", "-wal"}) {
        // Clears what an earlier snapshot left: copy_file refuses an existing target, and an old
        // log must not be paired with a new main file when the source has none.
        fs::remove(copy + suffix, error);
        if (fs::exists(path + suffix, error)) fs::copy_file(path + suffix, copy + suffix, error);
        if (error) ADD_FAILURE() << "cannot copy " << path << suffix << ": " << error.message();
    }
    // An index from an earlier snapshot would describe a different log.
    fs::remove(copy + "-shm", error);
    return copy;
}

// The verdict starts as the open failure, is cleared once the file opens, and then takes either
// the prepare error or the check's rows, joined with "; ".
std::string integrityOf(const std::string& path)
{
    sqlite3* db = nullptr;
    std::string verdict = "cannot open the file";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* row = nullptr;
        verdict.clear();
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check;", -1, &row, nullptr) != SQLITE_OK) verdict = sqlite3_errmsg(db);
        // `row` stays null when the prepare failed, which skips the loop and leaves the error
        // message as the verdict.
        while (row && sqlite3_step(row) == SQLITE_ROW) {
            if (!verdict.empty()) verdict += "; ";
            verdict += reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        }
        sqlite3_finalize(row);
    }
    sqlite3_close(db);
    return verdict;
}

} // namespace e2e
