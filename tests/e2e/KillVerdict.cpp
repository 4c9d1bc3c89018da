// The judgement of one kill: the player's lines, the crashed file's copy, the settled file.
#include "KillVerdict.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace e2e {

namespace {

// A balance as the player's lines show it: whole coins, an amount a millionth of a coin
// short of a whole number counting as it (docs/money.md).
double shownWhole(double coins)
{
    return std::floor(coins + 1e-6);
}

// The journal keeps this many spin records; older ones are trimmed as new spins begin.
constexpr size_t kKeptSpins = 50;
constexpr const char* kDoubleUp = "double-up";

std::string number(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

/// What the profile is worth in coins with everything under way settled: the balance, the
/// coins the open features hold, and what the open spins are owed.
double coinWorth(const RawProfile& profile)
{
    double worth = profile.coins;
    for (const auto& [id, held] : profile.openHeld) worth += held;
    for (const RawSpin& spin : profile.openSpins) {
        if (spin.steps > 0) worth += spin.unpaid;  // decided: its win is owed (to the balance or its feature)
        else if (!spin.freeSpin) worth += spin.bet; // undecided: the stake comes back
    }
    return worth;
}

/// The gems, with the boost gems an undecided spin gets back.
double gemWorth(const RawProfile& profile)
{
    double worth = profile.gems;
    for (const RawSpin& spin : profile.openSpins) worth += spin.steps > 0 ? 0 : spin.gems;
    return worth;
}

/// What a paid spin moved the balance by, counted as coinWorth counts it: its stake out,
/// and the part of its win that reached the balance.
double balanceMove(const RawSpin& spin, bool settled)
{
    if (settled) return (spin.holder == 0 ? spin.won : 0.0) - (spin.refunded ? 0.0 : spin.bet);
    return -spin.bet + (spin.holder == 0 && spin.steps > 0 ? spin.won - spin.unpaid : 0.0);
}

struct PaidSpin {
    const RawSpin* spin;
    bool settled;
};

/// The run's paid spins (free spins print no line), oldest first.
std::vector<PaidSpin> paidSpinsOf(const RawProfile& profile, long long firstId)
{
    std::vector<PaidSpin> paid;
    for (const RawSpin& spin : profile.closedSpins) {
        if (spin.id >= firstId && !spin.freeSpin) paid.push_back({&spin, true});
    }
    for (const RawSpin& spin : profile.openSpins) {
        if (spin.id >= firstId && !spin.freeSpin) paid.push_back({&spin, false});
    }
    std::sort(paid.begin(), paid.end(), [](const PaidSpin& a, const PaidSpin& b) { return a.spin->id < b.spin->id; });
    return paid;
}

/// What a double-up record moved the balance by: its stake out, its prize in once closed.
double doubleUpMove(const RawProfile& profile, long long id)
{
    const bool closed = profile.closedHeld.count(id) > 0;
    const auto& state = closed ? profile.closedState.at(id) : profile.openState.at(id);
    const auto stake = state.find("stake");
    return (closed ? profile.closedHeld.at(id) : 0.0) - (stake == state.end() ? 0.0 : stake->second);
}

/// The double-up records with an id in (after, before), by id.
std::vector<long long> doubleUpsBetween(const RawProfile& profile, long long after, long long before)
{
    std::vector<long long> ids;
    for (const auto& [id, kind] : profile.featureKind) {
        if (kind == kDoubleUp && id > after && id < before) ids.push_back(id);
    }
    return ids;
}

/// How the balance moved after the run's last spin line (or, with no line, after the run
/// began at `firstId`), as the file shows it: the paid spins behind no line, and the
/// double-ups played after it. A spin line is printed once its spin is over, and the next
/// spin takes its stake after that, so at most one paid spin is behind no line. When the
/// journal has trimmed the run's first spins the lines cannot be counted off, and a
/// record that may stand before or after the last line counts only where it lowers the
/// floor. False, with the reason, when the file holds fewer of the run's spins than were printed.
bool movedAfterTheLines(const RawProfile& profile, long long firstId, size_t lines, double& moved, std::string& why)
{
    moved = 0.0;
    const std::vector<PaidSpin> paid = paidSpinsOf(profile, firstId);
    const size_t spinRecords = profile.closedSpins.size() + profile.openSpins.size();
    long long oldest = firstId;
    for (const auto* spins : {&profile.closedSpins, &profile.openSpins}) {
        for (const RawSpin& spin : *spins) oldest = std::min(oldest, spin.id);
    }
    const bool whole = spinRecords < kKeptSpins || oldest < firstId;
    const bool spinUnderWay = !paid.empty() && !paid.back().settled;
    long long lastLined = firstId - 1;
    if (whole && lines > paid.size()) {
        why = "the player printed " + std::to_string(lines) + " spin lines, the file holds " + std::to_string(paid.size()) +
              " of the run's paid spins";
        return false;
    }
    if (lines == 0) {
        lastLined = firstId - 1;
    } else if (whole) {
        lastLined = paid[lines - 1].spin->id;
    } else if (spinUnderWay) {
        lastLined = paid.size() >= 2 ? paid[paid.size() - 2].spin->id : firstId - 1;
    } else {
        // The newest settled spin may be behind the last line or not.
        const long long newest = paid.back().spin->id;
        const long long before = paid.size() >= 2 ? paid[paid.size() - 2].spin->id : firstId - 1;
        moved += std::min(0.0, balanceMove(*paid.back().spin, true));
        for (long long id : doubleUpsBetween(profile, before, newest)) moved += std::min(0.0, doubleUpMove(profile, id));
        lastLined = newest;
    }
    for (const PaidSpin& spin : paid) {
        if (spin.spin->id > lastLined) moved += balanceMove(*spin.spin, spin.settled);
    }
    for (long long id : doubleUpsBetween(profile, lastLined, std::numeric_limits<long long>::max())) moved += doubleUpMove(profile, id);
    return true;
}

long long newestRecord(const RawProfile& profile)
{
    long long newest = 0;
    for (const auto* spins : {&profile.closedSpins, &profile.openSpins}) {
        for (const RawSpin& spin : *spins) newest = std::max(newest, spin.id);
    }
    if (!profile.featureKind.empty()) newest = std::max(newest, profile.featureKind.rbegin()->first);
    return newest;
}

std::string landingOf(const std::optional<RawProfile>& killed)
{
    if (!killed || !killed->installed) return "no profile yet";
    if (!killed->openSpins.empty()) {
        return killed->openSpins.front().steps > 0 ? "spin decided, not settled" : "stake taken, spin undecided";
    }
    for (const auto& [id, held] : killed->openHeld) {
        if (killed->featureKind.at(id) == kDoubleUp) return "inside a double-up";
    }
    if (!killed->openHeld.empty()) return "inside a feature game";
    return "between spins";
}

/// The floor the last spin line sets against what `profile` is worth; a finding, or "".
std::string lossAgainstTheLines(const KillCase& kill, const RawProfile& profile, const char* which)
{
    const long long firstId = kill.started ? newestRecord(*kill.started) + 1 : 1;
    double anchor = 0.0;
    std::string anchorName;
    if (!kill.lines.empty()) {
        if (!kill.lines.back().saved) return {};
        anchor = kill.lines.back().coins;
        anchorName = "its last spin line showed " + number(anchor);
    } else if (kill.started && kill.started->installed) {
        anchor = kill.started->coins;
        anchorName = "it started on " + number(anchor);
    } else {
        return {};
    }
    double moved = 0.0;
    std::string why;
    if (!movedAfterTheLines(profile, firstId, kill.lines.size(), moved, why)) return std::string(which) + ": " + why;
    const double worth = coinWorth(profile);
    // The line shows whole coins, the fraction cut off.
    if (worth + 1.0 + coinSlack(worth) >= anchor + moved) return {};
    return std::string(which) + " is worth " + number(worth) + " coins; " + anchorName + ", and the journal moved " +
           number(moved) + " after it";
}

double numberAfter(const std::string& line, const std::string& key)
{
    const size_t at = line.find(key);
    if (at == std::string::npos) return -1.0;
    return std::strtod(line.c_str() + at + key.size(), nullptr);
}

} // namespace

double coinSlack(double coins)
{
    const float near = static_cast<float>(std::fabs(coins));
    return std::max(0.01, 4.0 * static_cast<double>(std::nextafter(near, INFINITY) - near));
}

std::vector<SpinLine> spinLinesOf(const std::string& output)
{
    std::vector<SpinLine> lines;
    std::istringstream text(output);
    for (std::string line; std::getline(text, line);) {
        if (text.eof()) break; // the kill may have cut this line short
        if (line.rfind("spin ", 0) != 0) continue;
        SpinLine spin;
        spin.bet = numberAfter(line, ", bet ");
        spin.win = numberAfter(line, ", win ");
        spin.coins = numberAfter(line, ", coins ");
        spin.gems = numberAfter(line, ", gems ");
        spin.saved = line.find(", not saved") == std::string::npos;
        lines.push_back(spin);
    }
    return lines;
}

RunSummary summaryOf(const std::string& output)
{
    RunSummary summary;
    std::istringstream text(output);
    for (std::string line; std::getline(text, line);) {
        if (line.rfind("summary: ", 0) == 0) {
            summary.printed = true;
            summary.coins = numberAfter(line, ", coins ");
            summary.gems = numberAfter(line, ", gems ");
        } else if (line.rfind("health: ", 0) == 0) {
            summary.setAside = line.find(", damaged profile ") != std::string::npos;
        } else if (line.rfind("ledger: ", 0) == 0) {
            const std::string closes = "(closes)";
            summary.booksClose = line.size() >= closes.size() && line.compare(line.size() - closes.size(), closes.size(), closes) == 0;
        }
    }
    return summary;
}

KillVerdict judgeKill(const KillCase& kill)
{
    KillVerdict verdict;
    verdict.landing = landingOf(kill.killed);
    verdict.firstStart = !kill.killed || !kill.killed->installed;
    const RawProfile& settled = kill.settled;

    if (kill.killed && kill.integrity != "ok") {
        verdict.torn = true;
        verdict.findings.push_back("the file is torn: " + kill.integrity);
        return verdict;
    }
    if (!kill.restart.printed) {
        verdict.findings.push_back("the restarted player printed no summary");
    } else {
        if (!kill.restart.booksClose) verdict.findings.push_back("the restarted player's books do not close");
        if (kill.restart.setAside) verdict.findings.push_back("the restarted player found the file damaged and set it aside");
        if (kill.restart.coins != shownWhole(settled.coins) || kill.restart.gems != shownWhole(settled.gems)) {
            verdict.findings.push_back("the restarted player showed coins " + number(kill.restart.coins) + ", gems " +
                                       number(kill.restart.gems) + "; the file holds " + number(settled.coins) + ", " +
                                       number(settled.gems));
        }
    }
    if (!settled.installed) verdict.findings.push_back("the start left no installed profile");
    if (!settled.openSpins.empty()) verdict.findings.push_back("the start left a spin under way");
    if (verdict.firstStart) return verdict;

    const RawProfile& killed = *kill.killed;
    verdict.midSpin = !killed.openSpins.empty();
    verdict.inFeature = !killed.openHeld.empty();
    const double before = coinWorth(killed);
    const double after = coinWorth(settled);
    const double slack = coinSlack(before);
    if (std::fabs(after - before) > slack || gemWorth(settled) != gemWorth(killed)) {
        const bool gained = after > before + slack || gemWorth(settled) > gemWorth(killed);
        verdict.paidTwice = verdict.paidTwice || gained;
        verdict.lost = verdict.lost || !gained;
        verdict.findings.push_back("the start moved value: coins worth " + number(before) + " -> " + number(after) +
                                   ", gems worth " + number(gemWorth(killed)) + " -> " + number(gemWorth(settled)));
    }
    for (const auto& [profile, which] : {std::pair{&killed, "the crashed file"}, std::pair{&settled, "the settled file"}}) {
        const std::string loss = lossAgainstTheLines(kill, *profile, which);
        if (loss.empty()) continue;
        verdict.lost = true;
        verdict.findings.push_back(loss);
    }
    return verdict;
}

} // namespace e2e
