// The exit statuses every program of the project leaves with (slots-orvane, flowtool,
// assetgen, slotsim). Kept apart from CommandLine.h so that code reporting a status needs
// no command-line parser.
#pragma once

namespace cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1; ///< the work failed: unreadable input, unwritable output, a failed check or run
inline constexpr int kExitUsage = 2;   ///< the command line was wrong

} // namespace cli
