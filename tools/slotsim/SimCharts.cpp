// SVG drawing of slotsim's charts: a plot frame with ticks, then bars or polylines in it.
#include "SimCharts.h"

#include "SimFormats.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace {

// Builds the charts as SVG text, each drawing step appending elements to one growing string. A
// chart opens its svg element, draws the frame, derives a scale from the data, and only then
// places ticks and data through small lambdas that turn values into coordinates. SVG's y grows
// downwards, so those lambdas subtract a height from the bottom edge of the plot. The layout
// constants below are shared by all the drawing helpers and leave a plot area 780 wide and 270
// high, from x 90 to 870 and y 40 to 310. The combined plot nests both finished charts in an outer
// svg element.
constexpr double kWidth = 900.0;
constexpr double kHeight = 380.0;
constexpr double kLeft = 90.0; // room for the tick labels and the vertical axis title
constexpr double kRight = 30.0;
constexpr double kTop = 40.0;
constexpr double kBottom = 70.0;
constexpr double kPlotWidth = kWidth - kLeft - kRight;
constexpr double kPlotHeight = kHeight - kTop - kBottom;
const char* const kCurveColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd",
                                     "#ff7f0e", "#8c564b", "#e377c2", "#17becf"};

// printf into a growing string.
void add(std::string& svg, const char* format, ...) __attribute__((format(printf, 2, 3)));
// One call appends at most 511 characters, because vsnprintf cuts the text to the buffer. Keep
// single elements short and build long ones, such as a polyline's points, from many calls.
void add(std::string& svg, const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    svg += text;
}

void openChart(std::string& svg, const char* title)
{
    add(svg, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%g\" height=\"%g\" viewBox=\"0 0 %g %g\" "
             "font-family=\"sans-serif\" font-size=\"12\">\n",
        kWidth, kHeight, kWidth, kHeight);
    add(svg, "<rect width=\"%g\" height=\"%g\" fill=\"white\"/>\n", kWidth, kHeight);
    // The title goes in without escaping, as do the axis titles in drawFrame, so callers must pass
    // text free of markup characters.
    add(svg, "<text x=\"%g\" y=\"24\" font-size=\"15\" font-weight=\"bold\">%s</text>\n", kLeft, title);
}

// The frame, the axis titles, and horizontal grid lines with labels at the given heights.
void drawFrame(std::string& svg, const char* xTitle, const char* yTitle)
{
    add(svg, "<rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" fill=\"none\" stroke=\"#333\"/>\n", kLeft, kTop,
        kPlotWidth, kPlotHeight);
    add(svg, "<text x=\"%g\" y=\"%g\" text-anchor=\"middle\">%s</text>\n", kLeft + kPlotWidth / 2, kHeight - 14, xTitle);
    add(svg, "<text transform=\"translate(18 %g) rotate(-90)\" text-anchor=\"middle\">%s</text>\n",
        kTop + kPlotHeight / 2, yTitle);
}

// Takes y in SVG units, already converted by the caller's yOf, and draws a pale grid line across
// the plot, a short mark left of the frame and a right-aligned label beside it.
void drawYTick(std::string& svg, double y, const std::string& label)
{
    add(svg, "<line x1=\"%g\" y1=\"%.1f\" x2=\"%g\" y2=\"%.1f\" stroke=\"#ddd\"/>\n", kLeft, y, kLeft + kPlotWidth, y);
    add(svg, "<line x1=\"%g\" y1=\"%.1f\" x2=\"%g\" y2=\"%.1f\" stroke=\"#333\"/>\n", kLeft - 5, y, kLeft, y);
    add(svg, "<text x=\"%g\" y=\"%.1f\" text-anchor=\"end\" dominant-baseline=\"middle\">%s</text>\n", kLeft - 8, y,
        escapeXml(label).c_str());
}

void drawXTick(std::string& svg, double x, const std::string& label)
{
    const double bottom = kTop + kPlotHeight;
    add(svg, "<line x1=\"%.1f\" y1=\"%g\" x2=\"%.1f\" y2=\"%g\" stroke=\"#333\"/>\n", x, bottom, x, bottom + 5);
    add(svg, "<text x=\"%.1f\" y=\"%g\" text-anchor=\"middle\">%s</text>\n", x, bottom + 19, escapeXml(label).c_str());
}

