// --history N: the game recall as text. Prints the newest spins the profile's journal keeps,
// newest first and numbered from 1, with their level, time, bet, win, the grid they ended
// on and its winning lines in the level's symbol names, and the double-up each win was
// gambled in with its outcome; then exits. No game runs, and the profile is only read (a
// damaged one is reported, not set aside).
#pragma once

#include <string>

/// Prints the newest `count` spins of the profile at `profilePath`; the exit status (1 when
/// the profile is missing, damaged or cannot be read, with the reason on stderr).
int printHistory(const std::string& profilePath, int count);
