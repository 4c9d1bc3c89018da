// Folds a profile's write-ahead log back into the file on a thread of its own, so that no
// frame pays the syncs a checkpoint costs. The store tells it after each commit how long the
// log has grown; past the threshold it wakes its thread, which runs a passive checkpoint over
// a connection of its own (a passive checkpoint never holds up the store's commits: it copies
// what it can and leaves the rest for the next one). The thread and its connection are made
// the first time the log passes the threshold, so a short-lived store never has either.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace eng::sqlitestore {

class WalCheckpointer {
public:
    /// Log pages past which the log is folded in (SQLite's own automatic threshold).
    static constexpr int kThresholdPages = 1000;

    explicit WalCheckpointer(std::string path);
    /// Lets a checkpoint under way finish, then stops the thread and closes its connection.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    /// The log holds `pages` pages after a commit (the store's thread; cheap).
    void logHolds(int pages);
    /// Waits for a checkpoint under way on the thread, so the caller can fold the log itself.
    /// Held until the returned lock is dropped.
    std::unique_lock<std::mutex> pause() { return std::unique_lock<std::mutex>(foldMutex_); }

private:
    void run();
    void fold();

    std::string path_;
    sqlite3* db_ = nullptr; ///< the thread's own connection
    std::thread thread_;
    std::mutex mutex_; ///< guards the two flags below
    std::condition_variable wake_;
    bool due_ = false;
    bool stopping_ = false;
    std::mutex foldMutex_; ///< held while a checkpoint runs on the thread
};

} // namespace eng::sqlitestore
