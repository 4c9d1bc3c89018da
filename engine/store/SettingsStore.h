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
// hasUnsavedChanges() tells whether the file holds everything so far.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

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
    /// Writes what an earlier failure left unsaved, outside a transaction. Sets are
    /// committed as they happen, so there is nothing else to do.
    virtual void flush() = 0;
    /// Makes everything committed so far survive a power loss as well, by folding the
    /// write-ahead log back into the file (the expensive part: it syncs). The game calls it
    /// when it goes to the background; closing the store does it too, and SQLite itself
    /// whenever its log passes its automatic threshold.
    virtual void checkpoint() {}
    /// True while some change made so far is not in the file (a write failed and no later
    /// one has landed it yet).
    virtual bool hasUnsavedChanges() const { return false; }
    /// Hears the first write of this store that fails, with the reason ("database or disk
    /// is full" ...); later failures are only logged.
    void setWriteFailureHandler(std::function<void(const std::string& reason)> handler);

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

    /// Opens (or creates) the SQLite store at `path`. A file SQLite finds damaged is set
    /// aside under a unique name beside it (with its log files) and replaced by a fresh
    /// store. Null, with the reason in `whyNot` and the file untouched, when the path cannot
    /// hold a store (a folder, no such folder), when the file is another application's
    /// database, when it cannot be written, or when a damaged file cannot be set aside.
    static std::unique_ptr<SettingsStore> openFile(const std::string& path, std::string& whyNot);
    /// openFile, logging the reason of a refusal.
    static std::unique_ptr<SettingsStore> openFile(const std::string& path);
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
    /// Forgets the handler (a store that is closing can no longer tell anyone).
    void dropWriteFailureHandler() { writeFailureHandler_ = nullptr; }

private:
    std::function<void(const std::string&)> writeFailureHandler_;
    bool writeFailureReported_ = false;
    std::string lastWriteFailure_; ///< empty while writes land
};

} // namespace eng
