// Opening an output file before the run and filling it after.
#include "SimOutputFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

SimOutputFile::~SimOutputFile()
{
    if (fd_ < 0) return;
    close(fd_);
    if (created_) unlink(path_.c_str());
}

std::string SimOutputFile::failure(const char* doing) const
{
    return std::string("cannot ") + doing + " the " + what_ + " " + path_ + ": " + std::strerror(errno);
}

bool SimOutputFile::open(const std::string& path, const char* what, std::string& error)
{
    // Opened without truncation: what the file holds stays until the run has its report.
    path_ = path;
    what_ = what;
    fd_ = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd_ < 0 && errno == ENOENT) {
        fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        created_ = fd_ >= 0;
    }
    if (fd_ >= 0) return true;
    error = failure("write");
    return false;
}

bool SimOutputFile::replaceWith(const std::string& text, std::string& error)
{
    bool ok = ftruncate(fd_, 0) == 0;
    for (size_t written = 0; ok && written < text.size();) {
        const ssize_t n = pwrite(fd_, text.data() + written, text.size() - written, static_cast<off_t>(written));
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;
        ok = n > 0;
        if (ok) written += static_cast<size_t>(n);
    }
    if (!ok) error = failure("write");
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0 && ok) {
        error = failure("write");
        ok = false;
    }
    // A file of this run's own that could not be filled is not left half written.
    if (!ok && created_) unlink(path_.c_str());
    return ok;
}
