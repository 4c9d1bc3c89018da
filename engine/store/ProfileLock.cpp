// The profile's advisory lock: taking it (waiting a moment for a game that is closing), the
// reasons it cannot be had, and giving it back.
#include "engine/store/ProfileLock.h"

#include "engine/base/Log.h"
#include "engine/store/ProfileInspection.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace eng::sqlitestore {
namespace {

// A game that is closing, or a report reading the file, lets go within this.
constexpr auto kLockWait = std::chrono::milliseconds(1000);
constexpr auto kLockRetry = std::chrono::milliseconds(20);

const char* const kInUse = "another game is playing on this profile (one game at a time can use it)";

bool diskIsFull(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

std::string openFailure(int error, bool fileExisted)
{
    if (diskIsFull(error)) return "the disk is full";
    if (fileExisted && (error == EACCES || error == EPERM || error == EROFS))
        return kReadOnlyReason;
    return std::string(fileExisted ? "it cannot be opened: " : "it cannot be created: ") + std::strerror(error);
}

// Some file systems keep no locks at all; the game still plays on them, unguarded.
bool locksUnsupported(int error)
{
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS;
}

// flock with a short wait: true once held; false with errno set when it never came.
bool lockWithin(int fd, int operation)
{
    const auto giveUp = std::chrono::steady_clock::now() + kLockWait;
    while (::flock(fd, operation | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= giveUp) return false;
        std::this_thread::sleep_for(kLockRetry);
    }
    return true;
}

// The locked descriptor is still the file at `path` (it was not replaced while we waited).
bool stillAt(int fd, const std::string& path)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

} // namespace

ProfileLock::ProfileLock(ProfileLock&& other) noexcept
    : fd_(other.fd_)
    , createdFile_(other.createdFile_)
{
    other.fd_ = -1;
}

ProfileLock& ProfileLock::operator=(ProfileLock&& other) noexcept
{
    if (this != &other) {
        release();
        fd_ = other.fd_;
        createdFile_ = other.createdFile_;
        other.fd_ = -1;
    }
    return *this;
}

void ProfileLock::release()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

ProfileLock ProfileLock::forGame(const std::string& path, std::string& whyNot)
{
    // A file replaced between the open and the lock is opened again, a few times at most.
    for (int attempt = 0; attempt < 3; ++attempt) {
        bool created = false;
        int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) {
            fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd < 0 && errno == EEXIST) continue;
            created = fd >= 0;
            if (fd < 0) {
                whyNot = openFailure(errno, false);
                return {};
            }
        }
        if (fd < 0) {
            whyNot = openFailure(errno, true);
            return {};
        }
        if (!lockWithin(fd, LOCK_EX)) {
            const int error = errno;
            if (locksUnsupported(error)) {
                logMessage(LogLevel::Warning, "settings: \"%s\" cannot be locked (%s); nothing keeps a second game off it",
                           path.c_str(), std::strerror(error));
                return ProfileLock(fd, created);
            }
            ::close(fd);
            whyNot = error == EWOULDBLOCK ? kInUse : std::string("it cannot be locked: ") + std::strerror(error);
            return {};
        }
        if (stillAt(fd, path)) return ProfileLock(fd, created);
        ::close(fd);
    }
    whyNot = "it was replaced again and again while it was being opened";
    return {};
}

ProfileLock ProfileLock::forReading(const std::string& path, bool& gameRunning, std::string& whyNot)
{
    gameRunning = false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        whyNot = std::string("it cannot be read: ") + std::strerror(errno);
        return {};
    }
    while (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int error = errno;
        if (locksUnsupported(error)) break;
        ::close(fd);
        if (error == EWOULDBLOCK) gameRunning = true;
        else whyNot = std::string("it cannot be locked: ") + std::strerror(error);
        return {};
    }
    return ProfileLock(fd, false);
}

} // namespace eng::sqlitestore
