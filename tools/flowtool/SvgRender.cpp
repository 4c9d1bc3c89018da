// Running Graphviz through posix_spawn with a fixed argument vector.
#include "SvgRender.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Opens the output file, spawns dot with a pipe as its stdin and that file as its stdout, sends
// the text and judges the run by its exit status. Since the child writes straight to a file, the
// parent can send all the text before it waits without the two blocking each other.
extern char** environ;

namespace {

// Closes a descriptor once, on every path out.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    void reset()
    {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

bool writeAll(int fd, const std::string& text)
{
    // A pipe may take only part of the text, so each round resumes at done. An interrupted write
    // is retried, and empty text succeeds without a write.
    size_t done = 0;
    while (done < text.size()) {
        ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

} // namespace

bool renderSvg(const std::string& dot, const std::string& outputPath, std::string& error)
{
    Descriptor output(::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (output.get() < 0) {
        error = "cannot write " + outputPath + ": " + std::strerror(errno);
        return false;
    }
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        error = std::string("cannot create a pipe: ") + std::strerror(errno);
        return false;
    }
    Descriptor readEnd(pipeEnds[0]);
    Descriptor writeEnd(pipeEnds[1]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // dup2 leaves close-on-exec off on the copies, so dot keeps its stdin and stdout but not the
    // write end, which would stop its input from ever ending.
    posix_spawn_file_actions_adddup2(&actions, readEnd.get(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output.get(), STDOUT_FILENO);
    char program[] = "dot";
    char format[] = "-Tsvg";
    char* argv[] = {program, format, nullptr};
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    readEnd.reset();
    output.reset();
    if (spawned != 0) {
        // posix_spawnp returns the error number itself, so errno is not consulted here.
        error = std::string("cannot run Graphviz dot: ") + std::strerror(spawned);
        ::unlink(outputPath.c_str());
        return false;
    }

    const bool sent = writeAll(writeEnd.get(), dot);
    // Closing the last write end gives dot its end of input; waiting before this would hang both
    // processes.
    writeEnd.reset();
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!sent || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "Graphviz dot failed to render " + outputPath;
        ::unlink(outputPath.c_str());
        return false;
    }
    return true;
}
