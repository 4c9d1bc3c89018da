// The key-value settings store that holds the player's profile. Typed get with a
// default, set, flush. Beside the values it keeps a log of records (the game's journal of
// spins and feature games): each record has a kind, a text body and a settled flag.
// Backends: SQLite on disk (every change is committed before it returns, so a killed
// process loses nothing) and a plain in-memory map (simulators, tests that need no file).
//
// Changes that belong together are grouped in a Transaction: they reach the disk together
// or, when the process dies first, not at all.
//
// A change the disk refuses (full, failing, the file gone) stays in memory, is reported
// once to the failure handler and is written again with the next change that lands;
// hasUnsavedChanges() tells whether the file holds everything so far. A damaged file is
// never written to: it is set aside under a name of its own and replaced by a fresh one,
// and the damage handler hears of it.
#pragma once

#include "engine/store/SettingKey.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

/// A damaged profile file the store set aside and replaced by a fresh one.
struct DamagedFile {
    std::string path;   ///< where the profile is
    std::string damage; ///< what SQLite found
    std::string keptAs; ///< the name the damaged file is kept under, beside the profile
    /// Found when the file was opened: nothing of it was read, the game starts afresh.
    /// Otherwise a write found it, and the fresh file got everything the game held.
    bool atOpen = true;
};

