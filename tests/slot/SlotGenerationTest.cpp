// Result generation: the capital ratio, genResult's grids for fixed seeds written down once
// (at capital ratios 0, 0.3, 0.6 and 1, each seed picked so that a chance draw falls just
// below or at its threshold, so a changed slope or offset of a threshold changes a grid or
// the number of draws), what each event places, and the generators on their own.
#include "slot/SlotPayout.h"
#include "slot/SlotRage.h"
#include "SlotTestSupport.h"

#include <algorithm>
#include <functional>
#include <set>

namespace {

// Kept apart because the generators take the two groups as separate arguments, as the genArray4_5
// call further down shows.
const std::vector<uint8_t> kPairs = {1, 2};              // the fixture's symbols that pay for two
const std::vector<uint8_t> kPlain = {3, 4, 5, 6, 7, 8, 9};

// Sets a counter so that its next call fires or not, without drawing.
void steer(const char* name, bool fire)
{
    // A counter exists only once randomKind has been called with its name, so the first use
    // creates it. The values passed here do not matter, since both fields are overwritten below.
    if (ZKTools::findRandomKind(name) == nullptr) ZKTools::randomKind(name, 100000, 99999);
    RandomKindData* kind = ZKTools::findRandomKind(name);
    kind->threshold = 1000;
    // Each call adds one and fires on reaching the threshold: 999 becomes 1000 and fires, while 0
    // becomes 1 and stays far below it.
    kind->counter = fire ? 999 : 0;
}

// The brace lists in the tests rely on this field order: {false, true, true} steers the scatters
// and the bonus but not the amazing grid.
struct Fires {
    bool amazing;
    bool freespin;
    bool bonus;
};

void steerAll(Fires fires)
{
    steer("amazing", fires.amazing);
    steer("freespin", fires.freespin);
    steer("bonusGame", fires.bonus);
}

std::set<uint8_t> winnersOf(const SlotMachineData& machine)
{
    // Several lines often win with the same symbol, and the set folds them into one entry. It is a
    // snapshot, so it stays valid when the machine is evaluated again.
    std::set<uint8_t> winners;
    for (const Str_SlotResult& record : machine.getResult()) winners.insert(record.picId);
    return winners;
}

/// One spin of genResult from a seed, as it came out when it was written down.
struct GoldenSpin {
    int level;
    float rage;
    long seed;
    Fires fires;
    uint64_t draws; ///< draws of the game's generator the spin took
    // Its length follows the level's shape: 20 cells for four rows, 15 for three rows and 9 for
    // the 3 x 3 level. Only that many cells are compared.
    std::vector<uint8_t> grid; ///< the level's cells, column by column
    const char* what;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// GoldenSpin. Without it a failing case would be shown as raw bytes.
void PrintTo(const GoldenSpin& spin, std::ostream* out)
{
    *out << "level " << spin.level << " rage " << spin.rage << " seed " << spin.seed << ": " << spin.what;
}

// The thresholds (percent) the seeds sit on: level 1 loses below 17 r + 82 (82, 87, 92,
// 99), level 5 below 40 r + 50 (50, 62, 74, 90); an empty four-row grid gets a poor win
// below -21 r + 43 (43, 36, 30, 22), an empty three-row grid below -23 r + 30 (30, 23, 16, 7).
const GoldenSpin kGoldenSpins[] = {
    {1, 0.0f, 138, {false, false, false}, 45, {4, 7, 7, 9, 5, 7, 7, 6, 9, 4, 9, 8, 3, 7, 5, 3, 8, 3, 5, 7}, "lose draw one below its threshold"},
    {1, 0.0f, 29, {false, false, false}, 55, {6, 7, 8, 8, 5, 8, 3, 8, 8, 8, 8, 8, 8, 8, 3, 8, 4, 3, 8, 8}, "lose draw at its threshold"},
    {1, 0.0f, 241, {false, false, false}, 46, {5, 6, 4, 2, 5, 4, 2, 6, 6, 7, 1, 2, 6, 6, 5, 3, 5, 3, 9, 8}, "poor-win draw one below its threshold"},
    {1, 0.0f, 114, {false, false, false}, 43, {8, 5, 9, 8, 5, 4, 3, 6, 6, 7, 8, 9, 6, 8, 6, 3, 5, 3, 9, 4}, "poor-win draw at its threshold"},
    {5, 0.0f, 42, {false, false, false}, 46, {4, 5, 8, 5, 3, 5, 8, 5, 5, 9, 7, 7, 6, 9, 6, 3, 8, 5, 7, 5}, "lose draw one below its threshold"},
    {5, 0.0f, 84, {false, false, false}, 44, {5, 5, 8, 8, 4, 7, 9, 6, 4, 9, 9, 3, 4, 6, 4, 3, 10, 4, 6, 8}, "lose draw at its threshold"},
    {3, 0.0f, 222, {false, false, false}, 35, {6, 9, 3, 8, 7, 3, 6, 6, 3, 4, 4, 8, 6, 8, 8}, "poor-win draw one below its threshold"},
    {3, 0.0f, 55, {false, false, false}, 32, {5, 9, 9, 8, 7, 7, 3, 8, 3, 4, 3, 8, 6, 6, 6}, "poor-win draw at its threshold"},
    {1, 0.3f, 92, {false, false, false}, 45, {6, 5, 5, 2, 7, 8, 7, 2, 6, 4, 6, 2, 4, 8, 9, 6, 3, 8, 3, 3}, "lose draw one below its threshold"},
    {1, 0.3f, 127, {false, false, false}, 43, {9, 9, 3, 4, 9, 5, 5, 4, 4, 9, 4, 5, 8, 3, 7, 5, 5, 6, 6, 8}, "lose draw at its threshold"},
    {1, 0.3f, 50, {false, false, false}, 46, {3, 5, 5, 3, 6, 3, 4, 9, 7, 4, 3, 8, 6, 4, 4, 6, 5, 9, 9, 9}, "poor-win draw one below its threshold"},
    {1, 0.3f, 201, {false, false, false}, 43, {7, 4, 5, 6, 6, 8, 3, 7, 8, 8, 4, 7, 5, 3, 3, 6, 3, 9, 5, 4}, "poor-win draw at its threshold"},
    {5, 0.3f, 27, {false, false, false}, 46, {3, 7, 7, 9, 3, 8, 7, 8, 2, 9, 6, 3, 8, 5, 8, 8, 3, 5, 5, 5}, "lose draw one below its threshold"},
    {5, 0.3f, 20, {false, false, false}, 43, {4, 3, 4, 3, 5, 3, 5, 7, 5, 6, 3, 9, 4, 4, 8, 6, 10, 3, 8, 6}, "lose draw at its threshold"},
    {3, 0.3f, 48, {false, false, false}, 34, {4, 3, 6, 4, 4, 6, 8, 7, 6, 3, 5, 8, 4, 5, 8}, "poor-win draw one below its threshold"},
    {3, 0.3f, 42, {false, false, false}, 32, {4, 3, 8, 5, 3, 6, 8, 5, 5, 9, 7, 7, 6, 9, 5}, "poor-win draw at its threshold"},
    {1, 0.6f, 39, {false, false, false}, 43, {3, 7, 6, 5, 3, 5, 9, 7, 4, 9, 4, 6, 4, 9, 5, 8, 7, 5, 3, 3}, "lose draw one below its threshold"},
    {1, 0.6f, 81, {false, false, false}, 47, {4, 9, 8, 3, 4, 6, 10, 8, 3, 9, 8, 9, 10, 6, 9, 8, 10, 10, 4, 4}, "lose draw at its threshold"},
    {1, 0.6f, 7, {false, false, false}, 47, {4, 7, 4, 5, 7, 3, 5, 3, 8, 5, 8, 9, 3, 6, 6, 7, 7, 8, 5, 3}, "poor-win draw one below its threshold"},
    {1, 0.6f, 64, {false, false, false}, 43, {6, 5, 5, 7, 8, 9, 9, 8, 5, 5, 9, 5, 6, 9, 9, 9, 5, 7, 6, 6}, "poor-win draw at its threshold"},
    {5, 0.6f, 114, {false, false, false}, 43, {8, 5, 9, 8, 5, 4, 3, 6, 6, 7, 8, 9, 6, 8, 6, 3, 5, 3, 9, 4}, "lose draw one below its threshold"},
    {5, 0.6f, 5, {false, false, false}, 44, {3, 7, 3, 7, 5, 5, 4, 3, 7, 9, 4, 9, 8, 7, 4, 4, 6, 3, 10, 4}, "lose draw at its threshold"},
    {3, 0.6f, 10, {false, false, false}, 34, {7, 3, 1, 6, 7, 1, 6, 8, 1, 3, 9, 8, 5, 8, 8}, "poor-win draw one below its threshold"},
    {3, 0.6f, 4, {false, false, false}, 32, {7, 3, 3, 7, 6, 8, 4, 6, 6, 9, 4, 5, 9, 7, 5}, "poor-win draw at its threshold"},
    {1, 1.0f, 28, {false, false, false}, 44, {5, 3, 8, 8, 8, 4, 3, 4, 7, 6, 5, 6, 6, 6, 6, 9, 3, 7, 5, 3}, "lose draw one below its threshold"},
    {1, 1.0f, 63, {false, false, false}, 47, {6, 9, 6, 6, 10, 8, 10, 5, 5, 10, 5, 9, 8, 10, 4, 8, 5, 5, 6, 6}, "lose draw at its threshold"},
    {1, 1.0f, 55, {false, false, false}, 46, {1, 9, 9, 8, 1, 7, 3, 8, 1, 4, 3, 9, 6, 6, 6, 5, 8, 6, 4, 4}, "poor-win draw one below its threshold"},
    {1, 1.0f, 5, {false, false, false}, 43, {3, 7, 3, 7, 5, 5, 4, 3, 7, 9, 4, 9, 8, 7, 4, 4, 6, 3, 8, 4}, "poor-win draw at its threshold"},
    {5, 1.0f, 11, {false, false, false}, 43, {8, 7, 6, 6, 4, 6, 6, 7, 3, 3, 9, 5, 4, 8, 5, 4, 9, 9, 6, 4}, "lose draw one below its threshold"},
    {5, 1.0f, 4, {false, false, false}, 47, {7, 5, 3, 7, 6, 5, 4, 6, 6, 5, 4, 5, 10, 7, 7, 9, 5, 7, 7, 5}, "lose draw at its threshold"},
    {3, 1.0f, 15, {false, false, false}, 34, {2, 7, 8, 4, 2, 4, 5, 2, 3, 5, 3, 8, 5, 8, 4}, "poor-win draw one below its threshold"},
    {3, 1.0f, 9, {false, false, false}, 32, {7, 7, 5, 7, 9, 8, 3, 5, 9, 4, 5, 7, 7, 7, 3}, "poor-win draw at its threshold"},
    {4, 0.0f, 1, {false, false, false}, 23, {6, 7, 8, 8, 6, 7, 7, 8, 7}, "the 3 x 3 grid; cells past the ninth stay empty"},
    {1, 0.3f, 3, {true, false, true}, 47, {1, 1, 1, 1, 7, 5, 3, 9, 6, 7, 5, 8, 8, 5, 5, 6, 9, 5, 9, 9}, "amazing mode: a column of 1s"},
    {1, 0.6f, 4, {false, true, true}, 43, {7, 3, 11, 7, 6, 8, 11, 6, 6, 9, 4, 11, 9, 7, 5, 9, 5, 7, 7, 5}, "scatters along a line"},
    {1, 1.0f, 5, {false, false, true}, 43, {3, 7, 12, 7, 5, 12, 4, 3, 7, 9, 12, 9, 8, 7, 4, 4, 6, 3, 8, 4}, "bonus symbols along a line"},
    {5, 0.6f, 6, {true, false, false}, 46, {3, 8, 6, 6, 5, 9, 6, 7, 3, 3, 6, 5, 4, 5, 3, 3, 4, 3, 4, 7}, "level 5 never places the amazing grid"},
};

} // namespace

class SlotGenerationTest : public SlotDataTest {
protected:
    /// Spins seeds 1 to `seeds` with the events steered as `fires`, checking each with `check`.
    void spinSeeds(int levelNumber, float rage, Fires fires, int seeds, const std::function<void()>& check)
    {
        loadLevel(levelNumber);
        setRage(rage);
        for (long seed = 1; seed <= seeds; ++seed) {
            // Repeated for each seed because a spin moves the counters it asks, and one that fired
            // would not be ready to fire again.
            steerAll(fires);
            // Seeded last before the spin, so that no other draw comes between and each seed
            // stands for one fixed spin.
            GameRandom::seed(seed);
            machine().genResult();
            // Names the seed in each failure raised inside check. The trace ends with this pass of
            // the loop.
            SCOPED_TRACE(seed);
            check();
        }
    }

