// The game's generator against the C library's: from the same seed (srand48 there,
// GameRandom::seed here) the two give the same draws for as long as they run, through
// reseeding, in both the integer (lrand48) and the unit (drand48) forms and the paired
// draws; the game's draw counter counts every draw.
#include "slot/GameRandom.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

namespace {

// Seeds of every kind srand48 takes: zero, small, negative, the 32-bit edges and values
// whose high bits srand48 drops.
constexpr long kSeeds[] = {0L, 1L, 7L, -1L, 20240611L, 0x7FFFFFFFL, static_cast<long>(INT_MIN), 0x123456789ABL, LONG_MIN};

constexpr int kLongRun = 1'000'000;

} // namespace

TEST(GameRandomTest, GivesTheSequenceOfLrand48FromTheSameSeed)
{
    for (const long seed : kSeeds) {
        srand48(seed);
        GameRandom::seed(seed);
        for (int i = 0; i < kLongRun; ++i) {
            const long expected = lrand48();
            const long drawn = GameRandom::draw();
            if (drawn != expected) {
                FAIL() << "seed " << seed << ", draw " << i << ": " << drawn << " for " << expected;
            }
        }
    }
}

TEST(GameRandomTest, ReseedingStartsTheSameSequenceAgainWhereverItStood)
{
    // Seeded mid-sequence with a new number, then with the first one again.
    const long seeds[] = {99, 5, 99, -12345};
    srand48(3);
    GameRandom::seed(3);
    for (int i = 0; i < 777; ++i) ASSERT_EQ(GameRandom::draw(), lrand48());
    for (const long seed : seeds) {
        srand48(seed);
        GameRandom::seed(seed);
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(GameRandom::draw(), lrand48()) << "seed " << seed << ", draw " << i;
    }
}

TEST(GameRandomTest, UnitDrawsAreDrand48sStepsOfTheSameSequence)
{
    // drand48 and lrand48 share one state in the C library, so interleaving them is one
    // sequence; the game's two forms share theirs the same way.
    for (const long seed : {1L, 7L, -3L}) {
        srand48(seed);
        GameRandom::seed(seed);
        for (int i = 0; i < 10000; ++i) {
            if (i % 3 == 0) {
                ASSERT_EQ(GameRandom::drawUnit(), drand48()) << "seed " << seed << ", draw " << i;
            } else {
                ASSERT_EQ(GameRandom::draw(), lrand48()) << "seed " << seed << ", draw " << i;
            }
        }
    }
}

TEST(GameRandomTest, PairedDrawsAreLrand48sSecondDraws)
{
    // Runs of every length up to past two of the longest jump, between single draws, from
    // every seed: each value is the second of two steps of the one sequence.
    for (const long seed : kSeeds) {
        srand48(seed);
        GameRandom::seed(seed);
        for (int count = 0; count <= 45; ++count) {
            long values[45] = {};
            GameRandom::drawButOnes(values, count);
            for (int i = 0; i < count; ++i) {
                lrand48();
                ASSERT_EQ(values[i], lrand48()) << "seed " << seed << ", run " << count << ", pair " << i;
            }
            ASSERT_EQ(GameRandom::draw(), lrand48()) << "seed " << seed << ", after the run of " << count;
        }
    }
}

TEST(GameRandomTest, ANewGeneratorStandsWhereLrand48StandsBeforeAnySeed)
{
    // The C library's state before any srand48 is zero; seed48 puts it there again.
    unsigned short zero[3] = {0, 0, 0};
    seed48(zero);
    Rand48 fresh;
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(fresh.next(), lrand48()) << "draw " << i;
}

TEST(GameRandomTest, TheCounterCountsEveryDrawOfEitherForm)
{
    GameRandom::seed(11);
    const uint64_t before = GameRandom::drawCount();
    for (int i = 0; i < 40; ++i) GameRandom::draw();
    for (int i = 0; i < 2; ++i) GameRandom::drawUnit();
    EXPECT_EQ(GameRandom::drawCount() - before, 42u);
    long paired[3];
    GameRandom::drawButOnes(paired, 3);
    EXPECT_EQ(GameRandom::drawCount() - before, 48u) << "a pair is two draws";
    GameRandom::seed(12);
    EXPECT_EQ(GameRandom::drawCount() - before, 48u) << "seeding is not a draw";

    Rand48 own;
    own.seed(11);
    own.next();
    EXPECT_EQ(own.draws(), 1u);
    EXPECT_EQ(GameRandom::drawCount() - before, 48u) << "a generator of its own leaves the game's alone";
}
