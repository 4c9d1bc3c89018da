// slotsim's fit and sweep on the steady fixture, whose level 3 pays exactly three bets a
// spin from one cell (five 9s: 3 per line on all 30 lines), so its return is 100 times that
// cell: the answers are worked out by hand. Also the command lines and cells they refuse.
#include "SimRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

const std::string kSteadyLevel3 = "--level 3 --spins 1000 --tables " + fixture("steady");
const std::string kFiveNines = "theme/3/RewardConfig.csv:8:4";

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SlotsimFit, FindsTheFactorAndWritesOnlyTheTablesItChanged)
{
    TempDir out;
    const SimRun run = runSlotsim(kSteadyLevel3 + " --fit 150 --vary " + kFiveNines + " --out " + out.path());
    ASSERT_EQ(run.status, 0) << run.err;
    // 300 % at factor 1; the proportional step lands on 0.5 and 150 % at once.
    EXPECT_NE(run.out.find("fitted: factor 0.500000, return 150.000 %"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("theme/3/RewardConfig.csv:8:4                  3 -> 1.5"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("cost: 2 steps, 2000 spins"), std::string::npos) << run.out;
    const std::string fitted = readFile(out.file("theme/3/RewardConfig.csv"));
    const std::string original = readFile(fixture("steady") + "/theme/3/RewardConfig.csv");
    std::string expected = original;
    expected.replace(expected.find("symbol9,0,0,0,3"), 15, "symbol9,0,0,0,1.5");
    EXPECT_EQ(fitted, expected);
    EXPECT_FALSE(std::filesystem::exists(out.file("theme/3/LevelConfig.csv")));
    EXPECT_FALSE(std::filesystem::exists(out.file("LevelUpConfig.csv")));
}

TEST(SlotsimFit, RoundsTheCellsAndMeasuresTheRoundedTable)
{
    // 96 % needs 0.96; rounded to whole numbers the cell can only be 1 (100 %), which is
    // outside a tolerance of 0.5 points, so the fit reports the closest and fails.
    const SimRun rounded =
        runSlotsim(kSteadyLevel3 + " --fit 96 --fit-tolerance 0.5 --round-to 1 --fit-steps 6 --vary " + kFiveNines);
    EXPECT_EQ(rounded.status, 1);
    EXPECT_NE(rounded.out.find("closest: factor"), std::string::npos) << rounded.out;
    EXPECT_NE(rounded.out.find("return 100.000 %"), std::string::npos) << rounded.out;
    EXPECT_NE(rounded.err.find("no factor within 0.5 points of 96 %"), std::string::npos) << rounded.err;
    // Unrounded: a step goes at most halfway down (0.5, 150 %); the secant through the two
    // points then lands on 0.32 exactly.
    const SimRun fine = runSlotsim(kSteadyLevel3 + " --fit 96 --vary " + kFiveNines);
    EXPECT_EQ(fine.status, 0) << fine.err;
    EXPECT_NE(fine.out.find("fitted: factor 0.320000, return 96.000 %"), std::string::npos) << fine.out;
    EXPECT_NE(fine.out.find("cost: 3 steps"), std::string::npos) << fine.out;
}

TEST(SlotsimSweep, PrintsTheReturnAtEachFactor)
{
    const SimRun run = runSlotsim(kSteadyLevel3 + " --sweep 0.5:1.5:3 --vary " + kFiveNines);
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* line : {"   1    0.500000    150.000 %", "   2    1.000000    300.000 %", "   3    1.500000    450.000 %"}) {
        EXPECT_NE(run.out.find(line), std::string::npos) << line << " in\n" << run.out;
    }
    EXPECT_NE(run.out.find("cost: 3 steps, 3000 spins"), std::string::npos) << run.out;
}

TEST(SlotsimFit, RefusesWhatItCannotScale)
{
    TempDir dir;
    const std::string aFile = dir.file("plain.txt");
    std::ofstream(aFile) << "not a folder\n";
    const std::pair<std::string, std::string> usage[] = {
        {"--vary " + kFiveNines, "--vary: needs --fit or --sweep"},
        {"--fit 96", "--vary is required"},
        {"--fit 96 --vary theme/3/RewardConfig.csv:8", "is not FILE:ROW:COL"},
        {"--fit 96 --vary theme/3/RewardConfig.csv:5-2:1", "is not FILE:ROW:COL"},
        {"--fit 96 --vary /etc/passwd:0:0", "must be a path inside the tables folder"},
        {"--sweep 1:0.5:3 --vary " + kFiveNines, "run upwards"},
        {"--sweep 0.5:1.5:1 --vary " + kFiveNines, "N must be 2"},
        {"--fit 96 --sweep 0.5:1:3 --vary " + kFiveNines, "excludes"},
        {"--out " + dir.path() + " --vary " + kFiveNines, "--out requires --fit"},
    };
    for (const auto& [arguments, message] : usage) {
        const SimRun run = runSlotsim(kSteadyLevel3 + " " + arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.err.find(message), std::string::npos) << arguments << " said:\n" << run.err;
    }
    const std::pair<std::string, std::string> failures[] = {
        {"--fit 96 --vary theme/3/RewardConfig.csv:8:0", "theme/3/RewardConfig.csv:8:0: not a plain number cell"},
        {"--fit 96 --vary theme/3/RewardConfig.csv:40:1", "the table has rows 0 to 11"},
        {"--fit 96 --vary theme/9/RewardConfig.csv:0:1", "there is no table theme/9/RewardConfig.csv"},
        {"--fit 96 --vary theme/3/RewardConfig.csv:9:1-4", "every named cell is 0"},
        {"--fit 96 --vary " + kFiveNines + " --out " + aFile + "/inside", "cannot write the fitted tables into"},
    };
    for (const auto& [arguments, message] : failures) {
        const SimRun run = runSlotsim(kSteadyLevel3 + " " + arguments);
        EXPECT_EQ(run.status, 1) << arguments;
        EXPECT_NE(run.err.find(message), std::string::npos) << arguments << " said:\n" << run.err;
        EXPECT_TRUE(run.out.empty()) << arguments << " played:\n" << run.out;
    }
}

} // namespace
