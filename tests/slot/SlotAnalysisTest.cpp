// Line evaluation on the three grid shapes, the grid dump and the Titan's 3 × 3 hit.
#include "SlotTestSupport.h"

#include <string>

namespace {

// Column-major cells of a three-row grid given row by row.
std::vector<uint8_t> threeRows(const std::vector<uint8_t>& top, const std::vector<uint8_t>& middle,
                               const std::vector<uint8_t>& bottom)
{
    std::vector<uint8_t> cells;
    // Row r of column c lands in cell 3 × c + r: rows starting {4, 5}, {1, 2} and {6, 7} give 4,
    // 1, 6, 5, 2, 7. The top row sets the number of columns, so the other two must be at least as
    // long.
    for (size_t col = 0; col < top.size(); ++col) {
        cells.push_back(top[col]);
        cells.push_back(middle[col]);
        cells.push_back(bottom[col]);
    }
    return cells;
}

// Gives the first record of `line`, or null if the line won nothing. The pointer leads into
// `results` and is good only as long as that vector is unchanged.
const Str_SlotResult* recordOnLine(const std::vector<Str_SlotResult>& results, int line)
{
    for (const Str_SlotResult& record : results) {
        if (record.lineId == line) return &record;
    }
    return nullptr;
}

} // namespace

class SlotAnalysisTest : public SlotDataTest {
protected:
    void setCells(const std::vector<uint8_t>& cells)
    {
        uint8_t* grid = machine().getSlotsArray();
        // Clears the whole grid first, so cells beyond the given ones hold 0 and not symbols of an
        // earlier case. `cells` must not be longer than kGridCells.
        std::fill(grid, grid + kGridCells, 0);
        std::copy(cells.begin(), cells.end(), grid);
    }
};

TEST_F(SlotAnalysisTest, MiddleLineOfThreeRowGrid)
{
    loadLevel(3);
    struct Case {
        std::vector<uint8_t> middle;
        bool recorded;
        Str_SlotResult record;
    };
    const Case cases[] = {
        {{3, 10, 3, 10, 5}, true, {3, 0, 4}},
        {{10, 3, 3, 3, 5}, false, {}},         // a wild leads a run of one
        {{10, 10, 10, 4, 5}, true, {10, 0, 3}}, // wild runs count as wins, paying nothing
        {{11, 10, 11, 4, 4}, false, {}},       // the scatter takes no wild
        {{11, 11, 11, 4, 5}, true, {11, 0, 3}},
        {{12, 12, 12, 4, 5}, true, {12, 0, 3}},
        {{1, 1, 4, 5, 6}, true, {1, 0, 2}},    // symbol 1 pays for two
        {{4, 4, 5, 6, 7}, false, {}},          // symbol 4 does not
        {{7, 7, 7, 5, 6}, true, {7, 0, 3}},
        {{9, 9, 9, 9, 9}, true, {9, 0, 5}},
        {{3, 4, 3, 3, 3}, false, {}},          // symbols further right start nothing
    };
    // Filler rows that continue no run of the middle line.
    const std::vector<uint8_t> top = {4, 5, 6, 7, 8};
    const std::vector<uint8_t> bottom = {6, 7, 8, 9, 4};
    for (const Case& c : cases) {
        setCells(threeRows(top, c.middle, bottom));
        machine().analyzeResult();
        const Str_SlotResult* record = recordOnLine(machine().getResult(), 0);
        ASSERT_EQ(record != nullptr, c.recorded) << "middle starting " << int(c.middle[0]);
        if (record != nullptr) {
            EXPECT_EQ(*record, c.record) << "middle starting " << int(c.middle[0]);
        }
    }
}

TEST_F(SlotAnalysisTest, ResultsComeInLineOrderOnePerLine)
{
    loadLevel(3);
    setCells(threeRows({5, 5, 5, 5, 5}, {5, 5, 5, 5, 5}, {5, 5, 5, 5, 5}));
    machine().analyzeResult();
    const auto& results = machine().getResult();
    // One symbol fills the grid, so each of the 30 lines wins with five cells, and a record's
    // index must equal its line number.
    ASSERT_EQ(results.size(), 30u);
    for (size_t i = 0; i < results.size(); ++i) EXPECT_EQ(results[i], (Str_SlotResult{5, uint8_t(i), 5}));
}

