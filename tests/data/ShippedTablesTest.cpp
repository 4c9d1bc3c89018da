// Every table shipped in assets/ loads with the shape the game is built for: five levels
// with their reels, lines and slot types, geometry that fits the screen, pay tables that
// the result generator can work with, and the level-up and bet tables.
#include "DataFixture.h"

#include "base/ExcelReader.h"

#include <set>

namespace {

int rowCountOf(const char* file)
{
    ExcelReader table(",", "\r\n");
    table.openFile(file);
    return table.getRowCount();
}

struct LevelShape {
    int level;
    int rows;
    int cols;
    int lines;
    int slotType;
    ELineType lineType;
    int windowX; // where the game screen places the reel window
};

const LevelShape kLevels[] = {
    {1, 4, 5, 50, LevelData::kSlotNormal, ELineType::Lines50, 167},
    {2, 3, 5, 30, LevelData::kSlotFall, ELineType::Lines30, 167},
    {3, 3, 5, 30, LevelData::kSlotFall, ELineType::Lines30, 167},
    {4, 3, 3, 25, LevelData::kSlotNormal, ELineType::Lines25, 645},
    {5, 4, 5, 50, LevelData::kSlotNormal, ELineType::Lines50, 167},
};

constexpr int kScreenWidth = 1136;
constexpr int kWindowY = 82;
constexpr int kWindowWidth = 801;
constexpr int kTopBarY = 562;
constexpr int kFirstReelX = 82;

class ShippedLevelTest : public DataFixture, public ::testing::WithParamInterface<LevelShape> {
protected:
    LevelData* level() { return data()->getLevelData(); }
    void SetUp() override
    {
        DataFixture::SetUp();
        level()->setLevel(GetParam().level);
    }
    // The longest run a line can have on this level's grid.
    int longestRun() const { return GetParam().cols; }
};

TEST_P(ShippedLevelTest, HasItsShape)
{
    const LevelShape& shape = GetParam();
    EXPECT_EQ(rowCountOf(("theme/" + std::to_string(shape.level) + "/LevelConfig.csv").c_str()), 14);
    EXPECT_EQ(rowCountOf(("theme/" + std::to_string(shape.level) + "/RewardConfig.csv").c_str()), 12);
    EXPECT_EQ(level()->getRowNumber(), shape.rows);
    EXPECT_EQ(level()->getColNumber(), shape.cols);
    EXPECT_EQ(level()->getLineNumber(), shape.lines);
    EXPECT_EQ(level()->getSlotType(), shape.slotType);
    EXPECT_EQ(level()->getLineType(), shape.lineType);
}

TEST_P(ShippedLevelTest, ReelsFitTheWindowAndTheScreenWithoutOverlapping)
{
    const LevelShape& shape = GetParam();
    const LevelData* l = level();
    const int half = l->getIconSize() / 2 + l->getIconSize() % 2;
    EXPECT_GT(l->getIconSize(), 0);
    EXPECT_LE(l->getIconSize(), l->getColStep());
    EXPECT_LE(l->getIconSize(), l->getRowStep());
    // Horizontally inside the reel window and on screen.
    const int lastReelRight = kFirstReelX + (shape.cols - 1) * l->getColStep() + half;
    EXPECT_GE(kFirstReelX - half, 0);
    EXPECT_LE(lastReelRight, kWindowWidth);
    EXPECT_LE(shape.windowX + lastReelRight, kScreenWidth);
    // Vertically: whole symbols above and below, the window under the top bar.
    EXPECT_GE(l->getTopMargin(), half);
    EXPECT_GE(l->getReelBottom(), half);
    EXPECT_LE(kWindowY + l->getReelWindowHeight(), kTopBarY);
}

TEST_P(ShippedLevelTest, ReelsStartAndStopInOrder)
{
    const LevelData* l = level();
    EXPECT_GT(l->getSpinSpeed(), 0);
    EXPECT_GT(l->getFirstSpinTime(), 0.1f);
    EXPECT_GT(l->getStartDelay(), 0.0f);
    // Each reel stops after the one on its left.
    EXPECT_GT(l->getStopInterval(), l->getStartDelay());
}

TEST_P(ShippedLevelTest, PayTableSuitsTheGenerator)
{
    const LevelData* l = level();
    int plainSymbols = 0;
    float bestLine = 0.0f;
    for (unsigned char kind = 1; kind <= 9; ++kind) {
        if (l->getReward(kind, 2) == 0.0f) ++plainSymbols;
        // Longer runs never pay less, as far as the grid allows them.
        for (int count = 3; count <= longestRun(); ++count) {
            EXPECT_GE(l->getReward(kind, count), l->getReward(kind, count - 1)) << int(kind) << "/" << count;
        }
        EXPECT_GT(l->getReward(kind, 3), 0.0f) << int(kind);
        bestLine = std::max(bestLine, l->getReward(kind, longestRun()));
    }
    // Losing grids are drawn from symbols that do not pay for two.
    EXPECT_GE(plainSymbols, 1);
    // One line of the best symbol is a big win of ten bets (multipliers pay per line).
    EXPECT_GE(bestLine, 10.0f * static_cast<float>(GetParam().lines));
    // Wild, scatter and bonus runs pay nothing; a pair of them is no win.
    for (unsigned char kind = 10; kind <= 12; ++kind) EXPECT_EQ(l->getReward(kind, 2), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelTest, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return "level" + std::to_string(info.param.level); });

using ShippedTablesTest = DataFixture;

TEST_F(ShippedTablesTest, LineSetsCrossOnlyRowsOfTheirGrid)
{
    struct LineSet {
        ELineType type;
        const char* file;
        int count;
        int rows;
        int reels;
    };
    const LineData* lines = data()->getLineData();
    for (LineSet set : {LineSet{ELineType::Lines50, "LineConfig50.csv", 50, 4, 5},
                        {ELineType::Lines30, "theme/2/LineConfig.csv", 30, 3, 5},
                        {ELineType::Lines25, "LineConfig25.csv", 25, 3, 3}}) {
        EXPECT_EQ(rowCountOf(set.file), set.count) << set.file;
        std::set<std::vector<uint8_t>> distinct;
        for (int i = 0; i < set.count; ++i) {
            const uint8_t* line = lines->getLineData(set.type, i);
            for (int reel = 0; reel < LineData::kReels; ++reel) {
                if (reel < set.reels) {
                    EXPECT_TRUE(line[reel] >= 1 && line[reel] <= set.rows) << set.file << " line " << i;
                } else {
                    EXPECT_EQ(line[reel], 0) << set.file << " line " << i; // no such reel
                }
            }
            distinct.emplace(line, line + set.reels);
        }
        EXPECT_EQ(static_cast<int>(distinct.size()), set.count) << set.file;
    }
}

TEST_F(ShippedTablesTest, BigWinBuilderAlwaysReachesTenBets)
{
    // On four-row levels the big win is built by copying the symbol of one column-0 cell
    // over columns 1 to 4 until ten bets are won. Once they are full, every line starting
    // on that cell's row is a five of a kind, which must be enough for every plain symbol
    // and every row.
    const LineData* lines = data()->getLineData();
    LevelData* level = data()->getLevelData();
    for (const LevelShape& shape : kLevels) {
        if (shape.rows != 4) continue;
        level->setLevel(shape.level);
        int fewestLinesFromARow = shape.lines;
        for (int row = 1; row <= 4; ++row) {
            int fromRow = 0;
            for (int i = 0; i < shape.lines; ++i) fromRow += lines->getLineData(shape.lineType, i)[0] == row;
            fewestLinesFromARow = std::min(fewestLinesFromARow, fromRow);
        }
        for (unsigned char kind = 1; kind <= 9; ++kind) {
            if (level->getReward(kind, 2) != 0.0f) continue;
            EXPECT_GE(fewestLinesFromARow * level->getReward(kind, 5), 10.0f * static_cast<float>(shape.lines))
                << "level " << shape.level << " symbol " << int(kind);
        }
    }
}

TEST_F(ShippedTablesTest, LevelUpTableGrowsSmoothlyAndOpensEveryBet)
{
    ExcelReader table(",", "\r\n");
    table.openFile("LevelUpConfig.csv");
    ASSERT_EQ(table.getRowCount(), CommonData::kLevelUpRows);
    int previousSteps = 1;
    for (int row = 0; row < CommonData::kLevelUpRows; ++row) {
        EXPECT_EQ(table.getIntData(row, 0), row + 2);
        EXPECT_GT(table.getFloatData(row, 2), 0.0f) << row;
        const int steps = table.getIntData(row, 3);
        EXPECT_GE(steps, previousSteps) << row;
        EXPECT_LE(steps, CommonData::kBetSteps) << row;
        previousSteps = steps;
        if (row == 0) {
            EXPECT_GT(table.getFloatData(row, 1), 0.0f);
            continue;
        }
        const float growth = table.getFloatData(row, 1) / table.getFloatData(row - 1, 1);
        EXPECT_GT(growth, 1.05f) << row;
        EXPECT_LT(growth, 1.3f) << row;
        EXPECT_GE(table.getFloatData(row, 2), table.getFloatData(row - 1, 2)) << row;
    }
    EXPECT_GE(table.getIntData(0, 3), 2);
    EXPECT_EQ(previousSteps, CommonData::kBetSteps);
}

TEST_F(ShippedTablesTest, BetTableRisesStepByStep)
{
    ExcelReader table(",", "\r\n");
    table.openFile("MaxBetConfig.csv");
    ASSERT_EQ(table.getRowCount(), CommonData::kBetSteps);
    for (int i = 0; i < CommonData::kBetSteps; ++i) {
        EXPECT_GT(table.getFloatData(i, 2), 0.0f) << i;
        if (i > 0) {
            EXPECT_GT(table.getFloatData(i, 1), table.getFloatData(i - 1, 1)) << i;
        }
    }
    EXPECT_GT(table.getFloatData(0, 1), 0.0f);
    // The first bet leaves a fresh player many spins.
    EXPECT_GE(200000.0f / table.getFloatData(0, 1), 100.0f);
}

} // namespace
