// slotsim's progress on stderr while a run plays: "spins 4194304 / 100000000 (4 %),
// 7.21 M spins/s, eta 13 s", from the count every worker adds to. On a terminal the line
// is redrawn in place five times a second; asked for (--progress) with stderr going
// elsewhere, a line is written every second, so a log shows it too. The last line gives
// the whole run's time in place of the eta.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

/// The progress line's text after `done` of `total` spins in `seconds`; `finished` gives
/// the time taken instead of what is left.
std::string progressText(uint64_t done, uint64_t total, double seconds, bool finished);

class ProgressLine {
public:
    /// Shown when stderr is a terminal or when `requested`.
    ProgressLine(const std::atomic<uint64_t>& spinsDone, uint64_t total, bool requested);
    /// Shows the line again if it is time to.
    void update();
    /// Shows the last line.
    void finish();

private:
    void show(bool finished);

    const std::atomic<uint64_t>& spinsDone_;
    const uint64_t total_;
    const bool terminal_;
    const bool shown_;
    const std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastShown_;
};
