// One game per profile file. A game holds an exclusive advisory lock (flock) on the file
// itself from before SQLite first reads it until every connection to it is closed; a second
// game on the same file is refused. A report that only reads the file holds a shared one
// while it reads, so a game cannot start under it. The system drops a lock with the process
// that held it, so a killed game never leaves its profile locked for the next start.
//
// The lock is taken on a descriptor of its own, which must outlive SQLite's connections to
// the file: closing any descriptor of a file drops the process's POSIX locks on it, SQLite's
// among them.
#pragma once

#include <string>

namespace eng::sqlitestore {

class ProfileLock {
public:
    ProfileLock() = default;
    ~ProfileLock() { release(); }
    ProfileLock(ProfileLock&& other) noexcept;
    ProfileLock& operator=(ProfileLock&& other) noexcept;
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    /// The game's lock on `path`, creating an empty file when there is none. Not held, with
    /// the reason in `whyNot`, when the file cannot be written (read-only, a folder, no such
    /// folder, a full disk) or another game holds it. Nothing is created when it fails.
    static ProfileLock forGame(const std::string& path, std::string& whyNot);
    /// A reader's lock on the existing `path`. `gameRunning` comes back true, and the lock
    /// not held, when a game holds the file; not held with `whyNot` when it cannot be read.
    static ProfileLock forReading(const std::string& path, bool& gameRunning, std::string& whyNot);

    bool held() const { return fd_ >= 0; }
    /// True when taking the lock created the file (it held nothing before this open).
    bool createdFile() const { return createdFile_; }
    /// Drops the lock (after SQLite closed the file).
    void release();

private:
    ProfileLock(int fd, bool createdFile)
        : fd_(fd)
        , createdFile_(createdFile)
    {
    }

    int fd_ = -1;
    bool createdFile_ = false;
};

} // namespace eng::sqlitestore
