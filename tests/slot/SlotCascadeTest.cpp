// Cascades on the falling 3 × 5 level, amazing-mode recognition and wild grow.
#include "SlotTestSupport.h"

#include <set>

namespace {

// Column-major cells of a three-row, five-column grid given row by row.
std::vector<int> rowsToCells(const std::vector<int>& top, const std::vector<int>& middle, const std::vector<int>& bottom)
{
    std::vector<int> cells;
    // The top row's length drives the loop, so the other two must be at least as long. Cell
    // numbers follow as col * 3 + row: tops {4, 4}, middles {6, 7} and bottoms {5, 5} give 4 6 5 4
    // 7 5.
    for (size_t col = 0; col < top.size(); ++col) {
        cells.push_back(top[col]);
        cells.push_back(middle[col]);
        cells.push_back(bottom[col]);
    }
    return cells;
}

} // namespace

class SlotCascadeTest : public SlotDataTest {
protected:
    void setCells(const std::vector<int>& cells)
    {
        uint8_t* grid = machine().getSlotsArray();
        // Cleared first, so that cells past the given ones hold 0 and not symbols of an earlier
        // grid.
        std::fill(grid, grid + kGridCells, 0);
        for (size_t i = 0; i < cells.size(); ++i) grid[i] = static_cast<uint8_t>(cells[i]);
    }
    // Three bytes describe each cell. For a removed cell they are its number k within the column
    // (from 1, top down), how many cells the column lost, and the new symbol. For a kept cell the
    // first and last are 0 and the middle one is the number of rows it falls.
    const uint8_t* change(int cell) { return machine().getChangeData() + 3 * cell; }
};

TEST_F(SlotCascadeTest, TopAndBottomRemovedMiddleFallsNewSymbolsLandOnTop)
{
    loadLevel(2);
    // Runs of three of 4 along the top row and of 5 along the bottom row (on every line
    // that follows either for three columns).
    setCells(rowsToCells({4, 4, 4, 8, 9}, {6, 7, 8, 9, 3}, {5, 5, 5, 3, 6}));
    machine().analyzeResult();
    ASSERT_FALSE(machine().getResult().empty());
    // Guards the hand-made grid: runs of exactly three cannot reach columns 3 and 4, and runs of 4
    // or 5 cannot take the middle row, which holds 6, 7 and 8 there.
    for (const Str_SlotResult& record : machine().getResult()) {
        ASSERT_TRUE(record.picId == 4 || record.picId == 5);
        ASSERT_EQ(record.count, 3);
    }
    // The seed only makes the run repeatable. The new symbols are read back from the change data,
    // so no particular values are expected.
    GameRandom::seed(31);
    ASSERT_TRUE(machine().genEraseData());

    // Column 0: rows 0 and 2 removed; row 1 falls one row.
    const uint8_t a = change(0)[2];
    const uint8_t b = change(2)[2];
    EXPECT_EQ(std::vector<uint8_t>(change(0), change(0) + 3), (std::vector<uint8_t>{1, 2, a}));
    EXPECT_EQ(std::vector<uint8_t>(change(1), change(1) + 3), (std::vector<uint8_t>{0, 1, 0}));
    EXPECT_EQ(std::vector<uint8_t>(change(2), change(2) + 3), (std::vector<uint8_t>{2, 2, b}));
    // genEraseData has already settled the grid when it returns. With n cells removed, new symbol
    // k lands on row n - k, so here k = 1 goes to row 1 and k = 2 to row 0.
    const uint8_t* grid = machine().getSlotsArray();
    EXPECT_EQ(grid[0], b) << "k = 2 lands on row 0";
    EXPECT_EQ(grid[1], a) << "k = 1 lands on row 1";
    EXPECT_EQ(grid[2], 6) << "the kept symbol fell to the bottom";
    for (int cell = 0; cell < 9; ++cell) {
        // Row 1 of the first three columns is the kept cell, whose symbol byte is 0. The new
        // symbols stay within 1 to 9, so no wild (10), scatter (11) or bonus (12) falls in.
        if (cell % 3 != 1) {
            EXPECT_TRUE(change(cell)[2] >= 1 && change(cell)[2] <= 9);
        }
    }
    // Columns 3 and 4 untouched.
    for (int cell = 9; cell < kCascadeCells; ++cell) {
        EXPECT_EQ(std::vector<uint8_t>(change(cell), change(cell) + 3), (std::vector<uint8_t>{0, 0, 0}));
    }
    EXPECT_EQ(grid[9], 8);
    EXPECT_EQ(grid[14], 6);
}

