// slotsim as a designer runs it: refused command lines, counts on fixture tables checked
// against figures worked out by hand, reports that do not depend on the number of workers,
// the table lint's findings, and the HTML page.
#include "SimRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

TEST(SlotsimCommandLine, RefusesBadOptionsNamingTheOptionAndTheReason)
{
    const std::pair<const char*, const char*> cases[] = {
        {"--level 6 --spins 10", "slotsim: --level: Value 6 not in range 1 to 5"},
        {"--level 1 --spins 0", "slotsim: --spins: Value 0 not in range"},
        {"--level 1 --spins 10 --jobs 0", "slotsim: --jobs: Value 0 not in range 1 to 256"},
        {"--level 1 --spins 10 --block-spins 5", "slotsim: --block-spins: Value 5 not in range"},
        {"--level 1", "slotsim: --spins is required"},
        {"--level 1 --spins 10 --format xml", "slotsim: --format: xml not in {text,csv,json}"},
        {"--level 1 --spins 10 --tables /no/such/folder", "slotsim: --tables: Directory does not exist"},
        {"--level 1 --spins 10 stray", "slotsim: The following argument was not expected: stray"},
        {"--spins 10", "slotsim: --level is required"},
        {"--ball-odds 100 --level 1", "slotsim: --level excludes --ball-odds"},
        {"--ball-odds 0", "slotsim: --ball-odds: Value 0 not in range"},
        {"--level 1 --spins 10 --boost 0", "slotsim: --boost: Value 0 not in range 1 to 5"},
        {"--level 1 --spins 10 --boost 6", "slotsim: --boost: Value 6 not in range 1 to 5"},
        {"--level 1 --spins 10 --boost 2.5", "slotsim: --boost: Value 2.5 not in range 1 to 5"},
    };
    for (const auto& [arguments, message] : cases) {
        const SimRun run = runSlotsim(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.err.find(message), std::string::npos) << arguments << " said:\n" << run.err;
        EXPECT_TRUE(run.out.empty()) << arguments;
    }
    const SimRun help = runSlotsim("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: slotsim"), std::string::npos);
    EXPECT_NE(help.out.find("--tables"), std::string::npos);
}

// Level 3 of the fixture: symbols 1 to 8 pay for two, so every cell is symbol 9 and all 30
// lines run five 9s, which pay 3 per line: 90 × (30 / 30) = 90 coins, three bets, on every
// spin. 30 experience a spin against 3000 a level: a level-up every 100 spins, level L
// paying 10 L.
TEST(SlotsimCounts, EverySpinPaysThreeBetsOnTheSteadyLevel)
{
    const SimRun run = runSlotsim("--level 3 --spins 1000 --format csv --tables " + fixture("steady"));
    ASSERT_EQ(run.status, 0) << run.err;
    auto values = readCsvReport(run.out);
    EXPECT_EQ(values["run/paid_spins/count"], "1000");
    EXPECT_EQ(values["run/bet/coins"], "30");
    EXPECT_EQ(values["return/staked/coins"], "30000");
    EXPECT_EQ(values["return/won/coins"], "90000");
    EXPECT_EQ(values["return/machine/percent"], "300.000");
    EXPECT_EQ(values["return/machine/ci95_low_percent"], "300.000");
    EXPECT_EQ(values["return/machine/ci95_high_percent"], "300.000");
    EXPECT_EQ(values["return/volatility/bets"], "0.000");
    EXPECT_EQ(values["return/hit_frequency/percent"], "100.000");
    EXPECT_EQ(values["return/biggest_win/bets"], "3.000");
    EXPECT_EQ(values["feature/base_game/coins"], "90000");
    EXPECT_EQ(values.count("feature/free_spins/landed"), 0u) << "slotsim deals a falling level no free spins";
    EXPECT_EQ(values["frequency/five_of_a_kind/count"], "1000");
    EXPECT_EQ(values["frequency/big_wins/count"], "0");
    EXPECT_EQ(values["win_bets/[2, 5)/spins"], "1000");
    EXPECT_EQ(values["win_bets/no win/spins"], "0");
    EXPECT_EQ(values["outside/level_ups/count"], "10");
    EXPECT_EQ(values["outside/level_up_rewards/coins"], "650"); // 10 × (2 + 3 + … + 11)
    EXPECT_EQ(values["outside/purchases/count"], "0");
    // The PAR sheet: one combination pays, 30 lines a spin, the whole return; the best cell
    // (symbols 1 to 8 pay 40 for five) bounds a grid; the new player's sessions hold the
    // 200 000 coins, 60 coins a spin and the level-up rewards: 20 after 100 spins, 650
    // after 1000; no 10 000-spin session fits a block of 1000.
    EXPECT_EQ(values["return/theoretical_max/bets"], "40.000");
    EXPECT_EQ(values["combination/symbol9x5/lines"], "30000");
    EXPECT_EQ(values["combination/symbol9x5/percent_of_stake"], "300.000");
    EXPECT_EQ(values.count("combination/symbol8x5/lines"), 0u);
    EXPECT_EQ(values["session/100/return_percent"], "300.000");
    EXPECT_EQ(values["session/100/coins"], "206020");
    EXPECT_EQ(values["session/1000/return_sd_percent"], "0.000");
    EXPECT_EQ(values["session/1000/coins"], "260650");
    EXPECT_EQ(values.count("session/10000/sessions"), 0u);
}