TEST_F(SlotAnalysisTest, ZeroRewardRunOfThreeIsRecordedPairIsNot)
{
    loadLevel(7); // four rows, nothing pays; line 0 is the second row
    // Cells are listed column by column, four each, so the second row is cells 1, 5, 9, 13 and 17:
    // 5, 5, 5, 6, 7. That is a run of three, recorded although it pays nothing.
    setGrid({1, 5, 2, 3, 4, 5, 6, 7, 8, 5, 9, 1, 2, 6, 3, 4, 3, 7, 4, 5});
    machine().analyzeResult();
    const Str_SlotResult* record = recordOnLine(machine().getResult(), 0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(*record, (Str_SlotResult{5, 0, 3}));
}

TEST_F(SlotAnalysisTest, FourRowLinesUseFourCellsPerColumn)
{
    loadLevel(1); // line 3 of the 50-line set is the bottom row
    // The bottom row is cells 3, 7, 11, 15 and 19, all holding 2. Stepping three cells per column
    // would pick other symbols and miss the run of five.
    setGrid({5, 6, 7, 2, 6, 7, 8, 2, 7, 8, 9, 2, 8, 9, 3, 2, 9, 3, 4, 2});
    machine().analyzeResult();
    const Str_SlotResult* record = recordOnLine(machine().getResult(), 3);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(*record, (Str_SlotResult{2, 3, 5}));
}

TEST_F(SlotAnalysisTest, ThreeByThreeRunsStopAtThree)
{
    loadLevel(4);
    setCells(threeRows({5, 5, 5}, {5, 5, 5}, {5, 5, 5}));
    machine().analyzeResult();
    // The nine filled cells win on all 25 lines of this shape, and no count may go past the third
    // column.
    ASSERT_EQ(machine().getResult().size(), 25u);
    for (const Str_SlotResult& record : machine().getResult()) EXPECT_EQ(record.count, 3);
}

TEST_F(SlotAnalysisTest, UngeneratedGridWinsNothing)
{
    loadLevel(3);
    setGrid({});
    machine().analyzeResult();
    EXPECT_TRUE(machine().getResult().empty());
}

TEST_F(SlotAnalysisTest, GridDumpWritesOneLinePerRow)
{
    loadLevel(3);
    setGrid({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3});
    std::vector<std::string> lines;
    eng::setLogLevel(eng::LogLevel::Info);
    // The sink writes into a local vector, so it has to be removed before the test ends.
    eng::setLogSink([&lines](eng::LogLevel, std::string_view line) { lines.emplace_back(line); });
    machine().debugShowData();
    eng::setLogSink({});
    // Each line takes one row across the columns, with two digits per symbol: cells 0, 3, 6, 9 and
    // 12 give 01,04,07,10,01.
    EXPECT_EQ(lines, (std::vector<std::string>{"01,04,07,10,01", "02,05,08,11,02", "03,06,09,12,03"}));
}

// The 3 × 3 analysis against a walk along the level's own 25 lines, over grids of few kinds
// so that most of them win on several lines at once.
TEST_F(SlotAnalysisTest, ThreeByThreeAnalysisMatchesAWalkAlongTheLines)
{
    loadLevel(4);
    const SLines3x3 lines(slotLevel());
    GameRandom::seed(3);
    int winningGrids = 0;
    for (int trial = 0; trial < 2000; ++trial) {
        uint8_t cells[9];
        for (uint8_t& cell : cells) cell = static_cast<uint8_t>(ZKTools::randomInt(1, 3));
        float walked = 0.0f;
        for (int index = 0; index < SLines3x3::kLines; ++index) {
            const uint8_t* rows = slotLevel().lineRows(ELineType::Lines25, index);
            ASSERT_NE(rows, nullptr);
            const uint8_t first = cells[rows[0] - 1];
            if (cells[3 + rows[1] - 1] == first && cells[6 + rows[2] - 1] == first) walked += slotLevel().reward(first, 3);
        }
        winningGrids += walked > 0.0f ? 1 : 0;
        ASSERT_EQ(ZKTools::analyseArray3_3(cells, lines, slotLevel()), walked) << "trial " << trial;
    }
    EXPECT_GT(winningGrids, 1000);
}

TEST_F(SlotAnalysisTest, ThreeByThreeRewardSumAndTheTitansHit)
{
    loadLevel(4);
    // Middle row of symbol 1 (50 for three), nothing else lines up.
    const std::vector<uint8_t> cells = threeRows({2, 3, 4}, {1, 1, 1}, {5, 6, 7});
    EXPECT_FLOAT_EQ(ZKTools::analyseArray3_3(cells.data(), SLines3x3(slotLevel()), slotLevel()), 50.0f);

    setGrid({9, 9, 9});
    const std::vector<uint8_t> before = gridCopy();
    // The Titan's grid a seed draws (column by column, rows 1 to 3), its runs of three summed
    // by hand at the fixture's multipliers, times the bet of 5000 over 25 lines.
    struct Hit {
        long seed;
        float coins;
    };
    for (Hit c : {Hit{1, 0.0f},       // 7 5 5 | 3 3 3 | 3 8 3: no symbol in every column
                  Hit{3, 3000.0f},    // 4 5 3 | 5 7 7 | 5 3 9: 5 on rows 2-1-1 (15)
                  Hit{7, 7000.0f},    // 3 5 4 | 4 6 5 | 4 3 5: 4 on rows 3-1-1 (20), 5 on rows 2-3-3 (15)
                  Hit{16, 11600.0f}}) { // 5 3 8 | 3 8 3 | 6 3 8: 3 on rows 2-1-2 and 2-3-2 (25 each), 8 on rows 3-2-3 (8)
        GameRandom::seed(c.seed);
        EXPECT_FLOAT_EQ(machine().genEnemyFight(), c.coins) << "seed " << c.seed;
    }
    EXPECT_EQ(gridCopy(), before) << "the player's grid is untouched";
}
