// Log formatting and sinks.
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>

namespace eng {
namespace {

// The threshold and sink are process-wide state that every logMessage call reads. A message is
// filtered, formatted into a fixed buffer and then given either to the sink or to stderr, not
// both.
LogLevel g_threshold = LogLevel::Info;
LogSink g_sink;

const char* levelTag(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Silent: break;
    }
    return "";
}

} // namespace

void logMessage(LogLevel level, const char* format, ...)
{
    // The second test matters when the threshold is itself Silent, as the first would let a Silent
    // message through.
    if (level < g_threshold || level == LogLevel::Silent) return;
    char buffer[2048];
    va_list args;
    va_start(args, format);
    int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (length < 0) return;
    // vsnprintf returns the full length even when it cut the text: 3000 becomes 2047 here.
    size_t used = static_cast<size_t>(length) < sizeof buffer ? static_cast<size_t>(length) : sizeof buffer - 1;
    // The view points into the local buffer, so a sink must copy text it wants to keep.
    std::string_view line(buffer, used);
    if (g_sink) {
        g_sink(level, line);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", levelTag(level), static_cast<int>(line.size()), line.data());
}

void setLogLevel(LogLevel level)
{
    g_threshold = level;
}

LogLevel logLevel()
{
    return g_threshold;
}

void setLogSink(LogSink sink)
{
    g_sink = std::move(sink);
}

} // namespace eng
