// The progress line's text and its pace.
#include "SimProgress.h"

#include <cstdio>
#include <unistd.h>

namespace {

// Shortest gaps between two progress lines. update() compares the time since the last one with the
// gap for a terminal or a log and returns at once when it is too early, so callers may call it far
// more often than lines appear.
constexpr std::chrono::milliseconds kTerminalPace{200};
constexpr std::chrono::milliseconds kLogPace{1000};

// "4.2 s", "43 s", "12 min 05 s", "2 h 05 min".
std::string duration(double seconds)
{
    // Rounded to the nearest second before the unit is chosen, so 59.6 seconds becomes 60 and
    // prints as "1 min 00 s", not as "60 s".
    const auto whole = static_cast<long long>(seconds + 0.5);
    char text[48];
    // From 9.95 on, one decimal would round to "10.0 s", so such times go to the whole-second
    // form.
    if (seconds < 9.95) {
        std::snprintf(text, sizeof text, "%.1f s", seconds);
    } else if (whole < 60) {
        std::snprintf(text, sizeof text, "%lld s", whole);
    } else if (whole < 3600) {
        std::snprintf(text, sizeof text, "%lld min %02lld s", whole / 60, whole % 60);
    } else {
        // The remainder is taken first, then divided: 7500 seconds give 2 hours and 300 / 60 = 5
        // minutes. Leftover seconds are dropped.
        std::snprintf(text, sizeof text, "%lld h %02lld min", whole / 3600, whole % 3600 / 60);
    }
    return text;
}

} // namespace

std::string progressText(uint64_t done, uint64_t total, double seconds, bool finished)
{
    char text[160];
    // The cast truncates, so 999 of 1000 shows 99 %. An empty run counts as complete, which also
    // avoids dividing by zero.
    const int percent = total > 0 ? static_cast<int>(100.0 * static_cast<double>(done) / static_cast<double>(total)) : 100;
    int length = std::snprintf(text, sizeof text, "spins %llu / %llu (%d %%)", static_cast<unsigned long long>(done),
                               static_cast<unsigned long long>(total), percent);
    std::string line(text, static_cast<size_t>(length));
    // No pace before the first spins are counted (and timed).
    if (done == 0 || seconds <= 0.0) return line;
    const double perSecond = static_cast<double>(done) / seconds;
    if (perSecond >= 1e6) {
        length = std::snprintf(text, sizeof text, ", %.2f M spins/s", perSecond / 1e6);
    } else {
        length = std::snprintf(text, sizeof text, ", %.0f spins/s", perSecond);
    }
    line.append(text, static_cast<size_t>(length));
    if (finished) return line + ", " + duration(seconds);
    // The subtraction is unsigned, so done must not exceed total. With 95805696 spins left at 7.21
    // million a second, the eta is 13 s.
    return line + ", eta " + duration(static_cast<double>(total - done) / perSecond);
}

// The initialisers depend on the order in which the members are declared: shown_ reads terminal_,
// and lastShown_ reads start_. The counter is kept by reference, so it must outlive this object.
// Since lastShown_ begins at the start time, the first line waits one full pace.
ProgressLine::ProgressLine(const std::atomic<uint64_t>& spinsDone, uint64_t total, bool requested)
    : spinsDone_(spinsDone), total_(total), terminal_(isatty(STDERR_FILENO) != 0), shown_(terminal_ || requested),
      start_(std::chrono::steady_clock::now()), lastShown_(start_)
{
}

void ProgressLine::update()
{
    if (!shown_) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastShown_ < (terminal_ ? kTerminalPace : kLogPace)) return;
    lastShown_ = now;
    show(false);
}

// Ignores the pace, so the closing line appears even just after an update.
void ProgressLine::finish()
{
    if (shown_) show(true);
}

void ProgressLine::show(bool finished)
{
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    const std::string text = progressText(spinsDone_.load(), total_, seconds, finished);
    // On a terminal the line is drawn over the last one; the padding clears a longer one.
    if (terminal_) {
        // The carriage return goes back to the start of the same row. Only the closing line ends
        // with a newline, so whatever is printed next starts on a row of its own.
        std::fprintf(stderr, "\r%-78s%s", text.c_str(), finished ? "\n" : "");
    } else {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    std::fflush(stderr);
}