// Level 4 of the fixture pays nothing: 10 000 spins of 30 coins drain the 200 000 coins of a
// new player once (one pack bought), while 100 level-ups pay 10 × (2 + … + 101) = 51 500.
TEST(SlotsimCounts, NothingIsWonAndOnePackIsBoughtOnTheDrainingLevel)
{
    const SimRun run = runSlotsim("--level 4 --spins 10000 --format csv --tables " + fixture("steady"));
    ASSERT_EQ(run.status, 0) << run.err;
    auto values = readCsvReport(run.out);
    EXPECT_EQ(values["return/staked/coins"], "300000");
    EXPECT_EQ(values["return/won/coins"], "0");
    EXPECT_EQ(values["return/machine/percent"], "0.000");
    EXPECT_EQ(values["return/hit_frequency/percent"], "0.000");
    EXPECT_EQ(values["win_bets/no win/spins"], "10000");
    EXPECT_EQ(values["outside/level_ups/count"], "100");
    EXPECT_EQ(values["outside/level_up_rewards/coins"], "51500");
    EXPECT_EQ(values["outside/purchases/count"], "1");
    EXPECT_EQ(values["outside/purchases/coins"], "200000");
}

// A boost of 4 on the steady level: every spin's three bets become twelve (360 coins), and
// each paid spin costs four gems.
TEST(SlotsimBoost, MultipliesEveryWinAndCountsTheGems)
{
    const SimRun run = runSlotsim("--level 3 --spins 1000 --boost 4 --format csv --tables " + fixture("steady"));
    ASSERT_EQ(run.status, 0) << run.err;
    auto values = readCsvReport(run.out);
    EXPECT_EQ(values["run/boost/value"], "4");
    EXPECT_EQ(values["return/won/coins"], "360000");
    EXPECT_EQ(values["return/machine/percent"], "1200.000");
    EXPECT_EQ(values["outside/gems_spent/count"], "4000");
    const SimRun plain = runSlotsim("--level 3 --spins 1000 --format csv --tables " + fixture("steady"));
    EXPECT_EQ(readCsvReport(plain.out)["outside/gems_spent/count"], "0");
}

// The shipped level 1 grants free spins: a boosted free spin pays its gems like a paid one,
// so the gems are N times the paid spins and the free spins together.
TEST(SlotsimBoost, EveryBoostedFreeSpinPaysItsGemsToo)
{
    const SimRun run = runSlotsim("--level 1 --spins 20000 --seed 7 --boost 3 --format csv");
    ASSERT_EQ(run.status, 0) << run.err;
    auto values = readCsvReport(run.out);
    const long long paid = std::stoll(values["run/paid_spins/count"]);
    const long long free = std::stoll(values["frequency/free_spins_played/count"]);
    ASSERT_GT(free, 0);
    EXPECT_EQ(std::stoll(values["outside/gems_spent/count"]), 3 * (paid + free));
}

