// The SQLite store: the commit of unsaved changes, recovery from failed writes, from a
// removed file and from damage a write finds, the checkpoints, and openFile(), which decides
// what happens to the file at the path.
#include "engine/store/SqliteSettingsStore.h"

#include "engine/base/Log.h"

#include <sqlite3.h>

#include <filesystem>

namespace eng {
namespace {

// SQLite copies the text during the call, so `value` may change or die before the statement runs.
// The length is passed explicitly, so a zero byte inside the string does not cut it short.
void bindText(sqlite3_stmt* statement, int index, const std::string& value)
{
    sqlite3_bind_text(statement, index, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
}

// The alternative the variant holds picks the SQLite type, so an integer is not turned into a real
// or text on the way in.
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

SqliteSettingsStore::SqliteSettingsStore(std::string path, std::vector<std::string> signatureKeys,
                                         sqlitestore::OpenedProfile opened)
    : path_(std::move(path))
    , signatureKeys_(std::move(signatureKeys))
{
    attach(std::move(opened));
}

SqliteSettingsStore::~SqliteSettingsStore()
{
    // Nobody is left to tell at this point; the log still hears it.
    dropHandlers();
    // checkpoint() below commits through commitUnlessGrouped(), which would do nothing while a
    // transaction is still counted as open.
    transactionDepth_ = 0;
    // A store that never finished loading has nothing of its own to write.
    if (upsertValue_ || hasUnsavedChanges()) {
        if (!commitUnsaved())
            logMessage(LogLevel::Error, "settings: closing \"%s\" with changes that could not be saved", path_.c_str());
        checkpoint();
    }
    // The connection closes before the lock goes, so no other holder of the lock meets a file this
    // store is still folding its log into.
    closeDatabase(true);
    releaseFile();
}

// Overwrites `db_` without closing it, so an earlier connection must already be closed. The
// statements belong to a connection and are prepared separately afterwards.
void SqliteSettingsStore::attach(sqlitestore::OpenedProfile opened)
{
    db_ = opened.db;
    lock_ = std::move(opened.lock);
    checkpointer_ = std::make_unique<sqlitestore::WalCheckpointer>(path_);
    sqlite3_wal_hook(db_, &SqliteSettingsStore::onLogWritten, this);
}

// Runs inside the COMMIT, on the committing thread, so it only passes the page count on.
int SqliteSettingsStore::onLogWritten(void* store, sqlite3*, const char*, int pages)
{
    if (auto& checkpointer = static_cast<SqliteSettingsStore*>(store)->checkpointer_) checkpointer->logHolds(pages);
    // Any other value would make the COMMIT report an error although its changes are already in
    // the log.
    return SQLITE_OK;
}

// The order matters: the checkpoint thread's connection goes first, so that this one can be the
// last and fold the log. The statements go next, because sqlite3_close() refuses a connection that
// still has some. Calling it again with `db_` null is harmless.
void SqliteSettingsStore::closeDatabase(bool foldLog)
{
    checkpointer_.reset();
    for (Statement* statement : {&begin_, &commit_, &rollback_, &upsertValue_, &upsertRecord_, &deleteRecord_})
        statement->reset();
    if (db_ && !foldLog) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
}

void SqliteSettingsStore::releaseFile()
{
    lock_.release();
}

// On failure some statements may already be set; the callers then close the database, which clears
// them all.
bool SqliteSettingsStore::prepareStatements()
{
    struct Wanted {
        Statement& statement;
        const char* sql;
    };
    // BEGIN IMMEDIATE asks for the write lock at once, so a file locked by another writer fails
    // there, before any row is touched.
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

LoadedProfile::LoadResult SqliteSettingsStore::loadFile(std::string& whyNot)
{
    LoadResult loaded = LoadedProfile::load(db_, path_, whyNot);
    if (loaded == LoadResult::Ready && !prepareStatements()) {
        // The message and the damage check belong to the connection, so both are read before
        // closeDatabase() below.
        whyNot = sqlite3_errmsg(db_);
        loaded = sqlitestore::lastErrorIsDamage(db_) ? LoadResult::Damaged : LoadResult::Failed;
    }
    if (loaded != LoadResult::Ready) closeDatabase(false);
    return loaded;
}

// The cache is changed first because writeUnsaved() reads the value from there. Setting a key to 3
// and then 5 within one transaction marks it once and writes only 5.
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

// True means the cache took the change; a failed commit leaves the id marked for the next one.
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
        // With the record gone from the cache, writeUnsaved() finds nothing under the id and
        // deletes the row.
        eraseRecord(id);
        unsavedRecords_.insert(id);
    }
    commitUnlessGrouped();
}

void SqliteSettingsStore::commitTransaction()
{
    // Nested transactions only count: at depth 2 the first close leaves 1 and writes nothing, the
    // second reaches 0 and commits. A close without a begin is ignored, so the depth never drops
    // below zero.
    if (transactionDepth_ > 0 && --transactionDepth_ == 0) commitUnsaved();
}

void SqliteSettingsStore::flush()
{
    commitUnlessGrouped();
}

void SqliteSettingsStore::checkpoint()
{
    commitUnlessGrouped();
    // attach() sets `db_` and `checkpointer_` together and closeDatabase() clears both, so this
    // check covers the use of `checkpointer_` below too.
    if (!db_) return;
    // One checkpoint at a time: the thread's, if one is under way, finishes first.
    const std::unique_lock<std::mutex> paused = checkpointer_->pause();
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // Busy is no failure here: what could not be copied stays in the log for a later checkpoint.
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
        reportWriteFailure(std::string("the profile's log cannot be folded into the file: ") + sqlite3_errmsg(db_));
}

void SqliteSettingsStore::commitUnlessGrouped()
{
    if (transactionDepth_ == 0) commitUnsaved();
}

bool SqliteSettingsStore::run(const Statement& statement)
{
    const int rc = sqlite3_step(statement.get());
    // The reset readies the statement for its next use and keeps its bindings. The result is taken
    // from the step.
    sqlite3_reset(statement.get());
    return rc == SQLITE_DONE;
}

// Must run between `begin_` and `commit_`. It leaves both unsaved sets alone, so a failure halfway
// loses no mark.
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
        // A record appended and trimmed before any commit ends up here as a DELETE of a row that
        // was never written, which still succeeds.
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

bool SqliteSettingsStore::commitOnce()
{
    // Each step runs only if the one before it succeeded, and the marks are cleared only once
    // COMMIT has gone through.
    if (run(begin_) && writeUnsaved() && run(commit_)) {
        unsavedKeys_.clear();
        unsavedRecords_.clear();
        reportWritesLanding();
        return true;
    }
    // Nothing of a refused commit stays behind: its changes wait for the next one.
    failure_.message = sqlite3_errmsg(db_);
    // Message and damage are read before the rollback, which would replace the connection's last
    // error.
    failure_.damage = sqlitestore::lastErrorIsDamage(db_);
    // Autocommit is on when BEGIN itself failed or SQLite has already rolled back, as it may on a
    // full disk; there is then nothing to roll back.
    if (!sqlite3_get_autocommit(db_)) run(rollback_);
    return false;
}

bool SqliteSettingsStore::commitUnsaved()
{
    if (!hasUnsavedChanges()) return true;
    // `db_` is tested first because fileWasRemoved() needs a connection. A successful rewrite only
    // marks the whole cache unsaved; the commit below writes it.
    if ((!db_ || fileWasRemoved()) && !writeAgainFromCache()) return false;
    if (commitOnce()) return true;
    if (failure_.damage && replaceDamagedFile(failure_.message) && commitOnce()) return true;
    reportWriteFailure(failure_.message);
    return false;
}

bool SqliteSettingsStore::fileWasRemoved() const
{
    int moved = 0;
    // A file system layer that does not answer this question counts as not moved.
    return sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0;
}

bool SqliteSettingsStore::writeAgainFromCache()
{
    if (db_) {
        logMessage(LogLevel::Error, "settings: \"%s\" was removed or renamed while the game ran", path_.c_str());
        // A renamed copy keeps everything committed to it: its log, still under the old
        // name, is folded in first (SQLite skips that when it closes a file that moved).
        checkpointer_.reset();
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        closeDatabase(true);
    }
    // openProfile() below takes the lock afresh, so the old one must be let go first.
    releaseFile();
    std::error_code ignored;
    // Links are not followed, so even a link leading nowhere counts as something at the path and
    // is left alone.
    if (std::filesystem::exists(std::filesystem::symlink_status(path_, ignored))) {
        failure_.message = "another file took the place of the profile \"" + path_ + "\"";
        reportWriteFailure(failure_.message);
        return false;
    }
    sqlitestore::OpenedProfile fresh = sqlitestore::openProfile(path_, signatureKeys_);
    if (fresh.verdict != sqlitestore::Verdict::Ready) {
        failure_.message = "the profile \"" + path_ + "\" cannot be made again: " + fresh.reason;
        reportWriteFailure(failure_.message);
        return false;
    }
    attach(std::move(fresh));
    if (!prepareStatements()) {
        failure_.message = "the profile \"" + path_ + "\" cannot be made again: " + sqlite3_errmsg(db_);
        reportWriteFailure(failure_.message);
        closeDatabase(true);
        releaseFile();
        return false;
    }
    // The fresh file is empty, so unchanged entries must be written too: with 40 cached keys and
    // one changed, all 40 are marked.
    for (const std::string& key : cachedKeys()) unsavedKeys_.insert(key);
    for (long long id : cachedRecordIds()) unsavedRecords_.insert(id);
    logMessage(LogLevel::Warning, "settings: \"%s\" is written again from what the game holds", path_.c_str());
    return true;
}

bool SqliteSettingsStore::replaceDamagedFile(const std::string& damage)
{
    // The damaged file and its log are kept exactly as the failed write left them.
    closeDatabase(false);
    std::string whyNot;
    const std::string keptAs = sqlitestore::setAside(path_, whyNot);
    // The lock is held through the renaming and dropped only then, before a fresh file is opened
    // at the freed path.
    releaseFile();
    if (keptAs.empty()) {
        failure_.message = whyNot;
        return false;
    }
    logMessage(LogLevel::Error,
               "settings: \"%s\" is damaged (%s, found by a write); kept as \"%s\", and what the game holds goes into a "
               "fresh profile",
               path_.c_str(), damage.c_str(), keptAs.c_str());
    // `damage` may refer to `failure_.message` itself, as it does from commitUnsaved(), so it is
    // used here before writeAgainFromCache() can overwrite that text.
    reportDamagedFile({path_, damage, keptAs, false});
    return writeAgainFromCache();
}

std::unique_ptr<SettingsStore> SettingsStore::openFile(const std::string& path, const std::vector<std::string>& signatureKeys,
                                                       std::string& whyNot)
{
    using sqlitestore::Verdict;
    std::vector<DamagedFile> setAsideNow;
    // A damaged file is set aside once; what is opened after it is a fresh file.
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlitestore::OpenedProfile opened = sqlitestore::openProfile(path, signatureKeys);
        // Verdict and reason are copied out because `opened` may be moved into the store below.
        Verdict verdict = opened.verdict;
        std::string reason = opened.reason;
        // Holds the file's lock while a damaged file is set aside.
        std::unique_ptr<SqliteSettingsStore> store;
        if (verdict == Verdict::Ready) {
            store = std::make_unique<SqliteSettingsStore>(path, signatureKeys, std::move(opened));
            const LoadedProfile::LoadResult loaded = store->loadFile(reason);
            if (loaded == LoadedProfile::LoadResult::Ready) {
                for (DamagedFile& damaged : setAsideNow) store->noteSetAsideAtOpen(std::move(damaged));
                return store;
            }
            // Only damage leads to setting the file aside; a load that failed otherwise leaves it
            // in place and ends the open.
            verdict = loaded == LoadedProfile::LoadResult::Damaged ? Verdict::Damaged : Verdict::Refused;
        }
        if (verdict == Verdict::Refused) {
            whyNot = reason;
            return nullptr;
        }
        // The lock is still held here, by `opened` or by `store`. Both end with this pass, so the
        // next openProfile() can take it.
        const std::string keptAs = sqlitestore::setAside(path, whyNot);
        if (keptAs.empty()) return nullptr;
        logMessage(LogLevel::Error, "settings: \"%s\" is damaged (%s); kept as \"%s\" and replaced by a fresh profile",
                   path.c_str(), reason.c_str(), keptAs.c_str());
        setAsideNow.push_back({path, reason, keptAs, true});
    }
    // Reached when both passes found damage: each file was set aside, and there is no third try.
    whyNot = "it is damaged again right after a fresh start";
    return nullptr;
}

} // namespace eng
