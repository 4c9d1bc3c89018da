// Text of the number labels: the one conversion of an amount into the whole number shown
// (toward zero, saturating instead of overflowing), thousands grouping into a caller's
// buffer, and the hours:minutes:seconds clock. Everything writes into fixed buffers: labels
// format at every step of a roll.
#pragma once

#include <cstddef>
#include <string>

/// Size of the text buffer every formatValue writes into (terminator included).
inline constexpr size_t kNumberTextSize = 64;

/// The whole number every label, banner and ledger shows for `value` (an amount of coins
/// above all): toward zero, except that a value within a millionth of the next whole number
/// away from zero counts as it (payouts summed in double can land a hair short of the whole
/// number they make); NaN gives 0, values past the range give its ends.
long long wholeCoins(double value);
/// The same, held within 32 bits.
int wholeCoins32(double value);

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
