// Reading FeatureConfig.csv into the settings the game plays by.
#include "base/ExcelReader.h"
#include "data/FeatureConfig.h"

namespace {

// Needs at least N values, each whole and within int32_t. The caller ensures both:
// featureRowProblem has checked count and range, and the row widths use the same constants as the
// array sizes.
template <size_t N>
void copyWhole(const std::vector<double>& values, std::array<int32_t, N>& to)
{
    for (size_t i = 0; i < N; ++i) to[i] = static_cast<int32_t>(values[i]);
}

} // namespace

SFeatureConfig readFeatureConfig(const ExcelReader& table)
{
    SFeatureConfig config;
    // Rows are matched by position; the label in column 0 is not compared here. A short table
    // leaves the later settings built in, and rows past the last known one are ignored.
    for (int index = 0; index < kFeatureRowCount && index < table.getRowCount(); ++index) {
        const int width = kFeatureRowWidths[static_cast<size_t>(index)];
        // One more than the width, for the label: five wheel segments need six fields.
        if (table.getFieldCount(index) < width + 1) continue;
        std::vector<double> values;
        for (int column = 1; column <= width; ++column) values.push_back(table.getFloatData(index, column));
        const auto row = static_cast<EFeatureRow>(index);
        // One bad cell drops its whole row: wheel segments 2, 5, 10, 15, 2000 break the limit of
        // 1000, so all five built-in values stay.
        if (!featureRowProblem(row, values).empty()) continue;
        switch (row) {
        case EFeatureRow::FightHitPoints: config.fightHitPoints = static_cast<float>(values[0]); break;
        case EFeatureRow::TitanInterval: config.titanIntervalSeconds = static_cast<float>(values[0]); break;
        case EFeatureRow::WheelSegments: copyWhole(values, config.wheelSegments); break;
        case EFeatureRow::BallSlotDivisors: copyWhole(values, config.ballSlotDivisors); break;
        case EFeatureRow::ChestPoints:
            config.chestLowestPoints = static_cast<int32_t>(values[0]);
            config.chestHighestPoints = static_cast<int32_t>(values[1]);
            break;
        case EFeatureRow::DoubleUpFactors: copyWhole(values, config.doubleUpFactors); break;
        case EFeatureRow::FreeSpinsGranted: config.freeSpinsGranted = static_cast<int32_t>(values[0]); break;
        case EFeatureRow::FreeSpinsAllLamps: config.freeSpinsAllLamps = static_cast<int32_t>(values[0]); break;
        case EFeatureRow::Count: break;
        }
    }
    return config;
}
