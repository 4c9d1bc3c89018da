// Random draws, event counters, run lengths and the grid helpers of ZKTools.
#include "GameTest.h"

#include "slot/ZKTools.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// The n-th value (0-based) of lrand48 after srand48(seed), from the C library on a state
// of the test's own: the game's generator is checked against it.
long drawAfter(long seed, int n)
{
    // srand48 sets the low 16 bits of the 48-bit state to 0x330E and puts the seed's 32 bits above
    // them; nrand48 takes that state as three words, lowest first. For n = 2 the loop discards
    // draws 0 and 1, and the return gives draw 2.
    unsigned short state[3] = {0x330E, static_cast<unsigned short>(seed & 0xFFFF),
                               static_cast<unsigned short>((seed >> 16) & 0xFFFF)};
    for (int i = 0; i < n; ++i) nrand48(state);
    return nrand48(state);
}

// The event counters are process-wide: each test starts without any, as a new process
// does, whatever a test before it (or a first run of the suite) counted.
using RandomKindTest = GameTest;

} // namespace

// Besides the bounds, this fixes the mapping from draw to value: low end plus draw modulo span, so
// 5 to 104 is 5 + draw % 100. Reseeding returns the stream to draw 0. A range of one value still
// uses up a draw, hence draw 1 after randomInt(0, 0).
TEST(RandomIntTest, TakesOneDrawPerCallAndStaysInRange)
{
    GameRandom::seed(11);
    for (int i = 0; i < 1000; ++i) {
        const int value = ZKTools::randomInt(-3, 4);
        ASSERT_GE(value, -3);
        ASSERT_LE(value, 4);
    }
    GameRandom::seed(11);
    const int first = ZKTools::randomInt(5, 104);
    EXPECT_EQ(first, 5 + drawAfter(11, 0) % 100);
    GameRandom::seed(11);
    ZKTools::randomInt(0, 0);
    EXPECT_EQ(GameRandom::draw(), drawAfter(11, 1));
}

TEST(RandomIntTest, EmptyRangeYieldsLowEndWithoutDividingByZero)
{
    GameRandom::seed(3);
    // A span of 0 cannot be a divisor, and 7 to 2 has a span of -4. Both calls use a draw, 0 and
    // 1, so the next is draw 2.
    EXPECT_EQ(ZKTools::randomInt(0, -1), 0);
    EXPECT_EQ(ZKTools::randomInt(7, 2), 7);
    EXPECT_EQ(GameRandom::draw(), drawAfter(3, 2)) << "an empty range still takes its draw";
}

TEST(RandomIntTest, EveryKindOfSpanGivesTheRemainderOfItsDraw)
{
    // Spans small and large, negative ranges, a power of two, and the whole int range,
    // drawn both through randomInt and through a precomputed range.
    const std::pair<int, int> ranges[] = {{0, 0},           {1, 100},    {-360, -250}, {0, 8},
                                          {1, 65536 * 3 + 7}, {0, 1 << 30}, {-5, INT_MAX}, {INT_MIN, INT_MAX}};
    for (const auto& [lo, hi] : ranges) {
        // Widened before subtracting, because INT_MIN to INT_MAX spans 2^32. Draws stay below
        // 2^31, so there the remainder is the draw itself and results run from INT_MIN to -1.
        const long long span = static_cast<long long>(hi) - lo + 1;
        GameRandom::seed(17);
        const uint64_t before = GameRandom::drawCount();
        for (int i = 0; i < 50; ++i) {
            ASSERT_EQ(ZKTools::randomInt(lo, hi), lo + drawAfter(17, i) % span) << lo << ".." << hi << " draw " << i;
        }
        const ZKRandomRange range(lo, hi);
        // The precomputed range carries on at draw 50 of the same stream, so swapping it for
        // randomInt shifts no later draw.
        for (int i = 50; i < 100; ++i) {
            ASSERT_EQ(range.draw(), lo + drawAfter(17, i) % span) << lo << ".." << hi << " range draw " << i;
        }
        EXPECT_EQ(GameRandom::drawCount() - before, 100u);
    }
    GameRandom::seed(4);
    EXPECT_EQ(ZKRandomRange(9, 3).draw(), 9) << "an empty range yields its low end";
    EXPECT_EQ(GameRandom::draw(), drawAfter(4, 1)) << "and still takes its draw";
}

