// Parsing of slotsim's flags: "--name value" or "--name=value", each at most once.
#include "SimOptions.h"

#include <cerrno>
#include <cstdlib>
#include <set>
#include <string_view>

namespace {

// Turns the command line into an SSimOptions in one pass, stopping at the first mistake with a
// message in error. Each argument is split into name and value, checked for repetition, then
// range-checked and stored by the branch for its name. Options read before a mistake stay stored,
// so the struct is complete only when the result is Run.
constexpr int kMaxJobs = 256;

// A whole decimal integer in [lo, hi], or false.
bool readInteger(const std::string& text, long long lo, long long hi, long long& value)
{
    if (text.empty()) return false;
    // strtoll sets errno on overflow but does not clear it on success, so an old error must be
    // wiped first for the test below to mean anything.
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    // Stopping anywhere but at the terminator means trailing characters, so 12x is refused; value
    // is written only once every test has passed.
    if (errno != 0 || end == nullptr || *end != '\0' || parsed < lo || parsed > hi) return false;
    value = parsed;
    return true;
}

} // namespace

const char* simUsage()
{
    return "usage: slotsim --level N --spins M [--seed S] [--bet-index I] [--jobs J] [--plot FILE.svg]\n"
           "  --level N      level 1 to 5, played with its shipped tables\n"
           "  --spins M      paid spins to play, at least 1\n"
           "  --seed S       seed of the game's random generator (default 1)\n"
           "  --bet-index I  bet step 0 to 10 (default 0)\n"
           "  --jobs J       worker processes, 1 to 256 (default 1); seeds derive from S\n"
           "  --plot FILE    writes the win histogram and the balance curve as SVG\n";
}

ESimParse parseSimOptions(int argc, char** argv, SSimOptions& options, std::string& error)
{
    std::set<std::string> seen;
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        // Help ends the parse at once, before the required options are checked.
        if (name == "--help" || name == "-h") return ESimParse::Help;
        std::string value;
        const size_t equals = name.find('=');
        // The split is at the first equals sign, so --plot=a=b.svg gives the name --plot and the
        // value a=b.svg.
        if (name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        } else if (i + 1 < argc) {
            // The next argument is consumed whatever it looks like, which lets --seed -5 pass a
            // negative number.
            value = argv[++i];
        } else {
            error = "missing value after " + name;
            return ESimParse::Error;
        }
        // The name has already lost its value here, so --seed=1 followed by --seed 2 counts as a
        // repeat.
        if (!seen.insert(name).second) {
            error = name + " given twice";
            return ESimParse::Error;
        }
        long long number = 0;
        if (name == "--level") {
            if (!readInteger(value, 1, 5, number)) {
                error = "--level must be 1 to 5, not '" + value + "'";
                return ESimParse::Error;
            }
            options.level = static_cast<int>(number);
        } else if (name == "--spins") {
            if (!readInteger(value, 1, 1'000'000'000'000LL, number)) {
                error = "--spins must be a whole number of at least 1, not '" + value + "'";
                return ESimParse::Error;
            }
            options.spins = static_cast<uint64_t>(number);
        } else if (name == "--seed") {
            // The 32-bit range keeps the cast to long lossless even on platforms where long has 32
            // bits.
            if (!readInteger(value, -2147483648LL, 2147483647LL, number)) {
                error = "--seed must be a 32-bit integer, not '" + value + "'";
                return ESimParse::Error;
            }
            options.seed = static_cast<long>(number);
        } else if (name == "--bet-index") {
            if (!readInteger(value, 0, 10, number)) {
                error = "--bet-index must be 0 to 10, not '" + value + "'";
                return ESimParse::Error;
            }
            options.betIndex = static_cast<int>(number);
        } else if (name == "--jobs") {
            // The error message and the usage text spell this limit out as 256, so they must
            // change together with kMaxJobs.
            if (!readInteger(value, 1, kMaxJobs, number)) {
                error = "--jobs must be 1 to 256, not '" + value + "'";
                return ESimParse::Error;
            }
            options.jobs = static_cast<int>(number);
        } else if (name == "--plot") {
            if (value.empty()) {
                error = "--plot needs a file name";
                return ESimParse::Error;
            }
            options.plotPath = value;
        } else {
            error = "unknown option " + name;
            return ESimParse::Error;
        }
    }
    // Zero can only be the untouched default, because both options refuse values below 1.
    if (options.level == 0 || options.spins == 0) {
        error = "--level and --spins are required";
        return ESimParse::Error;
    }
    return ESimParse::Run;
}
