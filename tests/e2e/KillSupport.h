// Kill tests on a real profile file: a child process plays the game and kills itself the
// moment its log shows a chosen line, so the kill always lands in the same place; the
// profile file is then read with SQLite and a JSON parser, not with the game's own journal
// code, to know what the next start must pay or take up.
#pragma once

#include "GameHarness.h"

#include "LogTap.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sqlite3.h>

#include <csignal>
#include <functional>
#include <map>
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

/// A spin record as the file holds it.
struct RawSpin {
    long long id = 0;
    double bet = 0.0;
    bool freeSpin = false;
    long long holder = 0;
    double unpaid = 0.0; ///< coins of the decided steps not credited yet
    int steps = 0;
};

/// What the profile file holds, read with SQLite directly.
struct RawProfile {
    double coins = 0.0;
    std::vector<RawSpin> openSpins;
    /// held coins of the open feature records, by id
    std::map<long long, double> openHeld;
    std::map<long long, double> closedHeld;
    /// the numbers in the state of each open feature record, by id and name
    std::map<long long, std::map<std::string, double>> openState;
};

inline RawProfile readProfile(const std::string& path)
{
    RawProfile raw;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << path;
        sqlite3_close(db);
        return raw;
    }
    sqlite3_stmt* row = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = 'coin';", -1, &row, nullptr);
    if (sqlite3_step(row) == SQLITE_ROW) raw.coins = sqlite3_column_double(row, 0);
    sqlite3_finalize(row);
    sqlite3_prepare_v2(db, "SELECT id, kind, settled, body FROM journal ORDER BY id;", -1, &row, nullptr);
    while (sqlite3_step(row) == SQLITE_ROW) {
        const long long id = sqlite3_column_int64(row, 0);
        const std::string kind = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
        const bool settled = sqlite3_column_int(row, 2) != 0;
        rapidjson::Document body;
        body.Parse(reinterpret_cast<const char*>(sqlite3_column_text(row, 3)));
        if (kind != "spin") {
            (settled ? raw.closedHeld : raw.openHeld)[id] = body["held"].GetDouble();
            if (settled) continue;
            for (const auto& member : body["state"].GetObject()) {
                if (member.value.IsNumber()) raw.openState[id][member.name.GetString()] = member.value.GetDouble();
            }
            continue;
        }
        if (settled) continue;
        RawSpin spin;
        spin.id = id;
        spin.bet = body["bet"].GetDouble();
        spin.freeSpin = std::string(body["use"].GetString()) == "free";
        spin.holder = body["holder"].GetInt64();
        const rapidjson::Value& steps = body["steps"];
        spin.steps = static_cast<int>(steps.Size());
        for (rapidjson::SizeType i = static_cast<rapidjson::SizeType>(body["paid"].GetInt()); i < steps.Size(); ++i)
            spin.unpaid += steps[i]["win"].GetDouble();
        raw.openSpins.push_back(spin);
    }
    sqlite3_finalize(row);
    sqlite3_close(db);
    return raw;
}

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
        SpinTracker& spins = game.session().spins();
        game.session().log().setListener([&](eng::LogLevel, std::string_view line) {
            spins.onLogLine(line);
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
