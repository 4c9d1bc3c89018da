// The ranges the feature settings are held to. Free of the engine, so assetgen, which
// reads the free-spin grants for its banners, judges them by the same rules.
#include "data/FeatureConfig.h"

#include <cmath>
#include <cstdio>

namespace {

struct SRange {
    double lowest;
    double highest;
    bool whole; ///< counts and points: whole numbers only
};

// What each row's values may be; generous, but never a value a game would break on.
constexpr std::array<SRange, kFeatureRowCount> kRanges = {{
    {1.0, 1000.0, false},  // hit points
    {0.5, 600.0, false},   // seconds between the Titan's strikes
    {0.0, 1000.0, true},   // bet multiples of the wheel
    {1.0, 1000.0, true},   // ball slot divisors
    {0.0, 1000.0, true},   // chest points
    {1.0, 100.0, true},    // double-up multipliers
    {1.0, 100.0, true},    // free spins a grant
    {1.0, 100.0, true},
}};

std::string shortNumber(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}


} // namespace

std::string featureRowProblem(EFeatureRow row, const std::vector<double>& values)
{
    const int index = static_cast<int>(row);
    const SRange range = kRanges[static_cast<size_t>(index)];
    if (values.size() != static_cast<size_t>(kFeatureRowWidths[static_cast<size_t>(index)])) {
        return std::string(kFeatureRowLabels[static_cast<size_t>(index)]) + " holds " +
               std::to_string(kFeatureRowWidths[static_cast<size_t>(index)]) + " values";
    }
    for (const double value : values) {
        if (!std::isfinite(value) || value < range.lowest || value > range.highest) {
            return std::string(kFeatureRowLabels[static_cast<size_t>(index)]) + " must lie within " +
                   shortNumber(range.lowest) + " and " + shortNumber(range.highest) + " (reads " + shortNumber(value) +
                   ")";
        }
        if (range.whole && value != std::floor(value)) {
            return std::string(kFeatureRowLabels[static_cast<size_t>(index)]) + " takes whole numbers (reads " +
                   shortNumber(value) + ")";
        }
    }
    if (row == EFeatureRow::ChestPoints && values[0] > values[1]) {
        return "chestPoints: the lowest points (" + shortNumber(values[0]) + ") pass the highest (" +
               shortNumber(values[1]) + ")";
    }
    return {};
}
