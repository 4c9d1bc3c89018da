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
///   cpu_ms          process CPU, every thread, from the process's start
///   main_ms         the rendering thread's share of it
///   to_main_ms      process CPU spent before the probe began (loading, static set-up)
///   wall_ms         wall time from the probe's start
///   draw_ms, frames the rendering thread's CPU in drawing, over that many frames
///   decode_ms       CPU of every picture decode, on whichever thread, over `pictures`
///   decode_main_ms  the part of it on the rendering thread
///   build_ms        the frame that built the game screen, without its drawing and decoding
int runStartupProbe(int level);

/// Runs `probes` probes of `level` as child processes; the median of every figure by key.
/// Empty with `error` when a probe failed.
std::map<std::string, double> measureStartup(int level, int probes, std::string& error);

} // namespace framebench
