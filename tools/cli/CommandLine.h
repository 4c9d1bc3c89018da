// The command-line conventions of the project's programs (slots-orvane, flowtool, assetgen,
// slotsim), on CLI11 (exit statuses in ExitStatus.h):
//   --help (or -h)   the options on stdout, exit status 0;
//   a usage error    "program: what is wrong" on stderr (CLI11 names the option or the
//                    stray argument), then a pointer to --help, exit status 2;
//   a failure        "program: what failed" on stderr, exit status 1;
//   an option given twice takes its last value.
// Numbers go through the validators below, which refuse what is not a number, not finite
// or out of range, naming the option and the value.
//
// Use: build a CLI::App, add options (with ->check(cli::wholeIn(...)) and the like), then
//   if (std::optional<int> status = cli::parse(app, argc, argv)) return *status;
#pragma once

#include "ExitStatus.h"

#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <vector>

namespace cli {

/// Parses the arguments into `app`. A status to leave with when parsing ended the program
/// (--help printed: 0; a usage error reported: 2); nothing when the program goes on.
std::optional<int> parse(CLI::App& app, int argc, const char* const* argv);
/// The same for the arguments after the program name.
std::optional<int> parse(CLI::App& app, std::vector<std::string> args);

/// Prints "program: message" on stderr and returns kExitFailure.
int fail(const std::string& program, const std::string& message);
/// Prints "program: message" and the pointer to --help on stderr and returns kExitUsage, for
/// the checks that need the whole command line.
int usageError(const std::string& program, const std::string& message);

/// A whole number from `min` to `max`.
CLI::Validator wholeIn(long long min, long long max);
/// A finite number from `min` to `max`.
CLI::Validator numberIn(double min, double max);
/// A finite number above 0 and at most `max` (seconds, intervals).
CLI::Validator positiveUpTo(double max);

} // namespace cli
