// What the screen of a run shows and so waits for, in words: the error of a stalled run says
// it (which screen is up, the reels, the spin button, DOUBLE, the double-up table, the top
// dialog), so the log alone tells where the flow or autoplay got stuck.
#pragma once

#include <string>

class GameSession;

/// One line: "the game screen: reels idle, spin button normal and taking taps, DOUBLE lit
/// for a last win of 1333, no dialog open", or which other screen is up.
std::string describeScreen(const GameSession& session);
