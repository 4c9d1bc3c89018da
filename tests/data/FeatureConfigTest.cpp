// FeatureConfig.csv read into the feature settings: the shipped table is the built-in
// values, a changed cell is read, and a row the game cannot take keeps its built-in values
// while the table lint names it.
#include "DataFixture.h"

#include "base/ExcelReader.h"
#include "data/FeatureConfig.h"
#include "data/TableLint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Parses settings straight from text, so a test can state its rows without writing a file.
SFeatureConfig readText(const std::string& text)
{
    ExcelReader table(",", "\r\n");
    table.openText(text);
    return readFeatureConfig(table);
}

// Compares field by field, with floats matched exactly. A setting added to the struct must be
// added here too, or a difference in it goes unnoticed.
bool sameSettings(const SFeatureConfig& a, const SFeatureConfig& b)
{
    return a.fightHitPoints == b.fightHitPoints && a.titanIntervalSeconds == b.titanIntervalSeconds &&
           a.wheelSegments == b.wheelSegments && a.ballSlotDivisors == b.ballSlotDivisors &&
           a.chestLowestPoints == b.chestLowestPoints && a.chestHighestPoints == b.chestHighestPoints &&
           a.doubleUpFactors == b.doubleUpFactors && a.freeSpinsGranted == b.freeSpinsGranted &&
           a.freeSpinsAllLamps == b.freeSpinsAllLamps;
}

using FeatureConfigTest = DataFixture;

// A default-constructed SFeatureConfig carries the built-in values, so comparing with it ties the
// shipped table to the code: changing one side alone fails here.
TEST_F(FeatureConfigTest, TheShippedTableHoldsTheBuiltInPrizes)
{
    EXPECT_TRUE(sameSettings(data()->getFeatures(), SFeatureConfig{}));
    // An absent table also yields the built-in values, so the comparison above would pass without
    // the file; this proves it is there.
    EXPECT_TRUE(std::filesystem::exists(std::string(kShippedAssets) + "/" + kFeatureConfigFile));
    const int levels[] = {1, 2, 3, 4, 5};
    EXPECT_TRUE(lintTables(kShippedAssets, levels).empty());
}

// Reads two tables: one whose rows are all acceptable, and one that mixes acceptable rows with
// broken ones to show that each row is judged by itself.
TEST_F(FeatureConfigTest, ReadsEveryRowAndKeepsTheBuiltInValuesOfARowItCannotTake)
{
    const SFeatureConfig changed = readText("fightHitPoints,40\ntitanInterval,6\nwheelSegments,1,2,3,4,5\n"
                                            "ballSlotDivisors,2,4,1,4,2\nchestPoints,20,30\ndoubleUpFactors,2,2,2\n"
                                            "freeSpinsGranted,8\nfreeSpinsAllLamps,12\n");
    EXPECT_EQ(changed.fightHitPoints, 40.0f);
    EXPECT_EQ(changed.titanIntervalSeconds, 6.0f);
    EXPECT_EQ(changed.wheelSegments, (std::array<int32_t, 5>{1, 2, 3, 4, 5}));
    EXPECT_EQ(changed.ballSlotDivisors, (std::array<int32_t, 5>{2, 4, 1, 4, 2}));
    EXPECT_EQ(changed.chestLowestPoints, 20);
    EXPECT_EQ(changed.chestHighestPoints, 30);
    EXPECT_EQ(changed.doubleUpFactors, (std::array<int32_t, 3>{2, 2, 2}));
    EXPECT_EQ(changed.freeSpinsGranted, 8);
    EXPECT_EQ(changed.freeSpinsAllLamps, 12);

    // Each a row the game would break on: a divisor of 0, chests upside down, a short row,
    // a fraction of a spin, no hit points.
    const SFeatureConfig kept = readText("fightHitPoints,0\ntitanInterval,4.5\nwheelSegments,1,2,3\n"
                                         "ballSlotDivisors,5,0,1,10,5\nchestPoints,40,10\ndoubleUpFactors,2,3,4\n"
                                         "freeSpinsGranted,10.5\nfreeSpinsAllLamps,20\n");
    // Expected values come from the defaults rather than from numbers repeated here, so the checks
    // follow a change of the built-in prizes.
    const SFeatureConfig builtIn;
    EXPECT_EQ(kept.fightHitPoints, builtIn.fightHitPoints);
    // A row with three of its five values is dropped whole; the three it has are not mixed with
    // built-in ones.
    EXPECT_EQ(kept.wheelSegments, builtIn.wheelSegments);
    EXPECT_EQ(kept.ballSlotDivisors, builtIn.ballSlotDivisors);
    // Both ends fall back together: 40 and 10 are refused as a pair, because the lowest would pass
    // the highest.
    EXPECT_EQ(kept.chestLowestPoints, builtIn.chestLowestPoints);
    EXPECT_EQ(kept.chestHighestPoints, builtIn.chestHighestPoints);
    EXPECT_EQ(kept.freeSpinsGranted, builtIn.freeSpinsGranted);
    EXPECT_EQ(kept.freeSpinsAllLamps, 20) << "the rows it can take are read";
    EXPECT_TRUE(sameSettings(readText(""), builtIn)) << "no table: the built-in prizes";
}

TEST_F(FeatureConfigTest, TheLintNamesEveryRowTheGameCannotTake)
{
    TempDir tables;
    // Copies all the shipped assets, which lint without findings, so that whatever is reported
    // stems from the one table replaced below.
    std::filesystem::copy(kShippedAssets, tables.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    // Truncating replaces the copied table. The stream is a temporary that closes at the end of
    // this statement, so the text is on disk before the lint reads it.
    std::ofstream(tables.file(kFeatureConfigFile), std::ios::trunc)
        << "fightHitPoints,30\ntitanInterval,4.5\nwheels,2,5,10,15,20\nballSlotDivisors,5,0,1,10,5\n"
           "chestPoints,40,10\ndoubleUpFactors,2,3\nfreeSpinsGranted,1x\nfreeSpinsAllLamps,16\n";
    // One level is enough here, as the broken table does not belong to a level.
    const int levels[] = {1};
    const std::vector<STableFinding> findings = lintTables(tables.path(), levels);
    std::vector<std::pair<int, std::string>> found;
    for (const STableFinding& finding : findings) {
        EXPECT_EQ(finding.file, kFeatureConfigFile) << describeFinding(finding);
        found.emplace_back(finding.row, finding.message);
    }
    // Rows count from 0, so "wheels" on the third line is row 2. Rows 0, 1 and 7 are acceptable
    // and must not appear. The texts are fragments searched for within the messages, which is why
    // one may stop inside a parenthesis.
    const std::pair<int, const char*> expected[] = {
        {2, "the row is labelled \"wheels\"; the game reads it as wheelSegments"},
        {3, "ballSlotDivisors must lie within 1 and 1000 (reads 0)"},
        {4, "chestPoints: the lowest points (40) pass the highest (10)"},
        {5, "doubleUpFactors holds 3 values (the row has 2"},
        {6, "\"1x\" is not a number"},
    };
    // Stops the test on a different count, since the loop indexes both lists by the same position.
    // It also requires exactly one finding for each broken row.
    ASSERT_EQ(found.size(), std::size(expected)) << testing::PrintToString(found);
    for (size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].first, expected[i].first);
        // The found message is printed on failure, because a failed search alone would show just a
        // position.
        EXPECT_NE(found[i].second.find(expected[i].second), std::string::npos) << found[i].second;
    }
}

} // namespace