TEST_F(RandomKindTest, FiresOnTheThresholdCallAndRestartsTheCounter)
{
    const int mean = 20;
    const int min = 8;
    GameRandom::seed(99);
    // The threshold is min + 1 plus a draw modulo 2 × (mean - min): here 9 plus 0 to 23, so 9 to
    // 32. A remainder of 5 gives 14, and the fourteenth call fires.
    const int firstThreshold = min + 1 + static_cast<int>(drawAfter(99, 0) % (2 * (mean - min)));
    GameRandom::seed(99);
    int calls = 0;
    while (!ZKTools::randomKind("test.fires", mean, min)) ++calls;
    EXPECT_EQ(calls + 1, firstThreshold);
    const RandomKindData* kind = ZKTools::findRandomKind("test.fires");
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->counter, 1);
    EXPECT_GE(kind->threshold, min + 1);
    EXPECT_LE(kind->threshold, min + 2 * (mean - min));

    // After a firing the next one comes threshold − 1 calls later.
    const int next = kind->threshold;
    // The counter restarts at 1, not 0, so a threshold of 20 is reached by the nineteenth call
    // after a firing. Thresholds of 9 to 32 thus mean gaps of 8 to 31 calls, with min as the
    // shortest.
    int between = 0;
    while (!ZKTools::randomKind("test.fires", mean, min)) ++between;
    EXPECT_EQ(between + 1, next - 1);
}

TEST_F(RandomKindTest, ANameIsOneCounterWhateverTextHoldsItAndAResetForgetsIt)
{
    GameRandom::seed(8);
    // This string holds its text at another address than the literal, so a shared count shows that
    // names match by content, not by pointer. With min 50 the threshold is at least 51, so three
    // calls cannot fire and restart the count.
    const std::string sameName = "test.shared";
    ZKTools::randomKind("test.shared", 100, 50);
    ZKTools::randomKind(sameName.c_str(), 100, 50);
    ZKTools::randomKind("test.shared", 100, 50);
    EXPECT_EQ(ZKTools::findRandomKind("test.shared")->counter, 3);
    ZKTools::resetRandomKinds();
    EXPECT_EQ(ZKTools::findRandomKind("test.shared"), nullptr);
    ZKTools::randomKind("test.shared", 100, 50);
    EXPECT_EQ(ZKTools::findRandomKind("test.shared")->counter, 1) << "a counter starts afresh after a reset";
}

TEST_F(RandomKindTest, CountersAreKeptPerNameAndOnlyAdvanceWhenAsked)
{
    GameRandom::seed(5);
    ZKTools::randomKind("test.a", 100, 50);
    ZKTools::randomKind("test.a", 100, 50);
    ZKTools::randomKind("test.b", 100, 50);
    EXPECT_EQ(ZKTools::findRandomKind("test.a")->counter, 2);
    EXPECT_EQ(ZKTools::findRandomKind("test.b")->counter, 1);
    // Looking up a name that was never counted returns null.
    EXPECT_EQ(ZKTools::findRandomKind("test.never"), nullptr);
}

TEST_F(RandomKindTest, MeanNotAboveMinimumGivesTheShortestInterval)
{
    GameRandom::seed(1);
    ZKTools::randomKind("test.flat", 8, 8);
    // Mean equal to min leaves a width of 0, which cannot be a divisor, so the threshold is
    // plainly min + 1 = 9.
    EXPECT_EQ(ZKTools::findRandomKind("test.flat")->threshold, 9);
    // Here mean - min is -4000000000, which does not fit a 32-bit int; the threshold still has to
    // come out as min + 1, which does.
    ZKTools::randomKind("test.negative", -2000000000, 2000000000);
    EXPECT_EQ(ZKTools::findRandomKind("test.negative")->threshold, 2000000001);
}

