// The player killed at random moments: a headless auto-spin run on a real profile gets
// SIGKILL after a random wall-clock delay, then the file is checked with SQLite and the
// next start settles what was under way. Each level keeps one profile across its kills, so
// kills land on the way into and inside the feature games as they come up.
//
// Per kill: the file passes SQLite's integrity check (else a tear); the balance, plus the
// stake of a spin under way, is no lower than the last balance the run reported as saved
// with what the spins settled after that line moved (else a loss); and the next start moves no value: the balance plus every open feature's
// held coins plus what the open spin is owed (its undecided stake back, or its decided
// unpaid win) is the same after the start as before it (else lost or paid twice). The
// expected values come from the player's spin lines and from the file read directly.
//
// ctest runs a handful of kills (label slow); `scripts/soak kill N` runs N through
// SLOTS_KILL_SOAK_KILLS and SLOTS_KILL_SOAK_SEED.
#include "GameHarness.h"
#include "RawProfile.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace e2e {
namespace {

constexpr int kLevels = 5;
constexpr double kShortestDelay = 0.05; // wall seconds from the start to the kill
constexpr double kLongestDelay = 8.0;

/// How far two sums of coins near `coins` may differ by rounding alone: the game keeps its
/// balances as floats, a few of whose steps apart two equal sums can land.
double coinSlack(double coins)
{
    const float near = static_cast<float>(std::fabs(coins));
    return std::max(0.01, 4.0 * static_cast<double>(std::nextafter(near, INFINITY) - near));
}

/// A whole number from the environment, or `fallback` when the variable is not set.
long settingFromEnvironment(const char* name, long fallback, long least)
{
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < least) {
        ADD_FAILURE() << name << " takes a whole number from " << least << ", not '" << text << "'";
        return fallback;
    }
    return value;
}

/// What a killed run printed, and whether the kill is what ended it.
struct KilledRun {
    bool killed = false;
    int exitStatus = -1;   ///< when it ended before the kill
    std::string output;
};

/// Runs the player headless with auto-spin on `profile` and kills it after `delay` seconds.
KilledRun runAndKill(const std::string& profile, const std::string& outputFile, int level, long seed, double delay)
{
    KilledRun run;
    const std::vector<std::string> args = {SLOTS_PLAYER, "--headless", "--fast", "--autoplay", "--level", std::to_string(level),
                                           "--seed", std::to_string(seed), "--seconds", "100000", "--assets", SLOTS_ASSET_DIR,
                                           "--profile", profile};
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return run;
    if (child == 0) {
        const int out = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0) ::_exit(127);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
        // SLOTS_PLAYER is a shell command (an emulator may come first); exec keeps the pid.
        std::string command = "exec";
        for (const std::string& arg : args) command += " " + arg;
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(delay);
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
    std::ifstream in(outputFile);
    std::ostringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
}

/// What a run's spin lines said: how many whole lines, and the balance of the last one
/// (-1 when it was printed as not saved).
struct Reported {
    int spins = 0;
    double coins = -1.0;
};

Reported reportedBy(const std::string& output)
{
    Reported reported;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (lines.eof()) break; // the kill may have cut this line short
        if (line.rfind("spin ", 0) != 0) continue;
        ++reported.spins;
        const size_t at = line.find(", not saved") == std::string::npos ? line.find(", coins ") : std::string::npos;
        long long shown = 0;
        if (at != std::string::npos && std::sscanf(line.c_str() + at, ", coins %lld", &shown) == 1) {
            reported.coins = static_cast<double>(shown);
        } else {
            reported.coins = -1.0;
        }
    }
    return reported;
}

/// What the profile is worth with everything under way settled: the balance, the coins the
/// open features hold, and what the open spins are owed.
double valueOf(const RawProfile& profile)
{
    double value = profile.coins;
    for (const auto& [id, held] : profile.openHeld) value += held;
    for (const RawSpin& spin : profile.openSpins) {
        if (spin.steps > 0) value += spin.unpaid;  // decided: its win is owed (to the balance or its feature)
        else if (!spin.freeSpin) value += spin.bet; // undecided: the stake comes back
    }
    return value;
}

double stakeUnderWay(const RawProfile& profile)
{
    double stake = 0.0;
    for (const RawSpin& spin : profile.openSpins) stake += spin.freeSpin ? 0.0 : spin.bet;
    return stake;
}

/// The staked meter of a profile, 0 for a profile not there yet.
double stakedIn(const std::string& profile)
{
    return std::ifstream(profile) ? readProfile(profile).meters["staked"] : 0.0;
}

