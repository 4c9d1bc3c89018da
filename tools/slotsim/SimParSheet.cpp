// The combinations, the theoretical maximum and the sessions of the PAR sheet.
#include "SimParSheet.h"

#include "data/DataCenter.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns a finished run's raw counters into report rows: one per paying combination, the best win
// of a grid, and the mean and spread of each session length. Contributions are shares of
// summary.staked, so that field must be filled first. Rows are appended, so a second call on the
// same summary would repeat them.
constexpr int kPlainKinds = 9; // kinds 1 to 9 pay; wild, scatter and bonus pay nothing

// Sample standard deviation from running sums, without the single values: 1 and 3 give sum 4 and
// squares 10, so (10 - 2 * 4) / 1 = 2 and the result is about 1.41. Rounding can push the
// difference just below zero, hence the max before the root.
double spreadOf(double sum, double squares, uint64_t count)
{
    if (count < 2) return 0.0;
    const double n = static_cast<double>(count);
    const double mean = sum / n;
    return std::sqrt(std::max(0.0, (squares - n * mean * mean) / (n - 1.0)));
}

} // namespace

void summariseParSheet(const SSimOptions& options, double bet, const SSimLevelShape& shape, const SSimRun& run,
                       SSimSummary& summary)
{
    const SSimCounts& total = run.total;
    const double spins = static_cast<double>(total.paidSpins);
    const double boost = options.boost > 1 ? options.boost : 1.0;
    // A multiplier pays on one line's share of the bet: bet 20 on 10 lines with boost 2 makes 4
    // coins.
    const double coinsPerMultiplier = shape.lines > 0 ? bet / shape.lines * boost : 0.0;
    for (int kind = 1; kind < kComboKinds; ++kind) {
        for (int count = 2; count < kComboCounts; ++count) {
            const uint64_t lines = total.comboLines[kind][count];
            const double multipliers = total.comboMultipliers[kind][count];
            // Also keeps the division by lines below from meeting zero.
            if (lines == 0 || multipliers <= 0.0) continue;
            SSimComboRow row;
            row.key = "symbol" + std::to_string(kind) + "x" + std::to_string(count);
            row.label = "symbol " + std::to_string(kind) + " x " + std::to_string(count);
            row.lines = lines;
            // Lines won in free spins count too, against paid spins alone.
            row.oneInSpins = spins / static_cast<double>(lines);
            row.contributionPercent = summary.staked > 0.0 ? 100.0 * multipliers * coinsPerMultiplier / summary.staked : 0.0;
            summary.combinations.push_back(row);
        }
    }

    const LevelData* level = DataCenter::getInst()->getLevelData();
    float bestCell = 0.0f;
    for (int kind = 1; kind <= kPlainKinds; ++kind) {
        for (int count = 2; count <= 5; ++count) bestCell = std::max(bestCell, level->getReward(static_cast<uint8_t>(kind), count));
    }
    // With every line paying the best cell, the line count cancels out: a cell of 100 with boost 2
    // is 200 bets.
    summary.theoreticalMaxBets = bestCell * boost;

    for (int s = 0; s < kSessionCount; ++s) {
        const SSimSessionCounts& session = total.sessions[s];
        // A length no player reached has no mean; blocks of 5 000 spins leave the 10 000 row out.
        if (session.sessions == 0) continue;
        const double n = static_cast<double>(session.sessions);
        summary.sessions.push_back({kSessionLengths[s], session.sessions, 100.0 * session.returnSum / n,
                                    100.0 * spreadOf(session.returnSum, session.returnSquares, session.sessions),
                                    session.balanceSum / n,
                                    spreadOf(session.balanceSum, session.balanceSquares, session.sessions)});
    }
}
