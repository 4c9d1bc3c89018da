// The player killed at random moments: a headless auto-spin run of the real player on a
// real profile gets SIGKILL after a random wall-clock delay (from a twentieth of a second
// to forty seconds, as many short as long on a log scale, so kills land in the start-up as
// well as deep into a run), the crashed file is copied as it is and checked through the
// copy, then the real player is started again on the crashed file itself and ends by
// itself, and KillVerdict.h judges the kill. Each level keeps one profile across its
// kills, so kills land on the way into and inside the feature games as they come up; the
// runs take turns at plain auto-spin, gambling every win in the double-up, and a boost.
//
// ctest runs a handful of kills (label slow); `scripts/soak kill N` runs N through
// SLOTS_KILL_SOAK_KILLS and SLOTS_KILL_SOAK_SEED. A kill before the first-run install
// landed is a first start: its case is played out below on a file killed at that point.
#include "CommandRun.h"
#include "KillVerdict.h"
#include "data/OriginData.h"
#include "RawProfile.h"
#include "TempDir.h"

#include "engine/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <optional>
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
constexpr double kLongestDelay = 40.0;
// The restart ends on the splash, before the game screen resumes any feature game: what
// is judged is what the start itself settled.
constexpr const char* kRestartSeconds = "0.5";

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

/// The player's options of the kill's run: plain auto-spin, every win gambled, or a boost.
std::string runStyle(long kill)
{
    switch (kill % 3) {
    case 1: return "";
    case 2: return "--double-up";
    default: return "--boost " + std::to_string(2 + kill % 4);
    }
}

/// What a killed run printed, and whether the kill is what ended it.
struct KilledRun {
    bool killed = false;
    int exitStatus = -1; ///< when it ended before the kill
    std::string output;
};

std::string playerOn(const std::string& profile, int level, long seed)
{
    return std::string(SLOTS_PLAYER) + " --headless --fast --level " + std::to_string(level) + " --seed " +
           std::to_string(seed) + " --assets " + SLOTS_ASSET_DIR + " --profile " + profile;
}