// The first symbol sets what the run accepts: itself, and the wild (10) unless it is the scatter
// (11). Counting stops at the first cell that does not fit, so 3, 10, 3, 10, 5 gives 4. A leading
// wild does not take on the symbol after it: 10, 10, 4 gives 2.
TEST(SeriesJudgeTest, RunLengthFromTheFirstColumn)
{
    struct Case {
        std::vector<uint8_t> symbols;
        int run;
    };
    const Case cases[] = {
        {{3, 3, 3, 3, 3}, 5},
        {{3, 10, 3, 10, 5}, 4},   // wilds stand in for the leading symbol
        {{10, 3, 3, 3, 5}, 1},    // a leading wild continues only through wilds
        {{10, 10, 4, 4, 4}, 2},
        {{11, 10, 11, 1, 1}, 1},  // a scatter run accepts no wild
        {{11, 11, 11, 2, 2}, 3},
        {{12, 12, 12, 4, 4}, 3},
        {{2, 3, 2, 2, 2}, 1},     // a symbol further right never starts a run
        {{4, 4, 0, 0, 0}, 2},     // the 3 × 3 grid ends in empty columns
        {{7}, 1},
        {{}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZKTools::seriesJudge(c.symbols, 10, 11), c.run) << "run starting " << int(c.symbols.empty() ? 0 : c.symbols[0]);
    }
    const std::vector<uint8_t> noWild = {5, 10, 5};
    EXPECT_EQ(ZKTools::seriesJudge(noWild, 255, 255), 1);
}

TEST(GridFillTest, WeightZeroSetNeverAppears)
{
    const std::vector<uint8_t> pairs = {1, 2};
    const std::vector<uint8_t> plain = {3, 4, 5};
    GameRandom::seed(21);
    for (int spin = 0; spin < 200; ++spin) {
        uint8_t grid[kGridCells] = {};
        ZKTools::genArray4_5(grid, pairs, 0, plain, 100);
        for (uint8_t cell : grid) ASSERT_TRUE(cell >= 3 && cell <= 5);
        uint8_t small[kGridCells] = {};
        ZKTools::genArray3_5(small, pairs, 0, plain, 100);
        for (int i = 0; i < 15; ++i) ASSERT_TRUE(small[i] >= 3 && small[i] <= 5);
        // Three-row grids pack their 15 cells at the front of the array, and the rest stays as the
        // caller left it.
        for (int i = 15; i < kGridCells; ++i) ASSERT_EQ(small[i], 0);
    }
}

TEST(GridFillTest, EmptyChosenSetFallsBackToTheOther)
{
    const std::vector<uint8_t> pairs = {1, 2};
    const std::vector<uint8_t> none;
    uint8_t grid[kGridCells] = {};
    GameRandom::seed(2);
    // The weights favour the second set, which is empty, so the first is used despite its weight
    // of 0.
    ZKTools::genArray3_5(grid, pairs, 0, none, 100);
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(grid[i] == 1 || grid[i] == 2);
    uint8_t untouched[kGridCells] = {9, 9, 9};
    ZKTools::genArray3_5(untouched, none, 0, none, 100);
    EXPECT_EQ(untouched[0], 9);
}

TEST(GridFillTest, ThreeByThreeSometimesCopiesAcrossTheColumns)
{
    const std::vector<uint8_t> plain = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    int copies = 0;
    for (long seed = 1; seed <= 60; ++seed) {
        // Draw 18 (after 9 cells × 2 draws) decides the copy.
        const bool copying = drawAfter(seed, 18) % 100 <= 32;
        GameRandom::seed(seed);
        uint8_t grid[kGridCells] = {};
        ZKTools::genArray3_3(grid, {}, 0, plain, 100);
        for (int i = 9; i < kGridCells; ++i) ASSERT_EQ(grid[i], 0);
        if (!copying) {
            EXPECT_EQ(GameRandom::draw(), drawAfter(seed, 19));
            continue;
        }
        ++copies;
        // Draws 19 to 21 pick one cell in each column: 0 to 2, 3 to 5 and 6 to 8. Remainders 1, 2
        // and 0 copy cell 1 to cells 5 and 6.
        const int from = static_cast<int>(drawAfter(seed, 19) % 3);
        const int second = 3 + static_cast<int>(drawAfter(seed, 20) % 3);
        const int third = 6 + static_cast<int>(drawAfter(seed, 21) % 3);
        EXPECT_EQ(grid[second], grid[from]);
        EXPECT_EQ(grid[third], grid[from]);
    }
    // Fails if none of the 60 seeds took the copy branch, which would leave its checks unrun.
    EXPECT_GT(copies, 0);
}