// A step of 1, 2 or 5 times a power of ten that cuts `range` into about `parts` parts.
double niceStep(double range, int parts)
{
    // The logarithm below needs a positive number, so an empty range gets a step of 1.
    if (range <= 0.0) return 1.0;
    const double rough = range / parts;
    // The power of ten at or below the rough step leaves a fraction from 1 up to 10, which is then
    // rounded up. A range of 1300 in 5 parts gives rough 260, power 100 and fraction 2.6, so the
    // step is 500. Rounding up means the range never holds more than the requested number of
    // steps.
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    const double fraction = rough / power;
    return (fraction <= 1.0 ? 1.0 : fraction <= 2.0 ? 2.0 : fraction <= 5.0 ? 5.0 : 10.0) * power;
}

// Shortens only exact multiples, so no digits are lost to the suffix: 2000000 becomes 2M, 2500000
// becomes 2500k, and 1500 stays 1500. Zero falls through to the plain form.
std::string tickNumber(double value)
{
    char text[32];
    if (std::fabs(value) >= 1e6 && std::fmod(value, 1e6) == 0.0) {
        std::snprintf(text, sizeof text, "%gM", value / 1e6);
    } else if (std::fabs(value) >= 1e3 && std::fmod(value, 1e3) == 0.0) {
        std::snprintf(text, sizeof text, "%gk", value / 1e3);
    } else {
        std::snprintf(text, sizeof text, "%g", value);
    }
    return text;
}

} // namespace

