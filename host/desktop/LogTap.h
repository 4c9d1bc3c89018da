// The log sink of a game session: keeps the game's diagnostics when asked (tests read them,
// down to the flow trace of Info level, where every node run is "flow exectue <script>"),
// hands each to its listener, and echoes to stderr what is at or above the echo level.
// Lines below both are not even formatted: a session that keeps nothing logs at its echo
// level.
#pragma once

#include "engine/base/Log.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class LogTap {
public:
    using Listener = std::function<void(eng::LogLevel, std::string_view)>;

    /// Becomes the log sink and sets the threshold: Info when lines are kept, else the echo
    /// level; both are restored on destruction.
    LogTap(eng::LogLevel echoLevel, bool keepLines);
    ~LogTap();
    LogTap(const LogTap&) = delete;
    LogTap& operator=(const LogTap&) = delete;

    /// The one listener that hears every line at or above the threshold (not owned; cleared
    /// with an empty function).
    void setListener(Listener listener) { listener_ = std::move(listener); }

    /// Lines kept since the start (only when keeping was asked for).
    const std::vector<std::string>& lines() const { return lines_; }
    /// Kept lines that contain `fragment`.
    size_t countContaining(std::string_view fragment) const;

private:
    void onLine(eng::LogLevel level, std::string_view line);

    Listener listener_;
    std::vector<std::string> lines_;
    eng::LogLevel echoLevel_;
    eng::LogLevel previousThreshold_;
    bool keepLines_;
};