TEST_F(SlotCascadeTest, CrossingRunsRemoveSharedCellsOnce)
{
    loadLevel(2);
    // The 7s fill the middle row and also stand in the top corners, so several lines can win
    // through the same middle cells.
    setCells(rowsToCells({7, 4, 5, 6, 7}, {7, 7, 7, 7, 7}, {8, 9, 3, 4, 5}));
    machine().analyzeResult();
    // Held as a copy, so the expected removals do not depend on what later calls do to the
    // machine's own list.
    const auto results = machine().getResult();
    ASSERT_GE(results.size(), 2u);
    std::set<int> removed;
    for (const Str_SlotResult& record : results) {
        const uint8_t* line = DataCenter::getInst()->getLineData()->getLineData(ELineType::Lines30, record.lineId);
        // Line data numbers rows from 1, hence the - 1: column 2 on row 2 is cell 2 * 3 + 2 - 1 =
        // 7. The set keeps a cell shared by several lines just once.
        for (int col = 0; col < record.count; ++col) removed.insert(col * 3 + line[col] - 1);
    }
    GameRandom::seed(5);
    ASSERT_TRUE(machine().genEraseData());
    for (int col = 0; col < 5; ++col) {
        int inColumn = 0;
        // Counts distinct removed cells. If the cascade counted a cell once per winning line, its
        // second byte would exceed this number.
        for (int row = 0; row < 3; ++row) inColumn += removed.count(col * 3 + row) ? 1 : 0;
        for (int row = 0; row < 3; ++row) {
            const int cell = col * 3 + row;
            if (removed.count(cell)) {
                EXPECT_EQ(change(cell)[1], inColumn) << "cell " << cell;
            }
            EXPECT_EQ(change(cell)[0] != 0, removed.count(cell) == 1) << "cell " << cell;
        }
    }
}

TEST_F(SlotCascadeTest, NoWinMeansNoCascadeAndClearedData)
{
    loadLevel(2);
    setCells(rowsToCells({4, 4, 4, 8, 9}, {6, 7, 8, 9, 3}, {5, 5, 5, 3, 6}));
    machine().analyzeResult();
    // This first cascade fills the change data, so the zeros expected at the end must come from
    // the second call clearing it.
    ASSERT_TRUE(machine().genEraseData());
    // Columns 0 and 1 hold {3, 5, 7} and {4, 6, 8}. They share no symbol, so no line can start a
    // run.
    setCells(rowsToCells({3, 4, 5, 6, 7}, {5, 6, 7, 8, 9}, {7, 8, 9, 3, 4}));
    machine().analyzeResult();
    ASSERT_TRUE(machine().getResult().empty());
    EXPECT_FALSE(machine().genEraseData());
    for (int i = 0; i < 3 * kCascadeCells; ++i) EXPECT_EQ(machine().getChangeData()[i], 0);
}

TEST_F(SlotCascadeTest, ColumnQueuesMirrorTheGrid)
{
    loadLevel(2);
    setCells(rowsToCells({1, 2, 3, 4, 5}, {6, 7, 8, 9, 1}, {2, 3, 4, 5, 6}));
    const std::vector<uint8_t> before = gridCopy();
    // Grid to column queues and back again must be lossless. The grid has no empty cell, so there
    // is no blank to count below a symbol either.
    machine().copyToChangeData();
    machine().copyToData();
    EXPECT_EQ(gridCopy(), before);
    EXPECT_EQ(machine().belowBlankNum(0, 0), 0);
}