TEST(AddPicTest, PlacesDistinctCellsInTheListedColumns)
{
    const std::vector<uint8_t> columns = {2, 3, 4};
    for (long seed = 1; seed <= 50; ++seed) {
        GameRandom::seed(seed);
        uint8_t grid[kGridCells] = {};
        ZKTools::addPicToArray4_5(grid, columns, 10, 5);
        int placed = 0;
        for (int cell = 0; cell < kGridCells; ++cell) {
            if (grid[cell] != 10) continue;
            ++placed;
            // Columns are stored one after another, four cells each, so column 2 starts at 2 × 4 =
            // 8.
            EXPECT_GE(cell, 8);
        }
        // A cell chosen twice would leave fewer than five, so this count shows the cells are
        // distinct.
        EXPECT_EQ(placed, 5);
    }
    uint8_t grid[kGridCells] = {};
    const std::vector<uint8_t> first = {0};
    ZKTools::addPicToArray4_5(grid, first, 1, 9); // more than the column holds
    EXPECT_EQ(std::vector<uint8_t>(grid, grid + 5), (std::vector<uint8_t>{1, 1, 1, 1, 0}));
    GameRandom::seed(4);
    ZKTools::addPicToArray4_5(grid, first, 7, 0);
    EXPECT_EQ(GameRandom::draw(), drawAfter(4, 0)) << "n = 0 draws nothing";
}

TEST(BreakWinTest, ReplacesWinnersInColumnTwoOnly)
{
    // Column 2 is cells 8 to 11, here 3, 5, 3, 6. The winners 3 and 6 are replaced there, the 5
    // stays, and cells 7 and 12 just outside keep their 3. A run from the first column cannot
    // reach three without crossing column 2.
    uint8_t grid[kGridCells] = {3, 3, 3, 3, 3, 3, 3, 3, 3, 5, 3, 6, 3, 3, 3, 3};
    const SymbolSet winners = SymbolSet().set(3).set(6);
    const std::vector<uint8_t> candidates = {1, 2};
    GameRandom::seed(8);
    ZKTools::breakWinArray4_5(grid, winners, candidates);
    EXPECT_EQ(grid[7], 3);
    EXPECT_EQ(grid[12], 3);
    EXPECT_EQ(grid[9], 5);
    for (int cell : {8, 10, 11}) EXPECT_TRUE(grid[cell] == 1 || grid[cell] == 2);

    uint8_t kept[kGridCells] = {0, 0, 0, 0, 0, 0, 0, 0, 3, 3, 3, 3};
    ZKTools::breakWinArray4_5(kept, winners, {});
    EXPECT_EQ(kept[8], 3) << "no candidate left: the cell keeps its symbol";
}

TEST(AmazingStepTest, NeverTouchesSymbolOneOrTheWild)
{
    GameRandom::seed(77);
    uint8_t grid[kGridCells] = {1, 1, 1, 1, 2, 10, 3, 4, 5, 6, 10, 7, 8, 9, 2, 3, 4, 5, 6, 7};
    for (int step = 0; step < 40; ++step) {
        uint8_t before[kGridCells];
        // The snapshot is retaken before each step because other cells may become 1 or 10 on the
        // way, and from then on they are held to the same rule.
        std::copy(grid, grid + kGridCells, before);
        ZKTools::amazingModeArray4_5(grid, 10);
        for (int cell = 0; cell < kGridCells; ++cell) {
            if (before[cell] == 1 || before[cell] == 10) {
                ASSERT_EQ(grid[cell], before[cell]) << "cell " << cell;
            }
            ASSERT_GE(grid[cell], 1);
            ASSERT_LE(grid[cell], 10);
        }
    }
}
