// Result generation: the capital ratio, every branch of genResult in its documented draw
// order (checked against a spin replayed from the generators, draw for draw), and the
// generators on their own.
#include "slot/SlotPayout.h"
#include "slot/SlotRage.h"
#include "SlotTestSupport.h"

#include <functional>
#include <map>
#include <set>
#include <string>

namespace {

const std::vector<uint8_t> kPairs = {1, 2};              // the fixture's symbols that pay for two
const std::vector<uint8_t> kPlain = {3, 4, 5, 6, 7, 8, 9};

// Sets a counter so that its next call fires or not, without drawing.
void steer(const char* name, bool fire)
{
    if (ZKTools::findRandomKind(name) == nullptr) ZKTools::randomKind(name, 100000, 99999);
    RandomKindData* kind = ZKTools::findRandomKind(name);
    kind->threshold = 1000;
    kind->counter = fire ? 999 : 0;
}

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

// What the replayed spin went through.
struct Replay {
    std::string branch;
    std::set<uint8_t> winnersBeforeLose;
    bool poorWin = false;
};

std::set<uint8_t> winnersOf(const SlotMachineData& machine)
{
    std::set<uint8_t> winners;
    for (const Str_SlotResult& record : machine.getResult()) winners.insert(record.picId);
    return winners;
}

// One spin replayed from the generators in the documented order on `ref`.
Replay replaySpin(SlotMachineData& ref, int levelNumber, int rows, int lines, float rage, Fires fires)
{
    Replay replay;
    uint8_t* grid = ref.getSlotsArray();
    if (fires.amazing) ZKTools::randomInt(1, 2 * (rageThreshold(rage, 10, 15) - 8));
    const int bigPick = ZKTools::randomInt(1, 5);
    bool amazingPlaced = false;
    if (rows == 4) {
        ZKTools::genArray4_5(grid, kPairs, 0, kPlain, 100);
        if (fires.freespin) {
            ZKTools::randomInt(1, 2 * (rageThreshold(rage, 50, 50) - 40));
            ref.genFreeSpinData();
            ref.analyzeResult();
            replay.branch = "freespin";
            return replay;
        }
        if (fires.bonus) ZKTools::randomInt(1, 60);
        if (levelNumber != 5 && fires.amazing) {
            ref.genAmazingResult();
            amazingPlaced = true;
            replay.branch = "amazing";
        } else if (fires.bonus) {
            ref.genBonusResult();
            replay.branch = "bonus";
        } else {
            const int loseChance = levelNumber == 5 ? rageThreshold(rage, 40, 50) : rageThreshold(rage, 17, 82);
            if (ZKTools::randomInt(0, 99) < loseChance) {
                ref.analyzeResult();
                replay.winnersBeforeLose = winnersOf(ref);
                ref.genLoseResult();
                replay.branch = "lose";
            } else if (bigPick == 1) {
                ref.genBigwin();
                replay.branch = "bigwin";
            } else if (levelNumber == 5) {
                const std::vector<uint8_t> columns = {2, 3, 4};
                ZKTools::addPicToArray4_5(grid, columns, 10, 1);
                replay.branch = "wild";
            } else {
                ref.genFreeResult();
                replay.branch = "freewilds";
            }
        }
    } else if (lines == 30) {
        ZKTools::genArray3_5(grid, kPairs, 0, kPlain, 100);
        replay.branch = "threerow";
    } else {
        std::fill(grid, grid + kGridCells, 0);
        ZKTools::genArray3_3(grid, kPairs, 0, kPlain, 100);
        replay.branch = "threebythree";
    }
    ref.analyzeResult();
    if (ref.getResult().empty()) {
        if (rows == 4 && !amazingPlaced) {
            if (ZKTools::randomInt(0, 99) < rageThreshold(rage, -21, 43)) {
                ref.genPoorWin(ELineType::Lines50);
                replay.poorWin = true;
            }
        } else if (rows == 3 && levelNumber != 4) {
            if (ZKTools::randomInt(0, 99) < rageThreshold(rage, -23, 30)) {
                ref.genPoorWin(ELineType::Lines30);
                replay.poorWin = true;
            }
        }
    }
    ref.analyzeResult();
    return replay;
}

bool sameResults(const std::vector<Str_SlotResult>& a, const std::vector<Str_SlotResult>& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!(a[i] == b[i])) return false;
    }
    return true;
}

} // namespace

