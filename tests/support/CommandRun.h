// Running one of the project's programs as a user does from a shell, for the tests of
// command lines: the exit status and what it printed.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

struct CommandRun {
    int status = -1;    ///< the exit status; -1 when the program did not exit normally
    std::string output; ///< standard output, and standard error too unless left out
};

/// Runs `commandLine` through the shell (the tests' own fixed arguments only); a redirection
/// of standard output inside it leaves standard error to the run.
inline CommandRun runCommand(const std::string& commandLine, bool withErrors = true)
{
    CommandRun run;
    const std::string command = "(" + commandLine + ")" + (withErrors ? " 2>&1" : " 2>/dev/null");
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> chunk{};
    size_t got = 0;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) run.output.append(chunk.data(), got);
    const int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}