// Level 4 of the "fight" fixture: symbols 1 to 8 pay for two, so the game's 3 × 3 grids (the
// player's and the Titan's) are all 9s, and all 25 lines pay 10: every spin wins ten bets
// (300 coins) and every Titan hit is ten bets. On the clock a spin shows its win 3.76 s
// after it starts and ends there, or 5.79 s after it starts when the hero struck; the Titan
// strikes at 4.5, 9, 13.5 … s while the fight runs; the next spin waits for a restart 7.0 s
// after the Titan's fall or 6.2 s after the hero's. Ten spins:
//  - boost 1 (hero 10 bets, Titan 10): spins at 0, 5.79, 11.58 strike at 3.76 and 9.55, the
//    Titan at 4.5, 9 and 13.5 fells the hero, 50 bets lost; the third spin's win (15.34) is
//    paid; the restart at 19.7 repeats this, twice more (falls at 31.5 and 49.5), and the
//    tenth spin (from 55.7) leaves 20 bets in a running pool: 3 lost, 4500 coins in lost
//    pools, 3 × 300 coins paid, 10 Titan hits (4.5 … 13.5, 22.5 … 31.5, 40.5 … 49.5, 58.5);
//  - boost 2 (hero 20): the Titan falls on every second spin (9.55, 26.1, 42.65, 59.2, 75.75)
//    after two Titan hits, each pool 20 + 10 + 10 + 20 = 60 bets: 5 won, 9000 coins;
//  - boost 3 (hero 30): every spin fells the Titan; the first pool is 30 bets, and a pool
//    holds 40 when a Titan hit falls between the restart and the win (all but the first and
//    the ninth spin: 8 hits): 10 won, 380 bets = 11 400 coins.
TEST(SlotsimFight, PoolsArePaidOrLostByTheFightsClock)
{
    struct Case {
        const char* boost;
        const char* won;
        const char* lost;
        const char* poolLost;
        const char* paid;
        const char* titanHits;
        const char* gems;
    };
    const Case cases[] = {
        {"1", "0", "3", "4500", "900", "10", "0"},
        {"2", "5", "0", "0", "9000", "10", "20"},
        {"3", "10", "0", "0", "11400", "8", "30"},
    };
    for (const Case& c : cases) {
        const SimRun run =
            runSlotsim(std::string("--level 4 --spins 10 --format csv --boost ") + c.boost + " --tables " + fixture("fight"));
        ASSERT_EQ(run.status, 0) << run.err;
        auto values = readCsvReport(run.out);
        EXPECT_EQ(values["fight/won/count"], c.won) << "boost " << c.boost;
        EXPECT_EQ(values["feature/fight/landed"], c.won) << "boost " << c.boost;
        EXPECT_EQ(values["fight/lost/count"], c.lost) << "boost " << c.boost;
        EXPECT_EQ(values["fight/pool_lost/coins"], c.poolLost) << "boost " << c.boost;
        EXPECT_EQ(values["fight/titan_hits/count"], c.titanHits) << "boost " << c.boost;
        EXPECT_EQ(values["return/won/coins"], c.paid) << "boost " << c.boost;
        EXPECT_EQ(values["outside/gems_spent/count"], c.gems) << "boost " << c.boost;
        // Wins paid while the fight is over are the base game's; won pools the features meter's.
        EXPECT_EQ(values["meter/features/coins"], values["feature/fight/coins"]) << "boost " << c.boost;
        EXPECT_EQ(values["meter/won/coins"], values["feature/base_game/coins"]) << "boost " << c.boost;
    }
    const SimRun text = runSlotsim("--level 4 --spins 10 --tables " + fixture("fight"));
    EXPECT_NE(text.out.find("a spin takes 3.76 s, 5.79 s with a hero's strike; the Titan strikes every 4.50 s"),
              std::string::npos)
        << text.out;
}