TEST_F(SlotCascadeTest, AmazingModeNeedsColumnOfOnesOffLevelsFourAndFive)
{
    for (int number = 1; number <= 5; ++number) {
        loadLevel(number);
        setGrid({1, 1, 1, 1, 2, 3});
        EXPECT_EQ(machine().isAmazingMode(), number <= 3) << "level " << number;
        // Cells 0 to 3 must all be 1, on the three-row levels too: there the first column is
        // already full of 1s, yet the 2 in cell 3 turns the mode off.
        setGrid({1, 1, 1, 2, 1, 1});
        EXPECT_FALSE(machine().isAmazingMode()) << "level " << number;
    }
}

TEST_F(SlotCascadeTest, AmazingStepKeepsOnesAndWilds)
{
    loadLevel(1);
    setGrid({1, 1, 1, 1, 10, 3, 4, 5, 6, 7, 1, 8, 9, 2, 3, 10, 4, 5, 6, 7});
    GameRandom::seed(17);
    for (int step = 0; step < 10; ++step) {
        // Taken anew for each step, so a 1 or a wild that lands in one step has to survive the
        // following ones as well.
        const std::vector<uint8_t> before = gridCopy();
        machine().stepAmazingResult();
        for (int cell = 0; cell < kGridCells; ++cell) {
            if (before[cell] == 1 || before[cell] == 10) {
                ASSERT_EQ(machine().getSlotsArray()[cell], before[cell]);
            }
        }
    }
    // Follows from the rule above: column 0 began as four 1s and none of them may change.
    EXPECT_TRUE(machine().isAmazingMode());
}

TEST_F(SlotCascadeTest, WildGrowFindsTheFirstWildAndReportsBetterResults)
{
    loadLevel(5);
    // A wild in cell 9 (column 2, row 1); growing it adds runs of three on rows 0 and 2.
    setGrid({3, 4, 5, 6, 3, 4, 5, 6, 7, 10, 8, 9, 8, 9, 8, 9, 9, 8, 9, 8});
    machine().analyzeResult();
    // The index is a column, not a cell: cell 9 on four rows is 9 / 4 = 2. Growing then fills
    // cells 8 to 11.
    EXPECT_EQ(machine().getWildIndex(), 2);
    EXPECT_TRUE(machine().wildGrow());
    for (int cell = 8; cell < 12; ++cell) EXPECT_EQ(machine().getSlotsArray()[cell], 10);

    // Only wild in cell 17 (column 4): outside the scanned cells 0 to 14.
    setGrid({3, 4, 5, 6, 4, 5, 6, 7, 5, 6, 7, 8, 6, 7, 8, 9, 7, 10, 9, 3});
    machine().analyzeResult();
    EXPECT_EQ(machine().getWildIndex(), 0);
    const std::vector<uint8_t> before = gridCopy();
    EXPECT_FALSE(machine().wildGrow());
    EXPECT_EQ(gridCopy(), before);

    // A wild in cell 0 does not grow.
    setGrid({10, 4, 5, 6, 4, 5, 6, 7, 5, 6, 7, 8, 6, 7, 8, 9, 7, 8, 9, 3});
    machine().analyzeResult();
    EXPECT_FALSE(machine().wildGrow());
    EXPECT_EQ(machine().getSlotsArray()[1], 4);

    // A grown column that improves nothing still stays.
    setGrid({3, 4, 5, 6, 7, 8, 9, 7, 3, 4, 5, 6, 8, 10, 8, 9, 9, 8, 9, 3});
    machine().analyzeResult();
    // False means no better result, not an unchanged grid. Columns 0 and 1 share no symbol, so a
    // wild column 3 can extend nothing, yet it stays filled.
    EXPECT_FALSE(machine().wildGrow());
    for (int cell = 12; cell < 16; ++cell) EXPECT_EQ(machine().getSlotsArray()[cell], 10);
}
