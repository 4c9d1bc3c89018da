// Command line of slotsim, checked once here: every later stage trusts these values.
#pragma once

#include <cstdint>
#include <string>

struct SSimOptions {
    int level = 0;
    uint64_t spins = 0;
    long seed = 1;
    int betIndex = 0;
    int jobs = 1;
    std::string plotPath; ///< empty: no plot
};

/// Outcome of reading the command line.
enum class ESimParse { Run, Help, Error };

/// Reads argv into `options`; on Error `error` says what was wrong.
ESimParse parseSimOptions(int argc, char** argv, SSimOptions& options, std::string& error);
/// The usage text.
const char* simUsage();
