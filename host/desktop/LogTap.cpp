// Keeping, forwarding and echoing the session's log lines.
#include "LogTap.h"

#include <cstdio>

LogTap::LogTap(eng::LogLevel echoLevel, bool keepLines)
    : echoLevel_(echoLevel), previousThreshold_(eng::logLevel()), keepLines_(keepLines)
{
    // Keeping lines lowers a higher threshold to Info. With an echo level of Warning, Info lines
    // are then kept and heard by the listener, and onLine's own test holds them off stderr.
    eng::setLogLevel(keepLines && echoLevel > eng::LogLevel::Info ? eng::LogLevel::Info : echoLevel);
    eng::setLogSink([this](eng::LogLevel level, std::string_view line) { onLine(level, line); });
}

LogTap::~LogTap()
{
    // The sink holds `this`, so it is removed before the object goes.
    eng::setLogSink({});
    eng::setLogLevel(previousThreshold_);
}

size_t LogTap::countContaining(std::string_view fragment) const
{
    size_t count = 0;
    for (const std::string& line : lines_) {
        if (line.find(fragment) != std::string::npos) ++count;
    }
    return count;
}

void LogTap::onLine(eng::LogLevel level, std::string_view line)
{
    if (keepLines_) lines_.emplace_back(line);
    if (listener_) listener_(level, line);
    if (level >= echoLevel_) {
        const char* tag = level >= eng::LogLevel::Error ? "error" : level >= eng::LogLevel::Warning ? "warning" : "info";
        // A string_view need not end in a null character, so the length is passed along.
        std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(line.size()), line.data());
    }
}
