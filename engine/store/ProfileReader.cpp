// SettingsStore::openForReading: a profile read for a report, which changes nothing on disk
// and creates nothing beside the file. Where SQLite reads it from depends on who else has it:
// - a game holds it: through SQLite's own sharing of the log (a read-only connection; the
//   game's "-wal" and "-shm" are there already);
// - nobody, and no log beside it: the file alone, immutable;
// - nobody, but a log beside it (a game that was killed): a copy of both in a private
//   temporary folder, since reading the log would otherwise make SQLite build its index
//   file beside the profile. A reader's lock keeps a game from starting meanwhile.
#include "engine/store/LoadedProfile.h"
#include "engine/store/ProfileInspection.h"
#include "engine/store/ProfileLock.h"
#include "engine/store/SqliteProfileFile.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace eng {
namespace {

namespace fs = std::filesystem;

bool occupied(const std::string& path)
{
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

// A private folder holding a copy of the profile and its log, removed with them.
class PrivateCopy {
public:
    ~PrivateCopy()
    {
        std::error_code ignored;
        if (!folder_.empty()) fs::remove_all(folder_, ignored);
    }

    /// Copies `path` and its "-wal"; false with the reason when it cannot.
    bool make(const std::string& path, std::string& whyNot)
    {
        std::string pattern = (fs::temp_directory_path() / "slots-profile-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            whyNot = "no temporary folder to read a copy of it in";
            return false;
        }
        folder_ = pattern;
        copy_ = folder_ + "/profile.db";
        std::error_code failed;
        for (const char* suffix : {"", "-wal"}) {
            fs::copy_file(path + suffix, copy_ + suffix, failed);
            // The copy of a read-only file is read-only too; SQLite reads its log only from
            // a copy it may write.
            if (!failed) fs::permissions(copy_ + suffix, fs::perms::owner_read | fs::perms::owner_write, failed);
            if (failed) {
                whyNot = "it cannot be copied to be read: " + failed.message();
                return false;
            }
        }
        return true;
    }
    const std::string& path() const { return copy_; }

private:
    std::string folder_;
    std::string copy_;
};

struct Connection {
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close(db); }
};

} // namespace

std::unique_ptr<SettingsStore> SettingsStore::openForReading(const std::string& path,
                                                             const std::vector<std::string>& signatureKeys, std::string& whyNot)
{
    if (!occupied(path)) {
        whyNot = "there is no such file";
        return nullptr;
    }
    bool gameRunning = false;
    const sqlitestore::ProfileLock lock = sqlitestore::ProfileLock::forReading(path, gameRunning, whyNot);
    if (!lock.held() && !gameRunning) return nullptr;

    PrivateCopy copy;
    Connection connection;
    int rc;
    if (gameRunning) {
        rc = sqlite3_open_v2(path.c_str(), &connection.db, SQLITE_OPEN_READONLY, nullptr);
    } else if (!occupied(path + "-wal")) {
        const std::string uri = sqlitestore::immutableUri(path);
        rc = sqlite3_open_v2(uri.c_str(), &connection.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    } else {
        if (!copy.make(path, whyNot)) return nullptr;
        rc = sqlite3_open_v2(copy.path().c_str(), &connection.db, SQLITE_OPEN_READWRITE, nullptr);
    }
    if (rc != SQLITE_OK) {
        whyNot = std::string("it cannot be opened: ") + sqlite3_errmsg(connection.db);
        return nullptr;
    }
    // The log stays as it was found (the game's own connection folds it in).
    sqlite3_db_config(connection.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(connection.db, 2000);

    const sqlitestore::Inspection found = sqlitestore::inspect(connection.db, signatureKeys);
    if (found.verdict == sqlitestore::Verdict::Damaged) {
        whyNot = "it is damaged (" + found.reason + "); it was left as it is";
        return nullptr;
    }
    if (found.verdict == sqlitestore::Verdict::Refused) {
        whyNot = found.reason;
        return nullptr;
    }
    auto profile = std::make_unique<LoadedProfile>();
    std::string loadFailure;
    const LoadedProfile::LoadResult loaded = profile->load(connection.db, path, loadFailure);
    if (loaded == LoadedProfile::LoadResult::Ready) return profile;
    whyNot = loaded == LoadedProfile::LoadResult::Damaged ? "it is damaged (" + loadFailure + "); it was left as it is"
                                                          : "it cannot be read: " + loadFailure;
    return nullptr;
}

} // namespace eng