/// What the spins this run settled after its last spin line moved: a spin is settled in the
/// file a moment before its line is printed, so a kill in between finds the balance past
/// the line. The journal keeps only its newest 50 spins, fewer than a run may play, so the
/// run's paid spins are counted on the staked meter (`stakedBefore` when it began): those
/// past the `reported` lines are the newest ones, with the free spins settled after them.
double settledAfterTheLines(const RawProfile& profile, double stakedBefore, int reported)
{
    const double stakedNow = profile.meters.count("staked") ? profile.meters.at("staked") : 0.0;
    double bet = 0.0;
    for (const RawSpin& spin : profile.closedSpins) bet = spin.freeSpin ? bet : spin.bet;
    if (bet <= 0.0) return 0.0;
    const double settled = std::round((stakedNow - stakedBefore - stakeUnderWay(profile)) / bet);
    int unreported = static_cast<int>(settled) - reported;
    double moved = 0.0;
    for (auto spin = profile.closedSpins.rbegin(); spin != profile.closedSpins.rend() && unreported > 0; ++spin) {
        moved += (spin->holder != 0 ? 0.0 : spin->won) - (spin->freeSpin || spin->refunded ? 0.0 : spin->bet);
        if (!spin->freeSpin) --unreported;
    }
    return moved;
}

/// Where a kill landed, from the file.
const char* landing(const RawProfile& profile)
{
    if (!profile.openSpins.empty()) return profile.openSpins.front().steps > 0 ? "spin decided, not settled" : "stake taken, spin undecided";
    if (!profile.openHeld.empty()) return "inside a feature game";
    return "between spins";
}

struct Tally {
    int kills = 0, endedEarly = 0, losses = 0, tears = 0, paidTwice = 0, midSpin = 0, inFeature = 0;
};

TEST(KillSoak, NothingAcknowledgedIsLostAndNothingIsPaidTwice)
{
    const long kills = settingFromEnvironment("SLOTS_KILL_SOAK_KILLS", kLevels, 1);
    const long soakSeed = settingFromEnvironment("SLOTS_KILL_SOAK_SEED", 1, 0);
    std::mt19937 random(static_cast<unsigned>(soakSeed));
    std::uniform_real_distribution<double> delays(kShortestDelay, kLongestDelay);
    TempDir dir;
    Tally tally;

    for (long kill = 1; kill <= kills; ++kill) {
        const int level = static_cast<int>((kill - 1) % kLevels) + 1;
        const long seed = soakSeed * 100000 + kill;
        const double delay = delays(random);
        const std::string profile = dir.file("level" + std::to_string(level) + ".db");
        const std::string where = "kill " + std::to_string(kill) + " (level " + std::to_string(level) + ", seed " +
                                  std::to_string(seed) + ", after " + std::to_string(delay) + " s)";

        const double stakedBefore = stakedIn(profile);
        const KilledRun run = runAndKill(profile, dir.file("run.log"), level, seed, delay);
        if (!run.killed) {
            ++tally.endedEarly;
            ASSERT_EQ(run.exitStatus, 0) << where << ": the player ended before the kill\n" << run.output;
            continue;
        }
        ++tally.kills;
        if (!std::ifstream(profile)) continue; // killed before the profile was created

        const std::string integrity = integrityOf(profile);
        if (integrity != "ok") {
            ++tally.tears;
            ADD_FAILURE() << where << ": the file is torn: " << integrity;
            continue;
        }
        const RawProfile killed = readProfile(profile);
        const char* landed = landing(killed);
        tally.midSpin += killed.openSpins.empty() ? 0 : 1;
        tally.inFeature += killed.openHeld.empty() ? 0 : 1;
        const Reported reported = reportedBy(run.output);
        const double since = settledAfterTheLines(killed, stakedBefore, reported.spins);
        if (reported.coins >= 0.0 && killed.coins + stakeUnderWay(killed) < reported.coins + since - coinSlack(killed.coins)) {
            ++tally.losses;
            ADD_FAILURE() << where << ", " << landed << ": the run reported " << reported.coins << " coins saved (and settled "
                          << since << " more), the file holds " << killed.coins << " with " << stakeUnderWay(killed)
                          << " staked";
        }

        {
            GameHarness::Options options;
            options.startLevel = level;
            options.seed = seed + 1;
            options.profilePath = profile;
            GameHarness restarted(options);
            ASSERT_TRUE(restarted.started()) << where;
        }
        const RawProfile settled = readProfile(profile);
        EXPECT_TRUE(settled.openSpins.empty()) << where << ": the start settled the spin under way";
        const double before = valueOf(killed);
        const double after = valueOf(settled);
        const double slack = coinSlack(before);
        if (after > before + slack) ++tally.paidTwice;
        if (after < before - slack) ++tally.losses;
        EXPECT_NEAR(after, before, slack) << where << ", " << landed << ": the start moved value (coins " << killed.coins
                                               << " -> " << settled.coins << ")";
        std::printf("kill %ld/%ld: level %d after %.2f s, %s, coins %.0f -> %.0f\n", kill, kills, level, delay, landed,
                    killed.coins, settled.coins);
        std::fflush(stdout);
    }
    std::printf("kill soak: %d kills (%d mid-spin, %d inside a feature game), %d runs ended before their kill, "
                "%d losses, %d paid twice, %d tears\n",
                tally.kills, tally.midSpin, tally.inFeature, tally.endedEarly, tally.losses, tally.paidTwice, tally.tears);
    EXPECT_GT(tally.kills, 0);
}

} // namespace
} // namespace e2e
