// The checkpoint thread: woken by the store's commits, folding the log in over its own
// connection, at most once a second however often it is woken.
#include "engine/store/WalCheckpointer.h"

#include "engine/base/Log.h"

#include <sqlite3.h>

#include <chrono>

namespace eng::sqlitestore {
namespace {

// A log that a reader keeps from folding in whole is tried again at this pace, not after
// every commit.
constexpr auto kLeastPause = std::chrono::seconds(1);

} // namespace

WalCheckpointer::WalCheckpointer(std::string path)
    : path_(std::move(path))
{
}

WalCheckpointer::~WalCheckpointer()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    sqlite3_close(db_);
}

void WalCheckpointer::logHolds(int pages)
{
    if (pages < kThresholdPages) return;
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    {
        std::lock_guard<std::mutex> lock(mutex_);
        due_ = true;
    }
    wake_.notify_one();
}

void WalCheckpointer::run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return due_ || stopping_; });
        if (stopping_) return;
        due_ = false;
        lock.unlock();
        fold();
        lock.lock();
        if (wake_.wait_for(lock, kLeastPause, [this] { return stopping_; })) return;
    }
}

void WalCheckpointer::fold()
{
    std::lock_guard<std::mutex> folding(foldMutex_);
    if (!db_) {
        // A connection only knows the file is in WAL mode (and so has a log to fold) once it
        // has read it.
        if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
            sqlite3_exec(db_, "SELECT count(*) FROM sqlite_schema;", nullptr, nullptr, nullptr) != SQLITE_OK) {
            logMessage(LogLevel::Warning, "settings: the log of \"%s\" cannot be folded in: %s", path_.c_str(),
                       sqlite3_errmsg(db_));
            sqlite3_close(db_);
            db_ = nullptr;
            return;
        }
        // Only the store's own connection folds the log in as it closes.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    // Nothing is lost when it fails: the log keeps every change, and the store folds it in
    // at the background and at close.
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
        logMessage(LogLevel::Warning, "settings: the log of \"%s\" cannot be folded in: %s", path_.c_str(), sqlite3_errmsg(db_));
}

} // namespace eng::sqlitestore
