// Kill tests on a real profile file: a child process plays the game and kills itself the
// moment its log shows a chosen line, so the kill always lands in the same place; the
// profile file is then read with SQLite and a JSON parser (RawProfile.h), not with the
// game's own journal code, to know what the next start must pay or take up.
#pragma once

#include "GameHarness.h"

#include "LogTap.h"
#include "RawProfile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace e2e {

/// Game time a killed child plays at most before it counts as never reaching its kill.
inline constexpr double kMostGameSeconds = 900.0;
// Exit codes of a child that was not killed where the case wanted.
inline constexpr int kNoBoot = 10;
inline constexpr int kNeverReached = 11;

inline GameHarness::Options onProfile(const std::string& profile, int level, long seed)
{
    GameHarness::Options options;
    options.startLevel = level;
    options.seed = seed;
    options.profilePath = profile;
    return options;
}

/// Where a case kills the game: at the `occurrence`-th log line holding `marker`, counted
/// once a line holding `after` went by (from the start when `after` is empty). Without a
/// marker the case's own play kills the game.
struct KillPoint {
    std::string after;
    std::string marker;
    int occurrence = 1;
};

/// Plays `play` in a child process that kills itself at `point`; true when it was killed there.
inline bool killedAt(const std::string& profile, int level, long seed, const KillPoint& point,
                     const std::function<void(GameHarness&)>& play)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        GameHarness game(onProfile(profile, level, seed));
        if (!game.started() || !game.waitForGameScreen()) ::_exit(kNoBoot);
        bool armed = point.after.empty();
        int seen = 0;
        game.session().log().setListener([&](eng::LogLevel, std::string_view line) {
            if (!armed) {
                armed = line.find(point.after) != std::string_view::npos;
                return;
            }
            if (!point.marker.empty() && line.find(point.marker) != std::string_view::npos && ++seen == point.occurrence)
                ::raise(SIGKILL);
        });
        play(game);
        ::_exit(kNeverReached);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
        ADD_FAILURE() << "the game was not killed where the case wanted (exit " << WEXITSTATUS(status) << ")";
        return false;
    }
    return true;
}

/// Holds the spin button into auto-spin and lets the game play.
inline void autoSpin(GameHarness& game)
{
    ASSERT_TRUE(game.holdIntoAutoSpin());
    game.advance(kMostGameSeconds);
}

} // namespace e2e
