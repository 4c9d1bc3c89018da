// Running the slotsim executable from a test: its status, what it printed on each stream,
// and the csv report read into a lookup of "section/item/field" → value.
#pragma once

#include "TempDir.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>

struct SimRun {
    int status = -1;
    std::string out;
    std::string err;
};

/// Runs slotsim with `arguments` (shell words), stdout and stderr kept apart.
inline SimRun runSlotsim(const std::string& arguments)
{
    SimRun run;
    TempDir dir;
    const std::string errFile = dir.file("stderr.txt");
    const std::string command = std::string(SLOTSIM) + " " + arguments + " 2>" + errFile;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> chunk{};
    size_t got = 0;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) run.out.append(chunk.data(), got);
    const int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream err(errFile);
    std::ostringstream text;
    text << err.rdbuf();
    run.err = text.str();
    return run;
}

/// The fixture tables of this suite.
inline std::string fixture(const char* name)
{
    return std::string(SLOTS_SOURCE_DIR) + "/tests/slotsim/fixtures/" + name;
}

/// A csv report as "section/item/field" → value; quoted items lose their quotes.
inline std::map<std::string, std::string> readCsvReport(const std::string& csv)
{
    std::map<std::string, std::string> values;
    std::istringstream lines(csv);
    std::string line;
    while (std::getline(lines, line)) {
        std::string fields[4];
        size_t field = 0;
        bool quoted = false;
        for (const char c : line) {
            if (c == '"') {
                quoted = !quoted;
            } else if (c == ',' && !quoted && field < 3) {
                ++field;
            } else {
                fields[field] += c;
            }
        }
        values[fields[0] + "/" + fields[1] + "/" + fields[2]] = fields[3];
    }
    return values;
}
