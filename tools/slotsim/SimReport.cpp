// Report text of slotsim.
#include "SimReport.h"

#include <string>

namespace {

// Turns the merged counts into an aligned text report and names the win bins. printSimReport only
// reads the counts and writes its lines in a fixed order, passing each percentage through
// percentOf. winBinLabel also serves the plot, so both outputs name a bin alike.
double percentOf(double part, double whole)
{
    // Without this test a run with nothing staked or no paid spins would divide by zero and print
    // nan or inf.
    return whole > 0.0 ? 100.0 * part / whole : 0.0;
}

} // namespace

// Expects 0 <= bin < kWinBins and does not check it. A middle bin runs from kWinBinEdges[bin - 1]
// inclusive to kWinBinEdges[bin] exclusive, so edges of 5 and 10 give "[5, 10)".
std::string winBinLabel(int bin)
{
    if (bin == 0) return "no win";
    char text[48];
    // The last bin has no upper limit, so it is picked out before the general form, which needs an
    // edge on both sides.
    if (bin == kWinBins - 1) {
        std::snprintf(text, sizeof text, ">= %g", kWinBinEdges[bin - 1]);
    } else if (bin == 1) {
        // The lower end is shown as open because a win of exactly zero is labelled by bin 0.
        std::snprintf(text, sizeof text, "(0, %g)", kWinBinEdges[1]);
    } else {
        std::snprintf(text, sizeof text, "[%g, %g)", kWinBinEdges[bin - 1], kWinBinEdges[bin]);
    }
    return text;
}

void printSimReport(std::FILE* out, const SSimSetting& setting, const SSimCounts& total)
{
    const SSimOptions& o = setting.options;
    // Paid spins are the denominator of every percentage below except the return to player; free
    // spins are not added to it.
    const double spins = static_cast<double>(total.paidSpins);
    std::fprintf(out, "slotsim level %d, bet index %d (%.0f coins), %llu paid spins, seed %ld, %d job%s\n", o.level,
                 o.betIndex, static_cast<double>(setting.bet), static_cast<unsigned long long>(total.paidSpins), o.seed,
                 o.jobs, o.jobs == 1 ? "" : "s");
    // Coins are divided by coins here: 950 won on 1000 staked prints 95.000, and the value can
    // exceed 100.
    std::fprintf(out, "return to player     %9.3f %%\n", percentOf(total.won, total.staked));
    std::fprintf(out, "hit frequency        %9.3f %%\n", percentOf(static_cast<double>(total.hits), spins));
    std::fprintf(out, "big wins             %9.3f %% of paid spins\n", percentOf(static_cast<double>(total.bigWins), spins));
    std::fprintf(out, "five of a kind       %9.3f %% of paid spins\n",
                 percentOf(static_cast<double>(total.fiveOfAKinds), spins));
    std::fprintf(out, "free-spin triggers   %9.3f %% of paid spins (%llu free spins played)\n",
                 percentOf(static_cast<double>(total.freeSpinTriggers), spins),
                 static_cast<unsigned long long>(total.freeSpins));
    std::fprintf(out, "bonus triggers       %9.3f %% of paid spins\n",
                 percentOf(static_cast<double>(total.bonusTriggers), spins));
    std::fprintf(out, "amazing triggers     %9.3f %% of paid spins\n",
                 percentOf(static_cast<double>(total.amazingTriggers), spins));
    std::fprintf(out, "biggest win          %9.1f bets\n", total.biggestWinInBets);
    std::fprintf(out, "coins staked         %.0f\n", total.staked);
    std::fprintf(out, "coins won            %.0f\n", total.won);
    // Purchases and level-up rewards are listed as plain totals; no percentage in this report is
    // computed from their fields.
    std::fprintf(out, "coin purchases       %llu packs, %.0f coins\n", static_cast<unsigned long long>(total.purchases),
                 total.purchased);
    std::fprintf(out, "level-ups            %llu, %.0f coins rewarded\n", static_cast<unsigned long long>(total.levelUps),
                 total.levelUpRewards);
    if (setting.falling) {
        std::fprintf(out, "cascade depth        paid spins\n");
        for (int depth = 0; depth < kCascadeBins; ++depth) {
            // The last row gets a "+" to mark it as open-ended, and the others a space so that the
            // columns stay aligned.
            std::fprintf(out, "  %2d%s             %12llu  %8.3f %%\n", depth, depth == kCascadeBins - 1 ? "+" : " ",
                         static_cast<unsigned long long>(total.cascadeDepths[depth]),
                         percentOf(static_cast<double>(total.cascadeDepths[depth]), spins));
        }
    }
    std::fprintf(out, "win size (bets)      paid spins\n");
    for (int bin = 0; bin < kWinBins; ++bin) {
        std::fprintf(out, "  %-18s %12llu  %8.3f %%\n", winBinLabel(bin).c_str(),
                     static_cast<unsigned long long>(total.winBins[bin]),
                     percentOf(static_cast<double>(total.winBins[bin]), spins));
    }
}