/// One record of the store's log.
struct StoredRecord {
    long long id = 0;  ///< larger than the id of every record appended before it
    std::string kind;  ///< what the record is about ("spin", "free-spins" ...)
    bool settled = false;
    std::string body;
};

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual int getInt(const std::string& key, int fallback = 0) const = 0;
    virtual float getFloat(const std::string& key, float fallback = 0.0f) const = 0;
    virtual double getDouble(const std::string& key, double fallback = 0.0) const = 0;
    virtual bool getBool(const std::string& key, bool fallback = false) const = 0;
    virtual std::string getString(const std::string& key, const std::string& fallback = "") const = 0;
    /// True when the key holds a value of any type.
    virtual bool has(const std::string& key) const = 0;

    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual void setDouble(const std::string& key, double value) = 0;
    virtual void setBool(const std::string& key, bool value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;

    /// The numbers by a SettingKey: the same values as by the key's text. These are the
    /// calls of the per-spin path (balances, meters); a backend that finds a value by the
    /// key's ready hash overrides them, the others are given the text.
    virtual int getInt(const SettingKey& key, int fallback = 0) const { return getInt(std::string(key.text()), fallback); }
    virtual float getFloat(const SettingKey& key, float fallback = 0.0f) const
    {
        return getFloat(std::string(key.text()), fallback);
    }
    virtual double getDouble(const SettingKey& key, double fallback = 0.0) const
    {
        return getDouble(std::string(key.text()), fallback);
    }
    virtual void setInt(const SettingKey& key, int value) { setInt(std::string(key.text()), value); }
    virtual void setFloat(const SettingKey& key, float value) { setFloat(std::string(key.text()), value); }
    virtual void setDouble(const SettingKey& key, double value) { setDouble(std::string(key.text()), value); }

    /// Writes what an earlier failure left unsaved, outside a transaction. Sets are
    /// committed as they happen, so there is nothing else to do.
    virtual void flush() = 0;
    /// Makes everything committed so far survive a power loss as well, by folding the
    /// write-ahead log back into the file (the expensive part: it syncs). The game calls it
    /// when it goes to the background, on the caller's thread; closing the store does it
    /// too, and a thread of the store's own whenever the log passes a threshold.
    virtual void checkpoint() {}
    /// True while some change made so far is not in the file (a write failed and no later
    /// one has landed it yet).
    virtual bool hasUnsavedChanges() const { return false; }
    /// Hears the first write of this store that fails, with the reason ("database or disk
    /// is full" ...); later failures are only logged.
    void setWriteFailureHandler(std::function<void(const std::string& reason)> handler);
    /// Hears each damaged file this store sets aside; those set aside while it was opened
    /// are told at once.
    void setDamageHandler(std::function<void(const DamagedFile& file)> handler);
    /// Every damaged file this store set aside, oldest first.
    const std::vector<DamagedFile>& damagedFiles() const { return damagedFiles_; }

    /// Appends an unsettled record and returns its id.
    virtual long long appendRecord(const std::string& kind, const std::string& body) = 0;
    /// Rewrites the body and settled flag of record `id`; false when there is no such record.
    virtual bool updateRecord(long long id, const std::string& body, bool settled) = 0;
    /// Every unsettled record of any kind, oldest first.
    virtual std::vector<StoredRecord> openRecords() const = 0;
    /// The newest `limit` records of `kind`, newest first.
    virtual std::vector<StoredRecord> latestRecords(const std::string& kind, int limit) const = 0;
    /// Deletes the settled records of `kind` that are older than its newest `keep` records.
    virtual void trimRecords(const std::string& kind, int keep) = 0;

    /// Groups every change made while it lives into one commit. Transactions nest: only
    /// the outermost one commits.
    class Transaction {
    public:
        explicit Transaction(SettingsStore& store = current());
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        SettingsStore& store_;
    };

    /// The store the game uses. An in-memory store is created when the host installed none.
    static SettingsStore& current();
    /// Installs the store the game uses from now on; the previous one is destroyed.
    static void setCurrent(std::unique_ptr<SettingsStore> store);
    /// Hands the store the game uses over to the caller (a benchmark wraps it in a
    /// stopwatch and installs the wrapper); an in-memory store takes its place meanwhile.
    static std::unique_ptr<SettingsStore> takeCurrent();

    /// Opens (or creates) the SQLite store at `path` and holds it for this game alone until
    /// the store is destroyed. A file SQLite finds damaged (its quick integrity check
    /// included) is set aside untouched under a unique name beside it, with its log files,
    /// and replaced by a fresh store (damagedFiles() names it). A file without the game's
    /// mark is taken for a profile from before the mark only when its settings hold every
    /// one of `signatureKeys`. Null, with the reason in `whyNot`, the file untouched and
    /// nothing left beside it, when another game holds the file, when the path cannot hold
    /// a store (a folder, no such folder), when the file is another application's database,
    /// when it cannot be written (read-only, a full disk), or when a damaged file cannot be
    /// set aside.
    static std::unique_ptr<SettingsStore> openFile(const std::string& path, const std::vector<std::string>& signatureKeys,
                                                   std::string& whyNot);
    /// openFile without keys: only files carrying the mark (or empty ones) are opened.
    static std::unique_ptr<SettingsStore> openFile(const std::string& path, std::string& whyNot);
    /// openFile without keys, logging the reason of a refusal.
    static std::unique_ptr<SettingsStore> openFile(const std::string& path);
    /// Reads the profile at `path` into a store that only lives in memory, changing nothing
    /// on disk and creating nothing beside the file: a read-only file or folder will do, and
    /// so will a file a running game holds. Null, with the reason in `whyNot`, when there is
    /// no file, it is not a profile of this game (as openFile judges, by `signatureKeys`), or
    /// it is damaged (the file stays as it is).
    static std::unique_ptr<SettingsStore> openForReading(const std::string& path, const std::vector<std::string>& signatureKeys,
                                                         std::string& whyNot);
    /// A fresh store that lives in memory only.
    static std::unique_ptr<SettingsStore> createInMemory();

protected:
    /// Opens a group of changes (nested calls join the open group).
    virtual void beginTransaction() {}
    /// Closes the group opened by the matching beginTransaction(); the outermost commits.
    virtual void commitTransaction() {}
    /// Logs a write that failed; the first one of this store also reaches the handler.
    void reportWriteFailure(const std::string& reason);
    /// A commit landed: logs the recovery when writes had been failing.
    void reportWritesLanding();
    /// Forgets the handlers (a store that is closing can no longer tell anyone).
    void dropHandlers()
    {
        writeFailureHandler_ = nullptr;
        damageHandler_ = nullptr;
    }
    /// Records a damaged file set aside and tells the damage handler.
    void reportDamagedFile(DamagedFile file);

private:
    std::function<void(const std::string&)> writeFailureHandler_;
    std::function<void(const DamagedFile&)> damageHandler_;
    std::vector<DamagedFile> damagedFiles_;
    bool writeFailureReported_ = false;
    std::string lastWriteFailure_; ///< empty while writes land
};

} // namespace eng