// The spread of the fight fixture's ten spins at boost 1 (above): three spins pay ten bets
// to the balance, seven pay nothing. Worked out by hand: the mean is 3 bets (300 %); the
// sample variance (3 x 10² − 10 x 3²) / 9 = 23.33 bets², so the volatility is its root,
// 4.830 bets; the 95 % interval is 300 % ± 100 x 1.96 x 4.830 / √10 = ± 299.389 points.
TEST(SlotsimStatistics, TheIntervalAndTheVolatilityOfAKnownSpread)
{
    const SimRun run = runSlotsim("--level 4 --spins 10 --format csv --tables " + fixture("fight"));
    ASSERT_EQ(run.status, 0) << run.err;
    auto values = readCsvReport(run.out);
    ASSERT_EQ(values["return/won/coins"], "900") << "three wins of ten bets (300 coins)";
    EXPECT_EQ(values["return/machine/percent"], "300.000");
    EXPECT_EQ(values["return/volatility/bets"], "4.830");
    EXPECT_EQ(values["return/machine/ci95_low_percent"], "0.611");
    EXPECT_EQ(values["return/machine/ci95_high_percent"], "599.389");
}

// Level 2 of the fixture is a falling level that pays no line: every coin won comes from
// the wheel. A piece lands with a chance of 1 in 3 × pieces + 6, so ten pieces take
// 6 + 9 + … + 33 = 195 grids on average (variance Σ (3k + 6)(3k + 5) = 4350 grids²):
// 195 000 grids open 1000 wheels, give or take 11. The free spins the lamps win (their
// zero-paying lines still light them) judge pieces too, so the grids are the paid spins
// and the free ones. The wheel's five segments (2, 5, 10, 15
// and 20 bets) are equally likely, and each bucket of win sizes shows which ones were hit.
TEST(SlotsimCounts, SwordPiecesOpenTheWheelAndItsPrizesAreTheMachinesWholeReturn)
{
    const SimRun run =
        runSlotsim("--level 2 --spins 195000 --block-spins 195000 --format csv --tables " + fixture("steady"));
    ASSERT_EQ(run.status, 0) << run.err;
    auto values = readCsvReport(run.out);
    const auto number = [&values](const char* key) { return std::stod(values.at(key)); };
    const double wheels = number("feature/wheel/landed");
    const double pieces = number("frequency/sword_pieces/count");
    const double grids = number("run/paid_spins/count") + number("frequency/free_spins_played/count");
    EXPECT_GT(grids, 195000.0) << "the lamps won free spins";
    EXPECT_NEAR(wheels, grids / 195.0, 45.0);
    EXPECT_NEAR(number("feature/wheel/one_in_spins"), 195000.0 / wheels, 0.001);
    EXPECT_GE(pieces - 10 * wheels, 0.0) << "every wheel took ten pieces";
    EXPECT_LE(pieces - 10 * wheels, 9.0) << "the tenth piece opens the wheel";
    EXPECT_EQ(values["feature/base_game/coins"], "0");
    EXPECT_EQ(number("return/hit_frequency/percent"), std::stod(values["feature/wheel/landed_percent"]));

    // Each wheel's prize in bets, by bucket: [2, 5) holds 2, [5, 10) 5, [10, 20) 10 and 15,
    // [20, 50) 20; nothing else is won.
    const double two = number("win_bets/[2, 5)/spins");
    const double five = number("win_bets/[5, 10)/spins");
    const double tenOrFifteen = number("win_bets/[10, 20)/spins");
    const double twenty = number("win_bets/[20, 50)/spins");
    EXPECT_EQ(two + five + tenOrFifteen + twenty, wheels);
    const double prizeBets = number("feature/wheel/coins") / 30.0;
    const double tensAndFifteens = prizeBets - 2 * two - 5 * five - 20 * twenty;
    EXPECT_GE(tensAndFifteens, 10 * tenOrFifteen);
    EXPECT_LE(tensAndFifteens, 15 * tenOrFifteen);
    const double expected = wheels / 5;
    const double chiSquare = (two - expected) * (two - expected) / expected +
                             (five - expected) * (five - expected) / expected +
                             (tenOrFifteen - 2 * expected) * (tenOrFifteen - 2 * expected) / (2 * expected) +
                             (twenty - expected) * (twenty - expected) / expected;
    EXPECT_LT(chiSquare, 16.27) << "segments equally likely (3 degrees of freedom, 0.1 %)";

    // The profile's meters: 30 coins a spin staked, the prizes on the features meter,
    // 1950 level-ups paying 10 × (2 + … + 1951), and two packs bought.
    EXPECT_EQ(values["meter/staked/coins"], "5850000");
    EXPECT_EQ(values["meter/won/coins"], "0");
    EXPECT_EQ(values["meter/features/coins"], values["feature/wheel/coins"]);
    EXPECT_EQ(values["meter/rewards/coins"], "19041750");
    EXPECT_EQ(values["meter/purchases/coins"], "400000");
    EXPECT_EQ(values["outside/purchases/count"], "2");
}

