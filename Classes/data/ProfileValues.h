// ProfileValues: a number read from the profile as the game may use it. A stored value is
// never trusted past its range: one that is missing or not a finite number loads as the
// fallback, one outside [lo, hi] clamped into the range, and the log says which key, what
// it held and what it loads as. Every loader of the profile's numbers reads through here.
#pragma once

namespace ProfileValues {

/// The number under `key` within [lo, hi]; `fallback` (logged) when it is missing or not a
/// finite number, the nearest end (logged) when it lies outside.
double readNumber(const char* key, double lo, double hi, double fallback);
/// The same as a whole number (a fraction is cut off, not logged).
int readInt(const char* key, int lo, int hi, int fallback);

} // namespace ProfileValues
