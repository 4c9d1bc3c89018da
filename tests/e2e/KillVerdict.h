// The judgement of one kill of the kill soak, from what the killed player printed (its
// spin lines), the crashed file read through a copy, and the file once the real player
// had started on it again and ended by itself.
//
// A kill before the first-run install landed leaves no profile yet: the next start
// installing a new one is right, not value created. Otherwise:
// - the copy passes SQLite's integrity check (else a tear);
// - the start settles every spin under way and moves no value: the coins, plus what open
//   feature games hold, plus what the open spin is owed (its undecided stake back, or its
//   decided unpaid win), and the gems, plus the boost gems of an undecided spin, are the
//   same before and after it (else lost or paid twice);
// - what the player printed last is kept: the balance of its last spin line, moved by
//   what the journal shows happened after that line (the spins staked since, the
//   double-ups played since), is no more than what the file is worth, before the start and
//   after it (else a loss);
// - the restarted player's own summary shows the balances the file holds, its books close,
//   and it did not find the file damaged (a start that set it aside lost the whole game).
#pragma once

#include "RawProfile.h"

#include <optional>
#include <string>
#include <vector>

namespace e2e {

/// One whole "spin N: ..." line of the player.
struct SpinLine {
    double bet = 0.0;
    double win = 0.0;
    double coins = 0.0;
    double gems = 0.0;
    bool saved = true; ///< false when the line said the profile lacked a change
};

/// The whole spin lines of a run's output; a last line the kill cut short is left out.
std::vector<SpinLine> spinLinesOf(const std::string& output);

/// The end of a run that ended by itself: its summary's balances and its ledger.
struct RunSummary {
    bool printed = false;
    double coins = 0.0;
    double gems = 0.0;
    bool booksClose = false;
    bool setAside = false; ///< its health line says the profile was found damaged and kept aside
};

RunSummary summaryOf(const std::string& output);

/// What one kill left, and what the next start made of it.
struct KillCase {
    /// The profile as the killed run began; none before the level's first start.
    std::optional<RawProfile> started;
    std::vector<SpinLine> lines;
    /// The crashed file's copy; none when no file was there yet.
    std::optional<RawProfile> killed;
    std::string integrity = "ok"; ///< of the copy
    RawProfile settled;           ///< the file after the next start
    RunSummary restart;           ///< what that start printed
};

struct KillVerdict {
    std::string landing;   ///< where the kill landed, from the copy
    bool firstStart = false; ///< no profile yet: killed before the first-run install landed
    bool midSpin = false;
    bool inFeature = false;
    bool torn = false;
    bool lost = false;
    bool paidTwice = false;
    std::vector<std::string> findings; ///< empty when the kill did no harm
};

KillVerdict judgeKill(const KillCase& kill);

/// How far two sums of coins near `coins` may differ by rounding alone: the game keeps its
/// balances as floats, a few of whose steps apart two equal sums can land.
double coinSlack(double coins);

} // namespace e2e
