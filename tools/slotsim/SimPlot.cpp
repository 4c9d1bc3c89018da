// SVG plot of slotsim: the win-size histogram above, each worker's balance curve below.
#include "SimReport.h"

#include <algorithm>
#include <cmath>

namespace {

// Draws the merged counts and the per-worker balances as one 900 by 600 SVG document. writeSimPlot
// opens the file, writes the root element, background and heading, then has writeHistogram fill
// the upper half and writeCurves the lower half before it closes the root. Both helpers append to
// the same stream, so they have to run between the opening and closing tags. SVG y grows
// downwards, so both subtract a scaled value from the bottom edge of a 780 by 180 plot area.
constexpr double kWidth = 900.0;
constexpr double kPanelHeight = 300.0;
constexpr double kMargin = 60.0;
const char* const kCurveColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e", "#8c564b"};

void writeHistogram(std::FILE* out, const SSimCounts& total)
{
    const double plotWidth = kWidth - 2 * kMargin;
    const double plotHeight = kPanelHeight - 2 * kMargin;
    const double barWidth = plotWidth / kWinBins;
    // Starting at 1 keeps the divisor above zero when every bin is empty. With a largest count of
    // 999 the scale is log10(1000) = 3, so a bin of 99 gets 2/3 of 180, a bar 120 high; adding 1
    // gives an empty bin height 0.
    double largest = 1.0;
    for (uint64_t count : total.winBins) largest = std::max(largest, std::log10(1.0 + static_cast<double>(count)));
    std::fprintf(out, "<text x=\"%g\" y=\"30\" font-size=\"16\">Win size in bets (paid spins, log scale)</text>\n", kMargin);
    for (int bin = 0; bin < kWinBins; ++bin) {
        const double height = plotHeight * std::log10(1.0 + static_cast<double>(total.winBins[bin])) / largest;
        const double x = kMargin + bin * barWidth;
        std::fprintf(out, "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"#4c72b0\"/>\n", x + 4,
                     kMargin + plotHeight - height, barWidth - 8, height);
        std::fprintf(out, "<text x=\"%.1f\" y=\"%.1f\" font-size=\"11\" text-anchor=\"middle\">%s</text>\n",
                     x + barWidth / 2, kMargin + plotHeight + 16, winBinLabel(bin).c_str());
        // The true count is printed above the bar, since the log scale hides proportions.
        std::fprintf(out, "<text x=\"%.1f\" y=\"%.1f\" font-size=\"10\" text-anchor=\"middle\">%llu</text>\n",
                     x + barWidth / 2, kMargin + plotHeight - height - 4,
                     static_cast<unsigned long long>(total.winBins[bin]));
    }
}

void writeCurves(std::FILE* out, const std::vector<SSimCounts>& workers)
{
    const double top = kPanelHeight + kMargin;
    const double plotWidth = kWidth - 2 * kMargin;
    const double plotHeight = kPanelHeight - 2 * kMargin;
    // The scale is shared by all workers so that their curves compare. It begins as 0 to 1, which
    // keeps high - low nonzero even if no balance is above zero.
    float low = 0.0f;
    float high = 1.0f;
    for (const SSimCounts& worker : workers) {
        for (int i = 0; i < worker.balancePoints; ++i) high = std::max(high, worker.balance[i]);
    }
    std::fprintf(out, "<text x=\"%g\" y=\"%g\" font-size=\"16\">Balance in coins over the run (0 to %.0f)</text>\n",
                 kMargin, top - 20, static_cast<double>(high));
    std::fprintf(out, "<rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" fill=\"none\" stroke=\"#999\"/>\n", kMargin, top,
                 plotWidth, plotHeight);
    for (size_t w = 0; w < workers.size(); ++w) {
        const SSimCounts& worker = workers[w];
        // A skipped worker still uses up its index, so the colours of the others do not shift.
        if (worker.balancePoints == 0) continue;
        std::fprintf(out, "<polyline fill=\"none\" stroke-width=\"1.5\" stroke=\"%s\" points=\"",
                     kCurveColours[w % (sizeof kCurveColours / sizeof kCurveColours[0])]);
        // Each curve is stretched over the full width by its own number of points: 5 points give a
        // step of 780 / 4 = 195. A single point would divide by zero, so it gets step 0 and sits
        // at the left margin.
        const double step = worker.balancePoints > 1 ? plotWidth / (worker.balancePoints - 1) : 0.0;
        for (int i = 0; i < worker.balancePoints; ++i) {
            // With high at 2000, a balance of 500 lies at 540 - 180 * 0.25 = 495.
            const double y = top + plotHeight - plotHeight * (worker.balance[i] - low) / (high - low);
            std::fprintf(out, "%.1f,%.1f ", kMargin + i * step, y);
        }
        std::fprintf(out, "\"/>\n");
    }
}

} // namespace

bool writeSimPlot(const char* path, const SSimSetting& setting, const SSimCounts& total,
                  const std::vector<SSimCounts>& workers)
{
    std::FILE* out = std::fopen(path, "w");
    if (out == nullptr) return false;
    std::fprintf(out, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%g\" height=\"%g\" font-family=\"sans-serif\">\n",
                 kWidth, 2 * kPanelHeight);
    std::fprintf(out, "<rect width=\"100%%\" height=\"100%%\" fill=\"white\"/>\n");
    std::fprintf(out, "<text x=\"%g\" y=\"14\" font-size=\"12\" fill=\"#555\">level %d, bet %.0f, %llu paid spins</text>\n",
                 kMargin, setting.options.level, static_cast<double>(setting.bet),
                 static_cast<unsigned long long>(total.paidSpins));
    writeHistogram(out, total);
    writeCurves(out, workers);
    std::fprintf(out, "</svg>\n");
    // fclose flushes what is still buffered, so a failure at that moment also makes the result
    // false.
    return std::fclose(out) == 0;
}