class SlotGenerationTest : public SlotDataTest {
protected:
    // Plays seeds 1 to `seeds` through genResult and through the replay, expecting the same
    // grid, the same results and the same next draw; returns how often each branch ran.
    std::map<std::string, int> playSeeds(int levelNumber, float rage, Fires fires, int seeds,
                                         const std::function<void(const Replay&)>& check = {})
    {
        loadLevel(levelNumber);
        setRage(rage);
        SlotMachineData ref(slotLevel());
        ref.initData();
        ref.afterInitData();
        std::map<std::string, int> branches;
        for (long seed = 1; seed <= seeds; ++seed) {
            steerAll(fires);
            GameRandom::seed(seed);
            const Replay replay = replaySpin(ref, levelNumber, level().getRowNumber(), level().getLineNumber(), rage, fires);
            const long nextAfterReplay = GameRandom::draw();
            steerAll(fires);
            GameRandom::seed(seed);
            machine().genResult();
            EXPECT_EQ(GameRandom::draw(), nextAfterReplay) << "draw count, seed " << seed << " branch " << replay.branch;
            EXPECT_EQ(gridCopy(), std::vector<uint8_t>(ref.getSlotsArray(), ref.getSlotsArray() + kGridCells))
                << "seed " << seed << " branch " << replay.branch;
            EXPECT_TRUE(sameResults(machine().getResult(), ref.getResult())) << "seed " << seed;
            ++branches[replay.branch + (replay.poorWin ? "+poor" : "")];
            if (check) check(replay);
        }
        return branches;
    }

    bool hasRecordOf(uint8_t symbol)
    {
        for (const Str_SlotResult& record : machine().getResult()) {
            if (record.picId == symbol) return true;
        }
        return false;
    }
};

TEST_F(SlotGenerationTest, RageFromCapitalsWithItsCap)
{
    loadLevel(1);
    setRage(0.6f);
    const float rage = machine().computeRage();
    EXPECT_FLOAT_EQ(rage, 0.6f);
    EXPECT_EQ(rageThreshold(rage, 10, 15), 21);
    EXPECT_EQ(rageThreshold(rage, 50, 50), 80);
    EXPECT_EQ(rageThreshold(rage, 17, 82), 92);
    EXPECT_EQ(rageThreshold(rage, -21, 43), 30);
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
    EXPECT_EQ(rageThreshold(machine().computeRage(), 17, 82), INT_MIN);
    GameRandom::seed(3);
    machine().genResult(); // must not trap on the saturated thresholds
    EXPECT_EQ(rageThreshold(std::nanf(""), 1, 1), 0);
}

TEST_F(SlotGenerationTest, FourRowBranchesWithoutEvents)
{
    const auto branches = playSeeds(1, 0.0f, {false, false, false}, 300, [this](const Replay& replay) {
        if (replay.branch == "lose") {
            for (int cell = 8; cell < 12; ++cell) {
                if (replay.poorWin) break;
                EXPECT_EQ(replay.winnersBeforeLose.count(machine().getSlotsArray()[cell]), 0u);
            }
        }
        if (replay.branch == "bigwin") {
            const SSpinPayout payout = SlotPayout::compute(slotLevel(), machine().getResult(), level().getBet(), 50, 1);
            EXPECT_TRUE(payout.bigWin);
        }
        if (replay.branch == "freewilds") {
            for (int cell = 0; cell < 4; ++cell) EXPECT_NE(machine().getSlotsArray()[cell], 10);
        }
    });
    EXPECT_GT(branches.count("lose") + branches.count("lose+poor"), 0u);
    EXPECT_GT(branches.count("lose+poor"), 0u);
    EXPECT_GT(branches.count("bigwin"), 0u);
    EXPECT_GT(branches.count("freewilds"), 0u);
}

TEST_F(SlotGenerationTest, FreeSpinEventEndsTheSpinWithScatters)
{
    const auto branches = playSeeds(1, 0.0f, {false, true, true}, 40, [this](const Replay&) {
        EXPECT_TRUE(hasRecordOf(11));
    });
    EXPECT_EQ(branches.at("freespin"), 40);
}

TEST_F(SlotGenerationTest, AmazingEventPlacesColumnOfOnesAndSkipsPoorWins)
{
    const auto branches = playSeeds(1, 0.0f, {true, false, true}, 60, [this](const Replay& replay) {
        EXPECT_FALSE(replay.poorWin);
        EXPECT_TRUE(machine().isAmazingMode());
    });
    EXPECT_EQ(branches.at("amazing"), 60);
}

TEST_F(SlotGenerationTest, BonusEventPlacesBonusRun)
{
    const auto branches = playSeeds(1, 0.0f, {false, false, true}, 40, [this](const Replay&) {
        EXPECT_TRUE(hasRecordOf(12));
    });
    EXPECT_EQ(branches.at("bonus"), 40);
}

