// Lookups of the configuration tables at their bounds: level-up rows, bets and their
// clamping, map paging, rewards, line sets, and level files that are odd or missing.
#include "DataFixture.h"

#include "base/ExcelReader.h"

#include "engine/base/Log.h"

#include <fstream>

namespace {

using TablesTest = DataFixture;

// The shipped level-up table read on its own, row r being player level r + 2.
struct LevelUpRow {
    float needExp;
    float coins;
    int maxBetNumber;
};

// Reads the CSV directly instead of through CommonData, so the expected values do not depend on
// the lookups under test.
LevelUpRow shippedLevelUpRow(int row)
{
    ExcelReader table(",", "\r\n");
    table.openFile("LevelUpConfig.csv");
    return {table.getFloatData(row, 1), table.getFloatData(row, 2), table.getIntData(row, 3)};
}

// The store is written first because initData loads the user from it; in the other order the user
// would keep the old level.
void setPlayerLevel(int level)
{
    eng::SettingsStore::current().setInt("lv", level);
    DataCenter::getInst()->getUserInfo()->initData();
}

TEST_F(TablesTest, LevelUpLookupsPickTheirRows)
{
    const CommonData* common = data()->getCommonData();
    struct NeedCase {
        int level;
        int row;
    };
    // Level L reads row L - 2, so 3 gives row 1 and 50 gives row 48; above that the row stays 48,
    // even for level 500.
    for (NeedCase c : {NeedCase{2, 0}, {3, 1}, {50, 48}, {51, 48}, {500, 48}}) {
        EXPECT_EQ(common->getLevelUpNeedExp(c.level), shippedLevelUpRow(c.row).needExp) << c.level;
    }
    // Level 1 is asked here too: L - 2 would be -1, and it takes row 0 instead.
    for (NeedCase c : {NeedCase{1, 0}, {2, 0}, {3, 1}, {49, 47}, {50, 48}, {80, 48}}) {
        // Fresh -1 values in each round keep a call that writes nothing from passing on the
        // previous round's results.
        float coins = -1.0f;
        int maxBetNumber = -1;
        common->getLevelUpReward(c.level, coins, maxBetNumber);
        EXPECT_EQ(coins, shippedLevelUpRow(c.row).coins) << c.level;
        EXPECT_EQ(maxBetNumber, shippedLevelUpRow(c.row).maxBetNumber) << c.level;
    }
}

TEST_F(TablesTest, BetLadderAndItsBounds)
{
    const CommonData* common = data()->getCommonData();
    ExcelReader table(",", "\r\n");
    table.openFile("MaxBetConfig.csv");
    for (int i = 0; i < CommonData::kBetSteps; ++i) {
        EXPECT_EQ(common->getMaxBetByIndex(i), table.getFloatData(i, 1));
        EXPECT_EQ(common->getMaxBetMultiByIndex(i), table.getFloatData(i, 2));
    }
    // Outside the ladder both lookups give 0, not the nearest step, whereas the level-up lookups
    // hold on to their end rows.
    for (int outside : {-1, 11}) {
        EXPECT_EQ(common->getMaxBetByIndex(outside), 0.0f);
        EXPECT_EQ(common->getMaxBetMultiByIndex(outside), 0.0f);
    }

    // getMaxBetNumber takes no level and follows the current user's, so the level has to be set
    // before each call.
    setPlayerLevel(50);
    EXPECT_EQ(common->getMaxBetNumber(), shippedLevelUpRow(48).maxBetNumber);
    setPlayerLevel(1);
    EXPECT_EQ(common->getMaxBetNumber(), shippedLevelUpRow(0).maxBetNumber);
}

TEST_F(TablesTest, BetIndexMovesWithinTheOpenSteps)
{
    LevelData* level = data()->getLevelData();
    // The highest index is open - 1; with fewer than two open steps the move to index 1 below
    // could not succeed.
    const int open = level->getMaxBet();
    ASSERT_GE(open, 2);

    level->addMaxBet(-1);
    EXPECT_EQ(level->getBetIndex(), 0);
    level->addMaxBet(1);
    EXPECT_EQ(level->getBetIndex(), 1);
    EXPECT_EQ(level->getBet(), data()->getCommonData()->getMaxBetByIndex(1));
    // From index 1, adding 100 asks for 101 and stops at open - 1; one more step leaves it there,
    // and the store holds that clamped index.
    level->addMaxBet(100);
    EXPECT_EQ(level->getBetIndex(), open - 1);
    level->addMaxBet(1);
    EXPECT_EQ(level->getBetIndex(), open - 1);
    EXPECT_EQ(store().getInt("cur_bet_index"), open - 1);
    level->addMaxBet(-100);
    EXPECT_EQ(level->getBetIndex(), 0);
}

TEST_F(TablesTest, MapPagesStopAtBothEnds)
{
    CommonData* common = data()->getCommonData();
    // Pages run from 0 to 3. A move past either end returns false and leaves the page unchanged.
    EXPECT_EQ(common->getPage(), 0);
    EXPECT_FALSE(common->hasLastPage());
    EXPECT_FALSE(common->lastPage());
    EXPECT_EQ(common->getPage(), 0);
    for (int page = 1; page <= 3; ++page) EXPECT_TRUE(common->nextPage());
    EXPECT_FALSE(common->hasNextPage());
    EXPECT_FALSE(common->nextPage());
    EXPECT_EQ(common->getPage(), 3);
    EXPECT_TRUE(common->lastPage());
    EXPECT_EQ(common->getPage(), 2);
    EXPECT_TRUE(common->hasNextPage());
    EXPECT_TRUE(common->hasLastPage());
}

TEST_F(TablesTest, LevelStatesListStopsAtTheFirstOpenLevel)
{
    // Level 3, stored as 2, ends the list. Level 4 is stored as 1 like the first two but comes
    // after it, so two entries result, not three.
    for (auto [level, state] : {std::pair{1, 1}, {2, 1}, {3, 2}, {4, 1}}) {
        store().setInt("levelState" + std::to_string(level), state);
    }
    data()->getCommonData()->loadData();
    EXPECT_EQ(data()->getCommonData()->getLevelStates(),
              (std::vector<ELevelState>{ELevelState::Locked, ELevelState::Locked}));
}

TEST_F(TablesTest, RewardsReadOnlyInsideTheTable)
{
    LevelData* level = data()->getLevelData();
    level->setLevel(1);
    ExcelReader table(",", "\r\n");
    table.openFile("theme/1/RewardConfig.csv");
    // Kind k with count n reads row k - 1, column n - 1: kind 9 with count 5 reads row 8, column
    // 4.
    EXPECT_EQ(level->getReward(1, 2), table.getFloatData(0, 1));
    EXPECT_EQ(level->getReward(9, 5), table.getFloatData(8, 4));
    EXPECT_EQ(level->getReward(12, 5), table.getFloatData(11, 4));
    // Kinds 1 to 12 and counts 2 to 5 are in range. These pairs lie just outside each bound, plus
    // 255, the largest unsigned char.
    for (auto [kind, count] : {std::pair{0, 3}, {13, 3}, {255, 3}, {1, 1}, {1, 6}}) {
        EXPECT_EQ(level->getReward(static_cast<unsigned char>(kind), count), 0.0f) << kind << "/" << count;
    }
}

TEST_F(TablesTest, RunningWinAndBoost)
{
    LevelData* level = data()->getLevelData();
    EXPECT_EQ(level->getBoost(), 1);
    level->setLastWin(100.0f);
    EXPECT_EQ(level->addLastWin(50.0f), 150.0f);
    EXPECT_EQ(level->getLastWin(), 150.0f);
}

TEST_F(TablesTest, OddLevelFilesKeepWhatTheyDoNotName)
{
    TempDir theme;
    std::filesystem::create_directories(theme.file("theme/7"));
    {
        // The inner block closes this stream before setLevel runs, so the whole text is in the
        // file when the level is read.
        std::ofstream config(theme.file("theme/7/LevelConfig.csv"));
        config << "rows,3\ncols,5\nspare,0\ncolStep,159\nrowStep,150\ntopMargin,80\nreelBottom,80\n"
                  "iconSize,140\nspinSpeed,2400\nfirst,1\ndelay,0.1\ninterval,0.3\nlines,30\nslotType,spinning\n";
        std::ofstream(theme.file("theme/7/RewardConfig.csv")) << "symbol1,1,2,3,4\nsymbol2,5,6,7,8\n";
    }
    eng::FileUtils::instance().setSearchPaths({theme.path(), kShippedAssets});

    LevelData* level = data()->getLevelData();
    // Level 2 goes first to leave a known slot type and kind 3 reward behind, which loading level
    // 7 must not disturb.
    level->setLevel(2);
    ASSERT_EQ(level->getSlotType(), LevelData::kSlotFall);
    const float kind3Reward = level->getReward(3, 3);

    level->setLevel(7);
    EXPECT_EQ(level->getCurLevel(), 7);
    EXPECT_EQ(level->getSlotType(), LevelData::kSlotFall); // unknown text: previous type kept
    EXPECT_EQ(level->getReward(2, 5), 8.0f);
    EXPECT_EQ(level->getReward(3, 3), kind3Reward); // kinds not listed keep their rewards
    EXPECT_EQ(level->getReelWindowHeight(), 460);
}

TEST_F(TablesTest, MissingLevelHasNoReels)
{
    LevelData* level = data()->getLevelData();
    // With no level to load, the reel and line counts are 0, while the line type and wild index
    // still have definite values.
    level->setLevel(9);
    EXPECT_EQ(level->getRowNumber(), 0);
    EXPECT_EQ(level->getColNumber(), 0);
    EXPECT_EQ(level->getLineNumber(), 0);
    EXPECT_EQ(level->getLineType(), ELineType::Lines50);
    EXPECT_EQ(level->getSlotWildIndex(), 10);
}

TEST_F(TablesTest, LineLookupOutsideASetIsAZeroLine)
{
    std::vector<std::string> logged;
    // The sink keeps a reference to this local vector, so it must not stay installed once the
    // vector is gone.
    eng::setLogSink([&logged](eng::LogLevel, std::string_view line) { logged.emplace_back(line); });
    const LineData* lines = data()->getLineData();
    struct Case {
        ELineType type;
        int count;
    };
    for (Case c : {Case{ELineType::Lines50, 50}, {ELineType::Lines30, 30}, {ELineType::Lines25, 25}}) {
        EXPECT_NE(lines->getLineData(c.type, c.count - 1)[0], 0);
        for (int outside : {-1, c.count}) {
            // Cleared for each lookup, so the size check below counts the lines of that one call.
            logged.clear();
            const uint8_t* line = lines->getLineData(c.type, outside);
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(std::vector<uint8_t>(line, line + LineData::kReels), std::vector<uint8_t>(5, 0));
            ASSERT_EQ(logged.size(), 1u);
            EXPECT_NE(logged[0].find("=.="), std::string::npos);
        }
    }
    // Type value 3 yields a null pointer, not a zero line, so a caller cannot read the result
    // unchecked for every type.
    EXPECT_EQ(lines->getLineData(static_cast<ELineType>(3), 0), nullptr);
    eng::setLogSink({});
}

} // namespace
