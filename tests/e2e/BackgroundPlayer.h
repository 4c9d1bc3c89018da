// The player in a process of its own that the test does not wait for: started through the
// shell (its command may begin with an emulator), read line by line while it plays, killed or
// waited for. Where a second process on the same files is the point of a test.
#pragma once

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>

namespace e2e {

class BackgroundPlayer {
public:
    /// Starts `SLOTS_PLAYER arguments` (the tests' own fixed arguments only).
    explicit BackgroundPlayer(const std::string& arguments)
    {
        std::fflush(nullptr);
        const std::string command = "echo $$; exec " + std::string(SLOTS_PLAYER) + " " + arguments + " 2>&1";
        pipe_ = ::popen(command.c_str(), "r");
        std::string pid;
        if (pipe_ && readLine(pid)) pid_ = static_cast<pid_t>(std::stol(pid));
        output_.clear();
    }
    ~BackgroundPlayer()
    {
        if (!pipe_) return;
        if (pid_ > 0) ::kill(pid_, SIGKILL);
        ::pclose(pipe_);
    }
    BackgroundPlayer(const BackgroundPlayer&) = delete;
    BackgroundPlayer& operator=(const BackgroundPlayer&) = delete;

    bool started() const { return pid_ > 0; }
    /// Reads what it prints until a line holds `marker`; false when it ended first.
    bool readUntil(const std::string& marker)
    {
        for (std::string line; readLine(line);) {
            if (line.find(marker) != std::string::npos) return true;
        }
        return false;
    }
    /// Kills it where it is (SIGKILL, as the system kills an app).
    void kill()
    {
        if (pid_ > 0) ::kill(pid_, SIGKILL);
        finish();
    }
    /// Waits for it to end: its exit status (-1 when it did not exit by itself).
    int finish()
    {
        if (!pipe_) return status_;
        for (std::string line; readLine(line);) {
        }
        const int raw = ::pclose(pipe_);
        pipe_ = nullptr;
        pid_ = -1;
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return status_;
    }
    /// Everything it printed so far.
    const std::string& output() const { return output_; }

private:
    bool readLine(std::string& line)
    {
        line.clear();
        for (int c; (c = std::fgetc(pipe_)) != EOF;) {
            if (c == '\n') {
                output_ += line + "\n";
                return true;
            }
            line += static_cast<char>(c);
        }
        output_ += line;
        return !line.empty();
    }

    std::FILE* pipe_ = nullptr;
    pid_t pid_ = -1;
    int status_ = -1;
    std::string output_;
};

} // namespace e2e