TEST_F(SlotGenerationTest, LevelFiveNeverPlacesAmazingGrid)
{
    const auto branches = playSeeds(5, 0.5f, {true, false, false}, 300, [this](const Replay& replay) {
        EXPECT_NE(replay.branch, "amazing");
        EXPECT_FALSE(machine().isAmazingMode());
    });
    EXPECT_GT(branches.count("wild") + branches.count("wild+poor"), 0u);
    EXPECT_GT(branches.count("bigwin"), 0u);
    EXPECT_GT(branches.count("lose") + branches.count("lose+poor"), 0u);
}

TEST_F(SlotGenerationTest, ThreeRowLevelsConsultOnlyTheAmazingCounter)
{
    const auto branches = playSeeds(3, 0.0f, {false, true, true}, 200);
    EXPECT_GT(branches.at("threerow+poor"), 0);
    // Both were steered to fire on their next call, and never were asked.
    EXPECT_EQ(ZKTools::findRandomKind("freespin")->counter, 999);
    EXPECT_EQ(ZKTools::findRandomKind("bonusGame")->counter, 999);

    // The fight level (3 × 3) has no poor wins.
    const auto fight = playSeeds(4, 0.0f, {false, false, false}, 200);
    EXPECT_EQ(fight.count("threebythree+poor"), 0u);
    EXPECT_GT(fight.at("threebythree"), 0);
    for (int cell = 9; cell < kGridCells; ++cell) EXPECT_EQ(machine().getSlotsArray()[cell], 0);
}

TEST_F(SlotGenerationTest, AmazingCounterAdvancesOnEverySpin)
{
    loadLevel(3);
    steerAll({false, false, false});
    for (int spin = 0; spin < 5; ++spin) machine().genResult();
    EXPECT_EQ(ZKTools::findRandomKind("amazing")->counter, 5);
}

TEST_F(SlotGenerationTest, LoseResultBreaksEveryWinnerInColumnTwo)
{
    loadLevel(1);
    // A run of 3s along the second row; column 2 holds 3 in every row.
    setGrid({4, 3, 5, 6, 5, 3, 6, 7, 3, 3, 3, 3, 7, 8, 9, 4, 8, 9, 4, 5});
    machine().analyzeResult();
    const std::set<uint8_t> winners = winnersOf(machine());
    ASSERT_TRUE(winners.count(3));
    GameRandom::seed(12);
    machine().genLoseResult();
    for (int cell = 8; cell < 12; ++cell) EXPECT_EQ(winners.count(machine().getSlotsArray()[cell]), 0u) << cell;

    // Nothing won: nothing changes.
    setGrid({3, 4, 5, 6, 7, 8, 9, 7, 3, 4, 5, 6, 7, 8, 9, 8, 3, 4, 5, 6});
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
    const Case cases[] = {{1, ELineType::Lines50, 4, 50}, {3, ELineType::Lines30, 3, 30}};
    for (const Case& c : cases) {
        loadLevel(c.level);
        for (long seed = 1; seed <= 30; ++seed) {
            setGrid({5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5});
            srand48(seed);
            const int symbol = 1 + static_cast<int>(lrand48() % 6);
            const int lineIndex = static_cast<int>(lrand48() % c.lineCount);
            GameRandom::seed(seed);
            machine().genPoorWin(c.type);
            const uint8_t* line = DataCenter::getInst()->getLineData()->getLineData(c.type, lineIndex);
            const uint8_t* grid = machine().getSlotsArray();
            for (int col = 0; col < 3; ++col) EXPECT_EQ(grid[col * c.rows + line[col] - 1], symbol);
            for (int cell = 3 * c.rows; cell < 4 * c.rows; ++cell) {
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
        EXPECT_TRUE(SlotPayout::compute(slotLevel(), machine().getResult(), level().getBet(), 50, 1).bigWin) << seed;
    }
}

TEST_F(SlotGenerationTest, BigwinStopsAtItsCapWhenNothingPays)
{
    loadLevel(7);
    srand48(9);
    for (int draw = 0; draw < 1 + 2 * SlotMachineData::kBigwinMaxPasses; ++draw) lrand48();
    const long expectedNext = lrand48();
    setGrid({6, 6, 6, 6});
    GameRandom::seed(9);
    machine().genBigwin();
    EXPECT_EQ(GameRandom::draw(), expectedNext) << "one symbol draw, then two per pass up to the cap";
    int copies = 0;
    for (int cell = 4; cell < kGridCells; ++cell) copies += machine().getSlotsArray()[cell] == 6 ? 1 : 0;
    EXPECT_GE(copies, 2);
}
