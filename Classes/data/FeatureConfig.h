// FeatureConfig: the feature prizes and counts a designer tunes, in "FeatureConfig.csv"
// beside the level tables (one setting a row, its label in column 0, its values from column
// 1): the fight's hit points and the Titan's interval, the wheel's segments, the ball
// slots' bet divisors, the dig's chest points, the double-up's row multipliers and the
// free-spin grants. The game, slotsim and assetgen read the same cells: the game and slotsim
// through DataCenter::getFeatures(), assetgen (which draws the free-spin banners) through
// the row numbers here. A row the table lacks keeps the built-in value below, the value the
// game shipped with; the table lint reports such a row.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

/// The table's file, relative to the asset folder.
inline constexpr const char* kFeatureConfigFile = "FeatureConfig.csv";

/// The rows of FeatureConfig.csv, in order.
enum class EFeatureRow : int {
    FightHitPoints,    ///< each fighter's hit points at the start of a fight
    TitanInterval,     ///< seconds between the Titan's strikes
    WheelSegments,     ///< the bet multiple of each of the wheel's five segments
    BallSlotDivisors,  ///< each of the ball game's five slots pays the bet divided by this
    ChestPoints,       ///< the lowest and the highest points a dig's chest hides
    DoubleUpFactors,   ///< what a marked card multiplies by, in the rows of 2, 3 and 4 cards
    FreeSpinsGranted,  ///< spins a scatter run grants, and four lamps
    FreeSpinsAllLamps, ///< spins five lit lamps grant
    Count
};
inline constexpr int kFeatureRowCount = static_cast<int>(EFeatureRow::Count);

struct SFeatureConfig {
    static constexpr int kWheelSegments = 5;
    static constexpr int kBallSlots = 5;
    static constexpr int kDoubleUpRows = 3;

    float fightHitPoints = 30.0f;
    float titanIntervalSeconds = 4.5f;
    std::array<int32_t, kWheelSegments> wheelSegments = {2, 5, 10, 15, 20};
    std::array<int32_t, kBallSlots> ballSlotDivisors = {5, 10, 1, 10, 5};
    int32_t chestLowestPoints = 10;
    int32_t chestHighestPoints = 40;
    std::array<int32_t, kDoubleUpRows> doubleUpFactors = {2, 3, 4};
    int32_t freeSpinsGranted = 11;
    int32_t freeSpinsAllLamps = 16;
};

/// The label of each row, as the shipped table spells it.
inline constexpr std::array<const char*, kFeatureRowCount> kFeatureRowLabels = {
    "fightHitPoints", "titanInterval", "wheelSegments", "ballSlotDivisors",
    "chestPoints",    "doubleUpFactors", "freeSpinsGranted", "freeSpinsAllLamps",
};

/// The values each row holds (columns 1 to this).
inline constexpr std::array<int, kFeatureRowCount> kFeatureRowWidths = {
    1, 1, SFeatureConfig::kWheelSegments, SFeatureConfig::kBallSlots, 2, SFeatureConfig::kDoubleUpRows, 1, 1,
};

class ExcelReader;

/// Why `values` (a row's cells 1 to its width, read as numbers) cannot stand for `row`: a
/// count past what the games hold, a divisor of 0, chests whose lowest points pass their
/// highest. Empty when they can. The reader and the table lint judge by this alike.
std::string featureRowProblem(EFeatureRow row, const std::vector<double>& values);

/// The settings `table` holds over the built-in ones; a row it lacks, holds short or holds
/// with a problem keeps the built-in values.
SFeatureConfig readFeatureConfig(const ExcelReader& table);