// Level 3 of the "dig" fixture is a falling level that pays no line, at a bet of 30 coins
// (a bet factor of 1: a dig pays its points in coins). A grid gives a fragment with a
// chance of 1 in 10, so 100 000 spins give 10 000 of them, give or take 95, and every ten
// open a dig of ten chests out of sixteen, each hiding 10 to 40 points: 250 points a dig on
// average, with a standard deviation of 28.3 (10 × (31² − 1) / 12 = 800 points²).
TEST(SlotsimCounts, MapFragmentsOpenTheDigAndItsPointsAreTheMachinesWholeReturn)
{
    const SimRun run =
        runSlotsim("--level 3 --spins 100000 --block-spins 100000 --format csv --tables " + fixture("dig"));
    ASSERT_EQ(run.status, 0) << run.err;
    auto values = readCsvReport(run.out);
    const auto number = [&values](const char* key) { return std::stod(values.at(key)); };
    const double fragments = number("frequency/fragments/count");
    const double digs = number("feature/dig/landed");
    EXPECT_NEAR(fragments, 10000.0, 5 * 95.0);
    EXPECT_GE(fragments - 10 * digs, 0.0) << "every dig took ten fragments";
    EXPECT_LE(fragments - 10 * digs, 9.0) << "the tenth fragment opens the dig";
    const double points = number("feature/dig/coins");
    EXPECT_NEAR(points / digs, 250.0, 5 * 28.3 / std::sqrt(digs));
    EXPECT_EQ(values["feature/base_game/coins"], "0");
    EXPECT_EQ(values["win_bets/no win/spins"], std::to_string(100000 - static_cast<int>(digs)));
    EXPECT_EQ(values["meter/features/coins"], values["feature/dig/coins"]);
    EXPECT_EQ(values["meter/won/coins"], "0");
}

// The ball game's landing table against the board itself: balls dropped through the game's
// BallBoard land in the slots about as often as the table slotsim plays with says.
TEST(SlotsimBallGame, TheKeptLandingTableFitsTheBoard)
{
    const SimRun run = runSlotsim("--ball-odds 4000 --seed 3 --format csv");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    auto values = readCsvReport(run.out);
    double balls = 0;
    for (int slot = 0; slot < 5; ++slot) balls += std::stod(values["ball_odds/slot " + std::to_string(slot) + "/landed"]);
    EXPECT_EQ(balls, 4000);
    EXPECT_LT(std::stod(values["ball_odds/fit/chi_square"]), 18.467);
}

// On level 1 a leading bonus run opens a ball game of ten balls. With the kept table
// (17.18, 18.07, 20.32, 20.00 and 24.43 % for slots paying a fifth, a tenth, all, a tenth and
// a fifth of the bet) a ball pays 0.3245 bets on average, a game 3.245 bets, with a standard
// deviation of 1.088 bets; each game pays between 1 and 10 bets in tenths of a bet.
TEST(SlotsimBallGame, BallGamesPayTenBallsOfTheSlotsPrizes)
{
    const SimRun run = runSlotsim("--level 1 --spins 40000 --block-spins 40000 --seed 4 --format csv");
    ASSERT_EQ(run.status, 0) << run.err;
    auto values = readCsvReport(run.out);
    const auto number = [&values](const std::string& key) { return std::stod(values.at(key)); };
    const double games = number("feature/ball_game/landed");
    ASSERT_GT(games, 500.0);
    EXPECT_LE(games, number("frequency/bonus_triggers/count"));
    const double bets = number("feature/ball_game/coins") / number("run/bet/coins");
    EXPECT_NEAR(bets / games, 3.245, 5 * 1.088 / std::sqrt(games));
    EXPECT_NEAR(bets * 10, std::round(bets * 10), 1e-6) << "tenths of a bet";
    EXPECT_NEAR(number("meter/features/coins"), number("feature/free_spins/coins") + number("feature/ball_game/coins"), 1.0)
        << "the free-spin totals and the ball games are the features meter";
}

