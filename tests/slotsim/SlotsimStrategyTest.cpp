// What slotsim plays beside the flow's own path: the falling levels' lamps and the free
// spins they win, and what a player chooses to buy or gamble (the ball game's extra balls,
// the double-up with and without its retry), against figures worked out by hand.
#include "SimRun.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Values = std::map<std::string, std::string>;

double number(const Values& values, const std::string& key)
{
    return std::stod(values.at(key));
}

// Four lit lamps win a run: four steps of one chain with a winning line, so four cascades
// (the last step of a chain wins nothing). Every run takes a paid spin or a free one with
// that depth, and plays its 11 or 16 spins at least.
TEST(SlotsimLamps, FourLampsWinTheFallingLevelsFreeSpins)
{
    for (const char* level : {"2", "3"}) {
        const SimRun run = runSlotsim(std::string("--level ") + level + " --spins 200000 --jobs 4 --seed 5 --format csv");
        ASSERT_EQ(run.status, 0) << run.err;
        const Values values = readCsvReport(run.out);
        const double runs = number(values, "feature/free_spins/landed");
        const double played = number(values, "frequency/free_spins_played/count");
        double deepChains = 0;
        for (const char* depth : {"4", "5", "6", "7", "8", "9", "10+"}) {
            deepChains += number(values, std::string("cascade_depth/") + depth + "/spins");
        }
        EXPECT_GT(runs, 50.0) << "level " << level;
        EXPECT_LE(runs, deepChains) << "level " << level;
        EXPECT_GE(played, 11 * runs) << "level " << level;
        EXPECT_LE(played, 16 * deepChains) << "level " << level << ": every spin granted came from a deep chain";
        EXPECT_GT(number(values, "feature/free_spins/coins"), 0.0) << "level " << level;
        const double parts = number(values, "feature/base_game/return_percent") +
                             number(values, "feature/free_spins/return_percent") +
                             number(values, level[0] == '2' ? "feature/wheel/return_percent" : "feature/dig/return_percent");
        EXPECT_NEAR(parts, number(values, "return/machine/percent"), 0.01) << "level " << level;
    }
}

// The extra balls are bought once in every ball game, for ten gems, and pay as ten more
// balls (3.245 bets on average, standard deviation 1.088).
TEST(SlotsimExtraBalls, EveryBallGameBuysTenMoreBallsForTenGems)
{
    const SimRun run = runSlotsim("--level 1 --spins 40000 --block-spins 40000 --seed 4 --extra-balls --format csv");
    ASSERT_EQ(run.status, 0) << run.err;
    const Values values = readCsvReport(run.out);
    const double games = number(values, "feature/ball_game/landed");
    ASSERT_GT(games, 500.0);
    EXPECT_EQ(number(values, "feature/extra_balls/landed"), games);
    EXPECT_EQ(number(values, "outside/gems_spent/count"), 10 * games);
    const double bets = number(values, "feature/extra_balls/coins") / number(values, "run/bet/coins");
    EXPECT_NEAR(bets / games, 3.245, 5 * 1.088 / std::sqrt(games));
    EXPECT_NEAR(number(values, "meter/features/coins"),
                number(values, "feature/free_spins/coins") + number(values, "feature/ball_game/coins") +
                    number(values, "feature/extra_balls/coins"),
                1.0);
}

// The steady fixture's level 3 wins three bets (90 coins) on every spin, and the player
// gambles each win on the card of the row of two: an even chance of doubling per deal.
struct SDoubleCase {
    const char* options;
    double winBets;   ///< the only win there is after the double-up
    double hitChance; ///< of a spin keeping a win
    double gemsEach;  ///< gems spent per spin on average
};

TEST(SlotsimDoubleUp, GamblesEveryWinByTheStrategy)
{
    const SDoubleCase cases[] = {
        {"--double-up take", 6.0, 0.5, 0.0},
        {"--double-up 4", 12.0, 0.25, 0.0},
        // A miss is bought back once for 2 gems (the row of two's price): 1/2 + 1/4.
        {"--double-up take --double-up-retry", 6.0, 0.75, 1.0},
    };
    const double spins = 4000;
    for (const SDoubleCase& c : cases) {
        const SimRun run = runSlotsim(std::string("--level 3 --spins 4000 --format csv --tables ") + fixture("steady") +
                                      " " + c.options);
        ASSERT_EQ(run.status, 0) << run.err;
        const Values values = readCsvReport(run.out);
        const double hits = number(values, "return/hit_frequency/percent") * spins / 100.0;
        const double sigma = std::sqrt(spins * c.hitChance * (1 - c.hitChance));
        EXPECT_NEAR(hits, spins * c.hitChance, 5 * sigma) << c.options;
        EXPECT_NEAR(number(values, "return/won/coins"), hits * c.winBets * 30.0, 1e-6) << c.options;
        EXPECT_EQ(number(values, "return/biggest_win/bets"), c.winBets) << c.options;
        EXPECT_EQ(number(values, "feature/double_up/landed"), spins) << c.options;
        EXPECT_NEAR(number(values, "feature/double_up/coins"), hits * c.winBets * 30.0 - spins * 90.0, 1e-6) << c.options;
        EXPECT_NEAR(number(values, "outside/gems_spent/count"), spins * c.gemsEach, 5 * 2 * std::sqrt(spins / 4)) << c.options;
    }
    const SimRun never = runSlotsim("--level 3 --spins 1000 --format csv --tables " + fixture("steady"));
    const Values values = readCsvReport(never.out);
    EXPECT_EQ(values.count("feature/double_up/landed"), 0u) << "never gambling is the default";
    EXPECT_EQ(values.at("return/machine/percent"), "300.000");
}

} // namespace
