// Running the slotsim executable from a test: its status, what it printed on each stream
// (through the suites' shared command runner), and the csv report read into a lookup of
// "section/item/field" → value.
#pragma once

#include "CommandRun.h"
#include "TempDir.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>

struct SimRun {
    int status = -1;
    std::string out;
    std::string err;
};

/// Runs slotsim with `arguments` (shell words), its standard output and error kept apart.
inline SimRun runSlotsim(const std::string& arguments)
{
    TempDir dir;
    const std::string errFile = dir.file("stderr.txt");
    const CommandRun run = runCommand(std::string(SLOTSIM) + " " + arguments + " 2>" + errFile);
    std::ifstream err(errFile);
    std::ostringstream text;
    text << err.rdbuf();
    return {run.status, run.output, text.str()};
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
