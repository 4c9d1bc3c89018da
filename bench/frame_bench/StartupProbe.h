// Start-up cost: a fresh process boots the game headless like the player (first start,
// new profile) and runs frames until the first frame that shows the game screen with its
// fade over; it prints what that cost. The benchmark side starts such probes as child
// processes of this program and keeps the median of each figure, since a start-up can
// only be measured once per process.
#pragma once

#include <map>
#include <string>

namespace framebench {

/// The option that turns this program into a probe: `--startup-probe LEVEL`.
inline constexpr const char* kStartupProbeOption = "--startup-probe";

/// Runs one probe in this process (level 0: the game's own start) and prints its figures
/// as one line of key=value pairs; the exit status is 0 when the game screen came.
int runStartupProbe(int level);

/// Runs `probes` probes of `level` as child processes; the median of every figure by key
/// (milliseconds, except "frames" and "pictures"). Empty with `error` when a probe failed.
std::map<std::string, double> measureStartup(int level, int probes, std::string& error);

} // namespace framebench
