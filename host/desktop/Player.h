// The player proper: builds the session the options ask for, draws into a window or into
// the off-screen surface, runs the frame loop (paced to 60 frames per second unless --fast),
// holds the spin button for --autoplay, sells --purchase coins, takes the screenshots, prints
// one line per finished spin and a summary, and turns the run's health into the exit status.
#pragma once

#include "ExitStatus.h"
#include "PlayerOptions.h"

/// Exit statuses of slots-orvane: the project's own (tools/cli/ExitStatus.h).
inline constexpr int kExitOk = cli::kExitOk;
inline constexpr int kExitRunFailed = cli::kExitFailure; ///< a frame threw, an asset was missing, a message box was
                                                         ///< shown, a flow was refused or had unknown words, the
                                                         ///< profile, a screenshot or a purchase failed
inline constexpr int kExitBadOptions = cli::kExitUsage;

/// Runs the game as `options` say; returns the exit status.
int runPlayer(const PlayerOptions& options);