// Works character by character in one pass, so the ampersands it inserts are not escaped again.
// Apply it once per text, since a second call would turn &lt; into &amp;lt;.
std::string escapeXml(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

std::string winHistogramSvg(const SSimSummary& summary)
{
    std::string svg;
    openChart(svg, "Win distribution");
    drawFrame(svg, "win of a paid spin, in bets (free spins included)", "share of paid spins, log scale");
    // Decades from the smallest share shown up to 100 %.
    double smallest = 100.0;
    for (const SSimCountRow& row : summary.winBuckets) {
        // Empty buckets are left out because a share of zero has no logarithm.
        if (row.spins > 0) smallest = std::min(smallest, row.percent);
    }
    // Rounds down to a whole decade so that the smallest bar still has some height: a smallest
    // share of 0.03 % has logarithm -1.52, giving decade -2 and an axis that starts at 0.01 %.
    const int lowDecade = static_cast<int>(std::floor(std::log10(smallest)));
    const int highDecade = 2;
    // At least 1, so that yOf does not divide by zero when the smallest share is 100 %.
    const double decades = std::max(1, highDecade - lowDecade);
    // Equal ratios get equal heights. With the axis from 0.01 to 100 % there are 4 decades, so a
    // share of 1 % lies 2 decades up, at 310 - 270 * 2 / 4 = 175.
    const auto yOf = [&](double percent) {
        return kTop + kPlotHeight - kPlotHeight * (std::log10(percent) - lowDecade) / decades;
    };
    for (int decade = lowDecade; decade <= highDecade; ++decade) {
        char label[32];
        std::snprintf(label, sizeof label, "%g %%", std::pow(10.0, decade));
        drawYTick(svg, yOf(std::pow(10.0, decade)), label);
    }
    const double slot = kPlotWidth / static_cast<double>(summary.winBuckets.size());
    for (size_t bin = 0; bin < summary.winBuckets.size(); ++bin) {
        const SSimCountRow& row = summary.winBuckets[bin];
        const double x = kLeft + slot * static_cast<double>(bin);
        // Drawn before empty buckets are skipped, so they keep their slot and label on the axis.
        drawXTick(svg, x + slot / 2, row.label);
        if (row.spins == 0) continue;
        const double top = yOf(row.percent);
        // The bar is inset by 6 on both sides of its slot, and its title element is what browsers
        // show as a tooltip.
        add(svg, "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"#4c72b0\"><title>%s: %llu spins, %s %%</title></rect>\n",
            x + 6, top, slot - 12, kTop + kPlotHeight - top, escapeXml(row.label).c_str(),
            static_cast<unsigned long long>(row.spins), formatPercent(row.percent).c_str());
        // The share above its bar, or inside the bar when the bar reaches the top.
        const bool inside = top - 4 < kTop + 12;
        // A bar whose top lies above y 56 has no room for text between it and the frame, so its
        // share goes 14 below the bar's top in white.
        add(svg, "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\" font-size=\"10\" fill=\"%s\">%s %%</text>\n",
            x + slot / 2, inside ? top + 14 : top - 4, inside ? "white" : "#222", formatPercent(row.percent).c_str());
    }
    svg += "</svg>\n";
    return svg;
}

std::string balanceCurvesSvg(const SSimRun& run)
{
    std::string svg;
    char title[128];
    std::snprintf(title, sizeof title, "Balance of the first %zu player%s (one per block)", run.shownBlocks.size(),
                  run.shownBlocks.size() == 1 ? "" : "s");
    openChart(svg, title);
    drawFrame(svg, "paid spins of the player", "coins");
    // Starting at 1 keeps the scale's divisors above zero even when there are no blocks or all
    // balances are zero.
    double high = 1.0;
    uint64_t longest = 1;
    for (const SSimCounts& block : run.shownBlocks) {
        for (int i = 0; i < block.balancePoints; ++i) high = std::max(high, static_cast<double>(block.balance[i]));
        longest = std::max(longest, block.paidSpins);
    }
    const double yStep = niceStep(high, 5);
    // Rounds the top of the axis up to a whole step, so the highest balance fits in the frame:
    // 1300 with a step of 500 becomes 1500. This must come before yOf is used, because the lambda
    // reads high by reference.
    high = std::ceil(high / yStep) * yStep;
    const auto yOf = [&](double coins) { return kTop + kPlotHeight - kPlotHeight * coins / high; };
    // The half step of slack keeps the top tick when repeated addition drifts slightly past high,
    // and is too small to let in another one.
    for (double value = 0.0; value <= high + yStep / 2; value += yStep) drawYTick(svg, yOf(value), tickNumber(value));
    const double xStep = niceStep(static_cast<double>(longest), 6);
    const auto xOf = [&](double spin) { return kLeft + kPlotWidth * spin / static_cast<double>(longest); };
    for (double spin = 0.0; spin <= static_cast<double>(longest) + xStep / 2; spin += xStep) {
        drawXTick(svg, xOf(spin), tickNumber(spin));
    }
    for (size_t b = 0; b < run.shownBlocks.size(); ++b) {
        const SSimCounts& block = run.shownBlocks[b];
        // A block without samples draws nothing, but the colour and legend row follow the block's
        // index, so the other blocks keep theirs.
        if (block.balancePoints == 0) continue;
        // Colours repeat from the ninth block on.
        const char* colour = kCurveColours[b % (sizeof kCurveColours / sizeof kCurveColours[0])];
        // Samples are taken every (spins / points + 1) spins, from the first spin on.
        const double every = static_cast<double>(block.paidSpins / kCurvePoints + 1);
        add(svg, "<polyline fill=\"none\" stroke-width=\"1.5\" stroke=\"%s\" points=\"", colour);
        for (int i = 0; i < block.balancePoints; ++i) {
            // Sample i belongs to spin every * i. With 1000 paid spins the integer division gives
            // 3, so every is 4 and sample 100 is drawn at spin 400.
            add(svg, "%.1f,%.1f ", xOf(every * i), yOf(block.balance[i]));
        }
        svg += "\"/>\n";
        // The legend in the top left corner: balances start low, so it stays clear of them.
        const double legendY = kTop + 14 + 15 * static_cast<double>(b);
        add(svg, "<line x1=\"%g\" y1=\"%g\" x2=\"%g\" y2=\"%g\" stroke=\"%s\" stroke-width=\"3\"/>\n", kLeft + 12,
            legendY, kLeft + 32, legendY, colour);
        add(svg, "<text x=\"%g\" y=\"%g\" dominant-baseline=\"middle\">block %zu, %s spins</text>\n", kLeft + 38,
            legendY, b, tickNumber(static_cast<double>(block.paidSpins)).c_str());
    }
    svg += "</svg>\n";
    return svg;
}

std::string simPlotSvg(const SSimSummary& summary, const SSimRun& run)
{
    // Two charts one above the other, each keeping its own coordinates.
    std::string svg;
    add(svg, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%g\" height=\"%g\">\n", kWidth, 2 * kHeight);
    svg += "<g>\n" + winHistogramSvg(summary) + "</g>\n";
    // Moves the second chart down by one chart height, since its own coordinates start at 0 again.
    add(svg, "<g transform=\"translate(0 %g)\">\n", kHeight);
    svg += balanceCurvesSvg(run) + "</g>\n</svg>\n";
    return svg;
}
