// Opening a profile file: the lock, an inspection that writes nothing, the set-up of a
// profile for writing, the clean-up of a refused open, and setting damaged files aside.
#include "engine/store/SqliteProfileFile.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <vector>

namespace eng::sqlitestore {
namespace {

namespace fs = std::filesystem;

const char* const kLogSuffixes[] = {"-wal", "-shm", "-journal"};

bool occupied(const std::string& path)
{
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

// -1 when there is no such file.
std::intmax_t sizeOf(const std::string& path)
{
    std::error_code failed;
    const std::uintmax_t size = fs::file_size(path, failed);
    return failed ? -1 : static_cast<std::intmax_t>(size);
}

// Which of the log files were beside the profile before this open touched it.
struct FilesBeside {
    bool present[std::size(kLogSuffixes)] = {};

    static FilesBeside of(const std::string& path)
    {
        FilesBeside beside;
        for (size_t i = 0; i < std::size(kLogSuffixes); ++i) beside.present[i] = occupied(path + kLogSuffixes[i]);
        return beside;
    }
    bool wal() const { return present[0]; }
};

// Removes what an open that did not succeed made: the log files that were not there, and the
// file itself when this open created it for a profile that is refused (a damaged one is kept
// for setting aside, whatever made it).
void removeWhatThisOpenMade(const std::string& path, const FilesBeside& before, bool createdFile, Verdict verdict)
{
    std::error_code ignored;
    for (size_t i = 0; i < std::size(kLogSuffixes); ++i) {
        if (!before.present[i]) fs::remove(path + kLogSuffixes[i], ignored);
    }
    if (createdFile && verdict == Verdict::Refused) fs::remove(path, ignored);
}

// Reads the file to decide what it is, writing nothing and creating nothing. Without a log
// beside it the file is read immutable; with one, through a connection in exclusive locking
// mode, which keeps the log's index in its own memory instead of a "-shm" file and, with
// the checkpoint on close off, leaves the log as it found it.
Inspection inspectFile(const std::string& path, const FilesBeside& beside, const std::vector<std::string>& signatureKeys)
{
    if (sizeOf(path) == 0) {
        // SQLite would delete the log of an empty file: changes in it mean the file was cut.
        if (beside.wal() && sizeOf(path + "-wal") > 0) return {Verdict::Damaged, "the file is empty but its log holds changes"};
        return {Verdict::Ready, {}};
    }
    sqlite3* db = nullptr;
    // (The game's lock keeps every other game off the file meanwhile.)
    int rc = beside.wal() ? sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr)
                          : sqlite3_open_v2(immutableUri(path).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    Inspection inspection;
    if (rc == SQLITE_OK) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        rc = beside.wal() ? sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE;", nullptr, nullptr, nullptr) : SQLITE_OK;
    }
    if (rc == SQLITE_OK) inspection = inspect(db, signatureKeys);
    else inspection = {Verdict::Refused, std::string("it cannot be opened: ") + sqlite3_errmsg(db)};
    sqlite3_close(db);
    return inspection;
}

bool exec(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Write-ahead log, the tables and the mark, in one write that also proves the file takes
// writes (setting the mark rewrites the header even when it is there already). Folding the
// log is left to the store, so SQLite's automatic checkpoint is off.
Inspection setUp(sqlite3* db)
{
    std::string script = "BEGIN IMMEDIATE;"
                         "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value);"
                         "CREATE TABLE IF NOT EXISTS journal(id INTEGER PRIMARY KEY AUTOINCREMENT, kind TEXT NOT NULL,"
                         " settled INTEGER NOT NULL DEFAULT 0, body TEXT NOT NULL);";
    script += "PRAGMA application_id = " + std::to_string(kApplicationId) + "; COMMIT;";
    if (exec(db, "PRAGMA journal_mode=WAL;") && exec(db, "PRAGMA synchronous=NORMAL;") && exec(db, script.c_str())) {
        sqlite3_wal_autocheckpoint(db, 0);
        return {Verdict::Ready, {}};
    }
    const std::string message = sqlite3_errmsg(db);
    Inspection failed = lastErrorIsDamage(db)     ? Inspection{Verdict::Damaged, message}
                        : lastErrorIsDiskFull(db) ? Inspection{Verdict::Refused, "the disk is full"}
                                                  : Inspection{Verdict::Refused, "it cannot be written: " + message};
    if (!sqlite3_get_autocommit(db)) exec(db, "ROLLBACK;");
    return failed;
}

// The game's connection to a file inspected Ready, set up for writing in `db` (which the
// caller closes whatever the verdict).
Inspection connectForWriting(const std::string& path, sqlite3*& db)
{
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return {Verdict::Refused, std::string("it cannot be opened: ") + sqlite3_errmsg(db)};
    sqlite3_busy_timeout(db, 2000);
    // Until the set-up landed, closing must not fold a log into the file.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // SQLite falls back to reading when the system refuses writes.
    if (sqlite3_db_readonly(db, "main") == 1) return {Verdict::Refused, kReadOnlyReason};
    const Inspection setUpDone = setUp(db);
    if (setUpDone.verdict == Verdict::Ready) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return setUpDone;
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

OpenedProfile openProfile(const std::string& path, const std::vector<std::string>& signatureKeys)
{
    OpenedProfile opened;
    opened.lock = ProfileLock::forGame(path, opened.reason);
    if (!opened.lock.held()) return opened;
    const FilesBeside before = FilesBeside::of(path);
    Inspection found = inspectFile(path, before, signatureKeys);
    sqlite3* db = nullptr;
    if (found.verdict == Verdict::Ready) {
        if (found.beforeMark)
            logMessage(LogLevel::Info, "settings: \"%s\" is a profile from before the mark; marking it", path.c_str());
        found = connectForWriting(path, db);
    }
    if (found.verdict == Verdict::Ready) {
        opened.db = db;
    } else {
        sqlite3_close(db);
        removeWhatThisOpenMade(path, before, opened.lock.createdFile(), found.verdict);
    }
    opened.verdict = found.verdict;
    opened.reason = std::move(found.reason);
    return opened;
}

std::string immutableUri(const std::string& path)
{
    std::string uri = "file:";
    for (const char c : path) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || std::strchr("/-._~", c)) {
            uri += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            uri += escaped;
        }
    }
    return uri + "?immutable=1";
}

std::string setAside(const std::string& path, std::string& whyNot)
{
    const char* const suffixes[] = {"", "-wal", "-shm", "-journal"};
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