    bool hasRecordOf(uint8_t symbol)
    {
        // Looks at the evaluated results and not at the grid, so a symbol that merely lies there
        // without forming a run does not count.
        for (const Str_SlotResult& record : machine().getResult()) {
            if (record.picId == symbol) return true;
        }
        return false;
    }
};

// Joins the slot fixture with a parameter, so each golden spin runs as a test of its own with a
// fresh fixture.
class SlotGoldenTest : public SlotDataTest, public ::testing::WithParamInterface<GoldenSpin> {};

TEST_P(SlotGoldenTest, TheSeedGivesTheGridWrittenDown)
{
    const GoldenSpin& spin = GetParam();
    loadLevel(spin.level);
    setRage(spin.rage);
    steerAll(spin.fires);
    GameRandom::seed(spin.seed);
    // Seeding does not reset the draw counter, so the spin's cost has to be taken as a difference.
    const uint64_t before = GameRandom::drawCount();
    machine().genResult();
    // The number of draws is checked beside the grid because a different path through the
    // generator may use more or fewer draws and still end on the same cells.
    EXPECT_EQ(GameRandom::drawCount() - before, spin.draws);
    const std::vector<uint8_t> grid = gridCopy();
    // Only the cells written down are compared. For level 4 these are the first nine, and the
    // cells past them are checked in a test of their own below.
    EXPECT_EQ(std::vector<uint8_t>(grid.begin(), grid.begin() + static_cast<long>(spin.grid.size())), spin.grid);
}

// The parameterized test runs only through this line, which makes one case of each table row. A
// new row needs no other change.
INSTANTIATE_TEST_SUITE_P(Seeds, SlotGoldenTest, ::testing::ValuesIn(kGoldenSpins));

TEST_F(SlotGenerationTest, RageFromCapitalsWithItsCap)
{
    loadLevel(1);
    setRage(0.6f);
    const float rage = machine().computeRage();
    EXPECT_FLOAT_EQ(rage, 0.6f);
    // The threshold is slope * rage + offset with the fraction dropped: 0.6 * 10 + 15 = 21. Two
    // lines down, 0.6 * 17 + 82 = 92.2 gives 92, and the falling slope gives -12.6 + 43 = 30.4, so
    // 30.
    EXPECT_EQ(rageThreshold(rage, 10, 15), 21);
    EXPECT_EQ(rageThreshold(rage, 50, 50), 80);
    EXPECT_EQ(rageThreshold(rage, 17, 82), 92);
    EXPECT_EQ(rageThreshold(rage, -21, 43), 30);
    // The ratio is capped at 1 from above only, so a rising threshold stops at slope + offset, for
    // example 17 + 82 = 99, while a negative ratio passes through unchanged.
    setRage(1.6f); // won 0.8 of the given capital: above half the reference multiple
    EXPECT_FLOAT_EQ(machine().computeRage(), 1.0f);
    setRage(-4.0f); // no lower bound
    EXPECT_FLOAT_EQ(machine().computeRage(), -4.0f);
}

TEST_F(SlotGenerationTest, UnknownCapitalsCountAsRageZeroAndHugeRatiosSaturate)
{
    loadLevel(1);
    StatisticsData* statistics = DataCenter::getInst()->getStatisticsData();
    statistics->onInsolvent();
    EXPECT_FLOAT_EQ(machine().computeRage(), 0.0f);
    statistics->addCapital(-50.0f); // lost more than given: minus infinity
    // Minus infinity times 17 plus 82 is still minus infinity. Converting that to int is undefined
    // in C++, so the threshold has to be clamped to INT_MIN before the cast.
    EXPECT_EQ(rageThreshold(machine().computeRage(), 17, 82), INT_MIN);
    GameRandom::seed(3);
    machine().genResult(); // must not trap on the saturated thresholds
    // NaN compares false with both limits, so clamping alone would not catch it. It needs its own
    // result, which is 0.
    EXPECT_EQ(rageThreshold(std::nanf(""), 1, 1), 0);
}

TEST_F(SlotGenerationTest, EachEventPlacesItsRun)
{
    // Both the scatters and the bonus are ready to fire. Scatter runs on each seed show that the
    // scatters are asked first.
    spinSeeds(1, 0.0f, {false, true, true}, 40, [this] { EXPECT_TRUE(hasRecordOf(11)) << "scatters, before the bonus"; });
    // The bonus is ready here too, and the amazing grid still wins over it.
    spinSeeds(1, 0.0f, {true, false, true}, 60, [this] { EXPECT_TRUE(machine().isAmazingMode()); });
    spinSeeds(1, 0.0f, {false, false, true}, 40, [this] { EXPECT_TRUE(hasRecordOf(12)); });
    // The amazing counter is set to fire before each of these spins, so it is the level and not
    // chance that keeps the grid of 1s away.
    spinSeeds(5, 0.5f, {true, false, false}, 300, [this] { EXPECT_FALSE(machine().isAmazingMode()) << "level 5"; });
}

TEST_F(SlotGenerationTest, ThreeRowLevelsConsultOnlyTheAmazingCounter)
{
    // The check is empty because the grids do not matter here; what counts is where the two
    // counters stand afterwards.
    spinSeeds(3, 0.0f, {false, true, true}, 200, [] {});
    // Both were steered to fire on their next call, and never were asked.
    EXPECT_EQ(ZKTools::findRandomKind("freespin")->counter, 999);
    // Asking a counter moves it off 999, so finding 999 means that no spin has asked since
    // steerAll last set it.
    EXPECT_EQ(ZKTools::findRandomKind("bonusGame")->counter, 999);
    // The fight level's 3 x 3 grid leaves the cells past the ninth empty.
    spinSeeds(4, 0.0f, {false, false, false}, 200, [this] {
        // The buffer keeps its full size on each level, so the unused cells must read as 0, the
        // value of an empty cell.
        for (int cell = 9; cell < kGridCells; ++cell) EXPECT_EQ(machine().getSlotsArray()[cell], 0);
    });
}

// The 3 × 3 grid is dealt whole from the symbols that pay nothing for two (the fixture's
// level 4: symbols 3 to 9): the others, the wild, the scatter and the bonus never land, and
// the list the reels open on says so. A four-row level deals every symbol.
TEST_F(SlotGenerationTest, TheThreeByThreeGridLandsOnlyTheSymbolsItIsDealtFrom)
{
    loadLevel(4);
    const std::vector<uint8_t> plain = {3, 4, 5, 6, 7, 8, 9};
    // This list and the grids dealt below must agree. If the generator began to deal another
    // symbol, the reels would open on a list that lacks it.
    EXPECT_EQ(machine().getDealtSymbols(), plain);
    for (long seed = 1; seed <= 300; ++seed) {
        GameRandom::seed(seed);
        machine().genResult();
        for (int cell = 0; cell < 9; ++cell) {
            const uint8_t kind = machine().getSlotsArray()[cell];
            ASSERT_NE(std::find(plain.begin(), plain.end(), kind), plain.end()) << "seed " << seed << " cell " << cell;
        }
    }
    loadLevel(1);
    // The wild, scatter and bonus (10 to 12) are absent although level 1's golden grids contain
    // them: they are put in by later steps and not by the deal.
    EXPECT_EQ(machine().getDealtSymbols(), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(SlotGenerationTest, AmazingCounterAdvancesOnEverySpin)
{
    loadLevel(3);
    steerAll({false, false, false});
    for (int spin = 0; spin < 5; ++spin) machine().genResult();
    // The counter started at 0 and its threshold is 1000, so five spins leave it at exactly 5
    // without firing. Skipping the question on some spins would delay the event.
    EXPECT_EQ(ZKTools::findRandomKind("amazing")->counter, 5);
}

TEST_F(SlotGenerationTest, LoseResultBreaksEveryWinnerInColumnTwo)
{
    loadLevel(1);
    // A run of 3s along the second row; column 2 holds 3 in every row.
    setGrid({4, 3, 5, 6, 5, 3, 6, 7, 3, 3, 3, 3, 7, 8, 9, 4, 8, 9, 4, 5});
    machine().analyzeResult();
    // Taken before genLoseResult, because the check is against the symbols that won on the old
    // grid and not on the new one.
    const std::set<uint8_t> winners = winnersOf(machine());
    // Without a winning 3 the loop below would have nothing to prove.
    ASSERT_TRUE(winners.count(3));
    GameRandom::seed(12);
    machine().genLoseResult();
    // Cells 8 to 11 are column 2 counted from 0. A run of three has to pass through it, so with
    // none of the old winners left there, those runs end after two columns.
    for (int cell = 8; cell < 12; ++cell) EXPECT_EQ(winners.count(machine().getSlotsArray()[cell]), 0u) << cell;

    // Nothing won: nothing changes.
    setGrid({3, 4, 5, 6, 7, 8, 9, 7, 3, 4, 5, 6, 7, 8, 9, 8, 3, 4, 5, 6});
    // Columns 0 and 1 share no symbol, so there is no winner. The evaluation must be rerun, or the
    // results would still describe the previous grid.
    machine().analyzeResult();
    ASSERT_TRUE(machine().getResult().empty());
    const std::vector<uint8_t> before = gridCopy();
    GameRandom::seed(12);
    machine().genLoseResult();
    EXPECT_EQ(gridCopy(), before);
}

TEST_F(SlotGenerationTest, PoorWinPutsThreeAlongALineAndStirsColumnThree)
{
    struct Case {
        int level;
        ELineType type;
        int rows;
        int lineCount;
    };
    // Type, rows and line count must match the level, since the expected cells are worked out from
    // them and not asked of the machine.
    const Case cases[] = {{1, ELineType::Lines50, 4, 50}, {3, ELineType::Lines30, 3, 30}};
    for (const Case& c : cases) {
        loadLevel(c.level);
        for (long seed = 1; seed <= 30; ++seed) {
            setGrid({5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5});
            // The C library replays the generator's draws from the same seed, so the expected
            // choices are known beforehand. The order matters: the first draw picks the symbol, 1
            // to 6, and the second the line.
            srand48(seed);
            const int symbol = 1 + static_cast<int>(lrand48() % 6);
            const int lineIndex = static_cast<int>(lrand48() % c.lineCount);
            GameRandom::seed(seed);
            machine().genPoorWin(c.type);
            const uint8_t* line = DataCenter::getInst()->getLineData()->getLineData(c.type, lineIndex);
            const uint8_t* grid = machine().getSlotsArray();
            // The line's rows count from 1: with four rows, row 3 in column 2 is cell 2 * 4 + 3 -
            // 1 = 10.
            for (int col = 0; col < 3; ++col) EXPECT_EQ(grid[col * c.rows + line[col] - 1], symbol);
            for (int cell = 3 * c.rows; cell < 4 * c.rows; ++cell) {
                // The grid began as all 5s. If another symbol was chosen, column 3 holds none of
                // it and must stay as it was; if 5 was chosen, each of its cells is redrawn and
                // only the range 1 to 9 can be checked.
                if (symbol != 5) {
                    EXPECT_EQ(grid[cell], 5) << "only cells holding the symbol are redrawn";
                }
                EXPECT_GE(grid[cell], 1);
                EXPECT_LE(grid[cell], 9);
            }
        }
    }
}

TEST_F(SlotGenerationTest, BigwinReachesTenBets)
{
    loadLevel(1);
    for (long seed = 1; seed <= 10; ++seed) {
        GameRandom::seed(seed);
        ZKTools::genArray4_5(machine().getSlotsArray(), kPairs, 0, kPlain, 100);
        machine().genBigwin();
        // The payout is computed from the machine's results, so genBigwin has to leave them
        // evaluated for its final grid.
        EXPECT_TRUE(SlotPayout::compute(slotLevel(), machine().getResult(), level().getBet(), 50, 1).bigWin) << seed;
    }
}

TEST_F(SlotGenerationTest, BigwinStopsAtItsCapWhenNothingPays)
{
    // Nothing pays on this level, so ten bets are out of reach and only the pass limit can end the
    // loop.
    loadLevel(7);
    srand48(9);
    // Skips the draws genBigwin should use. With a cap of n passes that is 1 + 2n, so the value
    // after them is the one the game's generator must give next.
    for (int draw = 0; draw < 1 + 2 * SlotMachineData::kBigwinMaxPasses; ++draw) lrand48();
    const long expectedNext = lrand48();
    // Column 0 is all 6s, so any row of it gives the same symbol, and copies can be counted in the
    // cells after it.
    setGrid({6, 6, 6, 6});
    GameRandom::seed(9);
    machine().genBigwin();
    EXPECT_EQ(GameRandom::draw(), expectedNext) << "one symbol draw, then two per pass up to the cap";
    int copies = 0;
    for (int cell = 4; cell < kGridCells; ++cell) copies += machine().getSlotsArray()[cell] == 6 ? 1 : 0;
    // Two copies are the least that a run of three needs beyond column 0. Passes may hit the same
    // cell again, so no exact number is expected.
    EXPECT_GE(copies, 2);
}
