// Text of the number labels: truncation toward zero that saturates instead of overflowing,
// thousands grouping into a caller's buffer, and the hours:minutes:seconds clock. Everything
// writes into fixed buffers: labels format at every step of a roll.
#pragma once

#include <cstddef>
#include <string>

/// Size of the text buffer every formatValue writes into (terminator included).
inline constexpr size_t kNumberTextSize = 64;

/// `value` truncated toward zero; NaN gives 0, values past the range give its ends.
long long truncateToInt64(double value);
/// The same into 32 bits.
int truncateToInt32(double value);

/// Writes `n` with groups of three digits split by `separator` after `prefix` ("$1,234"); 0
/// gives prefix + "0" and a negative value puts its sign before the prefix ("-$1,234").
void formatGrouped(char* buffer, size_t size, long long n, char separator, const char* prefix);

/// Coins as a text says them: whole coins grouped by ',' and the word ("1,234 coins",
/// "1 coin"). Coins are never written as money.
void formatCoins(char* buffer, size_t size, double coins);
/// The same as a string, for sentences.
std::string coinText(double coins);

/// "%02d:%02d:%02d" of hours, minutes and seconds of `seconds` (truncated); hours do not wrap.
std::string valueToTimeString1(double seconds);