/// Runs the player auto-spinning on `profile` and kills it after `delay` seconds.
KilledRun runAndKill(const std::string& command, const std::string& outputFile, double delay)
{
    KilledRun run;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return run;
    if (child == 0) {
        const int out = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0) ::_exit(127);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
        // SLOTS_PLAYER is a shell command (an emulator may come first); exec keeps the pid.
        const std::string line = "exec " + command;
        ::execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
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

/// After a kill: copies the crashed file as it is (and checks it through the copy), starts
/// the real player on the crashed file itself until it ends by itself, reads what that
/// start left. A restart that does not end with status 0 is a test failure.
void restartAfterTheKill(KillCase& kill, const std::string& profile, const std::string& scratch, int level, long seed,
                         const std::string& where)
{
    const std::string copy = snapshotProfile(profile, scratch);
    if (!copy.empty()) {
        kill.integrity = integrityOf(copy);
        if (kill.integrity == "ok") kill.killed = readProfile(copy);
    }
    const CommandRun restart = runCommand(playerOn(profile, level, seed) + " --seconds " + kRestartSeconds);
    EXPECT_EQ(restart.status, 0) << where << ": the restart failed:\n" << restart.output;
    kill.restart = summaryOf(restart.output);
    kill.settled = readProfile(profile);
}

struct Tally {
    int kills = 0, endedEarly = 0, firstStarts = 0, midSpin = 0, inFeature = 0, losses = 0, paidTwice = 0, tears = 0;
};

TEST(KillSoak, NothingAcknowledgedIsLostAndNothingIsPaidTwice)
{
    const long kills = settingFromEnvironment("SLOTS_KILL_SOAK_KILLS", kLevels, 1);
    const long soakSeed = settingFromEnvironment("SLOTS_KILL_SOAK_SEED", 1, 0);
    std::mt19937 random(static_cast<unsigned>(soakSeed));
    std::uniform_real_distribution<double> logDelays(std::log(kShortestDelay), std::log(kLongestDelay));
    TempDir dir;
    Tally tally;
    std::optional<RawProfile> started[kLevels + 1];

    for (long kill = 1; kill <= kills; ++kill) {
        const int level = static_cast<int>((kill - 1) % kLevels) + 1;
        const long seed = soakSeed * 100000 + kill;
        const double delay = std::exp(logDelays(random));
        const std::string style = runStyle(kill);
        const std::string profile = dir.file("level" + std::to_string(level) + ".db");
        char where[160];
        std::snprintf(where, sizeof where, "kill %ld (level %d, seed %ld, %s, after %.2f s)", kill, level, seed,
                      style.empty() ? "plain" : style.c_str(), delay);

        const KilledRun run = runAndKill(playerOn(profile, level, seed) + " --autoplay --seconds 100000 " + style,
                                         dir.file("run.log"), delay);
        if (!run.killed) {
            ++tally.endedEarly;
            ASSERT_EQ(run.exitStatus, 0) << where << ": the player ended before the kill\n" << run.output;
            continue;
        }
        ++tally.kills;
        KillCase killCase;
        killCase.started = started[level];
        killCase.lines = spinLinesOf(run.output);
        restartAfterTheKill(killCase, profile, dir.file("killed"), level, seed + 1, where);
        const KillVerdict verdict = judgeKill(killCase);
        tally.firstStarts += verdict.firstStart ? 1 : 0;
        tally.midSpin += verdict.midSpin ? 1 : 0;
        tally.inFeature += verdict.inFeature ? 1 : 0;
        tally.losses += verdict.lost ? 1 : 0;
        tally.paidTwice += verdict.paidTwice ? 1 : 0;
        tally.tears += verdict.torn ? 1 : 0;
        for (const std::string& finding : verdict.findings) ADD_FAILURE() << where << ", " << verdict.landing << ": " << finding;
        std::printf("kill %ld/%ld: level %d, %s, after %.2f s, %zu spin lines, %s, coins %.0f -> %.0f, gems %.0f -> %.0f\n", kill,
                    kills, level, style.empty() ? "plain" : style.c_str(), delay, killCase.lines.size(), verdict.landing.c_str(),
                    killCase.killed ? killCase.killed->coins : 0.0, killCase.settled.coins,
                    killCase.killed ? killCase.killed->gems : 0.0, killCase.settled.gems);
        std::fflush(stdout);
        started[level] = killCase.settled;
    }
    std::printf("kill soak: %d kills (%d before the first-run install, %d mid-spin, %d inside a feature game), "
                "%d runs ended before their kill, %d losses, %d paid twice, %d tears\n",
                tally.kills, tally.firstStarts, tally.midSpin, tally.inFeature, tally.endedEarly, tally.losses, tally.paidTwice,
                tally.tears);
    EXPECT_GT(tally.kills, 0);
}

// The profile as a kill inside the first-run install leaves it: a child opens the file as
// the game does, installs the defaults inside a transaction of its own and is killed
// before that transaction commits.
void killInsideTheFirstRunInstall(const std::string& profile)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        eng::SettingsStore::setCurrent(eng::SettingsStore::openFile(profile));
        eng::SettingsStore::Transaction install;
        OriginData::installOriginData();
        ::raise(SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child was not killed inside the install";
}

TEST(KillSoak, AKillInsideTheFirstRunInstallIsAFirstStartNotValueCreated)
{
    TempDir dir;
    const std::string profile = dir.file("profile.db");
    killInsideTheFirstRunInstall(profile);
    KillCase kill;
    restartAfterTheKill(kill, profile, dir.file("killed"), 2, 7, "first start");
    ASSERT_TRUE(kill.killed) << "the open created the file";
    EXPECT_FALSE(kill.killed->installed);
    EXPECT_EQ(kill.killed->coins, 0.0) << "none of the install landed";
    EXPECT_TRUE(kill.settled.installed);
    EXPECT_EQ(kill.settled.coins, 200000.0) << "the start installed a new profile";
    EXPECT_EQ(kill.settled.gems, 20.0);

    const KillVerdict verdict = judgeKill(kill);
    EXPECT_TRUE(verdict.firstStart);
    EXPECT_EQ(verdict.landing, "no profile yet");
    EXPECT_TRUE(verdict.findings.empty()) << verdict.findings.front();

    // The same two files with the install's mark on the crashed one: a settled profile of
    // no coins that the start filled, which is value created.
    kill.killed->installed = true;
    const KillVerdict created = judgeKill(kill);
    EXPECT_FALSE(created.firstStart);
    EXPECT_TRUE(created.paidTwice);
    ASSERT_FALSE(created.findings.empty());
    EXPECT_NE(created.findings.front().find("the start moved value: coins worth 0.00 -> 200000.00"), std::string::npos)
        << created.findings.front();
}

} // namespace
} // namespace e2e
