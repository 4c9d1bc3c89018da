// printf-style logging with levels. Messages below the threshold are dropped before
// formatting, so bulk runs can silence per-spin diagnostics cheaply. The sink defaults to
// stderr; tests install their own to read what was logged.
#pragma once

#include <functional>
#include <string_view>

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Silent = 4 };

using LogSink = std::function<void(LogLevel, std::string_view)>;

/// Formats and writes one line when `level` is at or above the threshold.
void logMessage(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
/// Sets the lowest level that is written (Info by default).
void setLogLevel(LogLevel level);
/// The lowest level that is written.
LogLevel logLevel();
/// Replaces where lines go; an empty sink restores stderr.
void setLogSink(LogSink sink);

} // namespace eng

/// The game's diagnostics: a line at Info level.
#define ENG_LOG(...) ::eng::logMessage(::eng::LogLevel::Info, __VA_ARGS__)
