// ProfileValues: a number read from the profile as the game may use it. A stored value is
// never trusted past its range: one that is missing or not a finite number loads as the
// fallback, one outside [lo, hi] clamped into the range, and the log says which key, what
// it held and what it loads as. Every loader of the profile's numbers reads through here,
// and the journal's records count their coins within the balance limit the same way.
#pragma once

#include <string>

namespace ProfileValues {

/// Whether a missing key is news: one the first-run install writes is, one the game writes
/// only later (the chosen bet, a decided question) is not.
enum class EMissing { Logged, Expected };

/// The number under `key` within [lo, hi]; `fallback` when it is missing (logged unless
/// expected) or not a finite number (logged), the nearest end (logged) when it lies outside.
double readNumber(const char* key, double lo, double hi, double fallback, EMissing missing = EMissing::Logged);
/// The same as a whole number (a fraction is cut off, not logged).
int readInt(const char* key, int lo, int hi, int fallback, EMissing missing = EMissing::Logged);

/// Coins a journal record holds (`what` of the `kind` record `id`), as the game may pay
/// them: past the balance limit they count as the limit, logged.
double recordCoins(const std::string& kind, long long id, const char* what, double coins);

} // namespace ProfileValues