TEST(SlotsimBlocks, TheReportDoesNotDependOnTheNumberOfWorkers)
{
    // Eight blocks of a shipped falling level (cascades, the capital ratio, sword pieces and
    // wheels at work) in text and json, and four of level 1 (amazing mode, free spins, ball
    // games) and of level 3 (fragments and digs) in csv.
    const std::pair<std::string, const char*> runs[] = {
        {"--level 2 --spins 120000 --block-spins 15000 --seed 5", "text"},
        {"--level 2 --spins 120000 --block-spins 15000 --seed 5", "json"},
        {"--level 1 --spins 60000 --block-spins 15000 --seed 5", "csv"},
        {"--level 3 --spins 60000 --block-spins 15000 --seed 5", "csv"},
    };
    for (const auto& [run, format] : runs) {
        const SimRun one = runSlotsim(run + " --jobs 1 --format " + format);
        const SimRun four = runSlotsim(run + " --jobs 4 --format " + format);
        const SimRun three = runSlotsim(run + " --jobs 3 --format " + format);
        ASSERT_EQ(one.status, 0) << one.err;
        ASSERT_EQ(four.status, 0) << four.err;
        ASSERT_EQ(three.status, 0) << three.err;
        EXPECT_FALSE(one.out.empty());
        EXPECT_EQ(one.out, four.out) << format;
        EXPECT_EQ(one.out, three.out) << format;
    }
}

TEST(SlotsimBlocks, EachBlockPlaysFromItsOwnSeed)
{
    const auto won = [](const std::string& arguments) {
        const SimRun run = runSlotsim(arguments + " --format csv");
        return std::stod(readCsvReport(run.out)["return/won/coins"]);
    };
    const double oneBlock = won("--level 1 --spins 20000 --block-spins 20000 --seed 9");
    const double twoBlocks = won("--level 1 --spins 40000 --block-spins 20000 --seed 9");
    EXPECT_GT(twoBlocks, oneBlock);
    EXPECT_NE(twoBlocks, 2 * oneBlock) << "the second block repeated the first one's seed";
    EXPECT_NE(won("--level 1 --spins 20000 --seed 10"), oneBlock);
}

TEST(SlotsimLint, BrokenTablesAreReportedWithFileRowAndColumnAndNothingIsPlayed)
{
    const SimRun run = runSlotsim("--level 3 --spins 100 --tables " + fixture("broken"));
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.empty()) << run.out;
    const char* const findings[] = {
        "theme/3/LevelConfig.csv:14: row 13, column 1: slot type \"falls\" is neither normal nor fall",
        "theme/3/RewardConfig.csv:4: row 2, column 3: \"6O\" is not a number (the game reads 6)",
        "theme/3/RewardConfig.csv:7: row 5, column 4: row has 4 fields, the table has 5",
        "theme/2/LineConfig.csv:8: row 7, column 2: row 4 is outside the 3-row grid of level 3",
        "slotsim: 4 findings in the tables of",
    };
    for (const char* finding : findings) EXPECT_NE(run.err.find(finding), std::string::npos) << run.err;
}

TEST(SlotsimReport, TheHtmlPageCarriesTheReportsFiguresAndBothCharts)
{
    TempDir dir;
    const std::string page = dir.file("level3.html");
    const SimRun run = runSlotsim("--level 3 --spins 1000 --tables " + fixture("steady") + " --report " + page);
    ASSERT_EQ(run.status, 0) << run.err;
    std::ifstream in(page);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string html = text.str();
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(html.find("<td>300.000 %</td>"), std::string::npos) << "the return, spelt as in the text report";
    EXPECT_NE(run.out.find("300.000 %"), std::string::npos);
    EXPECT_NE(html.find("Win distribution</text>"), std::string::npos);
    EXPECT_NE(html.find("Balance of the first 1 player"), std::string::npos);
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("http://", html.find("<body")), html.find("http://www.w3.org/2000/svg", html.find("<body")))
        << "nothing is linked from outside the page";

    const SimRun unwritable = runSlotsim("--level 3 --spins 100 --tables " + fixture("steady") +
                                         " --report " + dir.file("missing/folder/page.html"));
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find("slotsim: cannot write the report"), std::string::npos) << unwritable.err;
}

} // namespace
