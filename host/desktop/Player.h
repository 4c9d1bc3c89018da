// The player proper: builds the session the options ask for, draws into a window or into
// the off-screen surface, runs the frame loop (paced to 60 frames per second unless --fast),
// holds the spin button for --autoplay, sells --purchase coins, takes the screenshots, prints
// one line per finished spin and a summary, and turns the run's health into the exit status.
#pragma once

#include "PlayerOptions.h"

/// Exit statuses of slots-orvane.
inline constexpr int kExitOk = 0;
inline constexpr int kExitRunFailed = 1;  ///< a frame threw, an asset was missing, a message box
                                          ///< was shown, the profile or a screenshot failed
inline constexpr int kExitBadOptions = 2;

/// Runs the game as `options` say; returns the exit status.
int runPlayer(const PlayerOptions& options);
