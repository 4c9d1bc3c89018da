// The table lint on fixture folders: every planted fault is found at its file, line, row and
// column, and nothing else; every number is held to its range and every played reel of a
// line to its grid; the shipped tables and the sound fixtures are clean.
#include "data/TableLint.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string fixture(const char* name)
{
    return std::string(SLOTS_SOURCE_DIR) + "/tests/slotsim/fixtures/" + name;
}

/// Every finding on a line of its own, for a failure message.
std::string listed(const std::vector<STableFinding>& findings)
{
    std::string text;
    for (const STableFinding& finding : findings) text += "\n  " + describeFinding(finding);
    return findings.empty() ? "no finding" : text;
}

/// Line `index` (from 0) of `path` replaced by `text`.
void replaceLine(const std::string& path, int index, const std::string& text)
{
    std::ifstream in(path);
    std::ostringstream out;
    std::string line;
    for (int at = 0; std::getline(in, line); ++at) out << (at == index ? text : line) << "\n";
    in.close();
    std::ofstream(path) << out.str();
}

/// The findings in `file` of the lint of `dir` over `levels`.
std::vector<STableFinding> findingsIn(const std::string& dir, const std::vector<int>& levels, const std::string& file)
{
    std::vector<STableFinding> findings = lintTables(dir, levels);
    std::erase_if(findings, [&file](const STableFinding& finding) { return finding.file != file; });
    return findings;
}

/// One changed line of a copy of a fixture, and the finding it must give (none when
/// `message` is null).
struct SChangedLine {
    const char* file;
    int line; ///< from 0
    const char* text;
    int column;
    const char* message;
};

/// Checks each case on a fresh copy of `fixtureName`, linted over `levels`.
void expectFindings(const char* fixtureName, const std::vector<int>& levels, std::span<const SChangedLine> cases)
{
    for (const SChangedLine& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.text);
        TempDir dir;
        std::filesystem::copy(fixture(fixtureName), dir.path(), std::filesystem::copy_options::recursive);
        replaceLine(dir.file(c.file), c.line, c.text);
        const std::vector<STableFinding> findings = findingsIn(dir.path(), levels, c.file);
        if (c.message == nullptr) {
            EXPECT_TRUE(findings.empty()) << listed(findings);
            continue;
        }
        ASSERT_EQ(findings.size(), 1u) << listed(findings);
        EXPECT_EQ(findings[0].row, c.line);
        EXPECT_EQ(findings[0].column, c.column);
        EXPECT_EQ(findings[0].message, c.message);
    }
}

TEST(TableLint, FindsEveryPlantedFaultWhereItIs)
{
    const int levels[] = {3};
    const std::vector<STableFinding> findings = lintTables(fixture("broken"), levels);
    struct SExpected {
        const char* file;
        int line, row, column;
        const char* message;
    };
    const SExpected expected[] = {
        {"theme/3/LevelConfig.csv", 14, 13, 1,
         "slot type \"falls\" is neither normal nor fall (the game keeps the previous level's type)"},
        {"theme/3/RewardConfig.csv", 4, 2, 3, "\"6O\" is not a number (the game reads 6)"},
        {"theme/3/RewardConfig.csv", 7, 5, 4, "row has 4 fields, the table has 5"},
        {"theme/2/LineConfig.csv", 8, 7, 2, "row 4 is outside the 3-row grid of level 3"},
    };
    ASSERT_EQ(findings.size(), std::size(expected));
    for (size_t i = 0; i < findings.size(); ++i) {
        EXPECT_EQ(findings[i].file, expected[i].file) << i;
        EXPECT_EQ(findings[i].line, expected[i].line) << i;
        EXPECT_EQ(findings[i].row, expected[i].row) << i;
        EXPECT_EQ(findings[i].column, expected[i].column) << i;
        EXPECT_EQ(findings[i].message, expected[i].message) << i;
    }
    EXPECT_EQ(describeFinding(findings[1]), "theme/3/RewardConfig.csv:4: row 2, column 3: \"6O\" is not a number (the game reads 6)");
}

TEST(TableLint, TheShippedTablesAndTheSoundFixtureAreClean)
{
    const int allLevels[] = {1, 2, 3, 4, 5};
    for (const STableFinding& finding : lintTables(std::string(SLOTS_SOURCE_DIR) + "/assets", allLevels)) {
        ADD_FAILURE() << describeFinding(finding);
    }
    const int fixtureLevels[] = {3, 4};
    for (const STableFinding& finding : lintTables(fixture("steady"), fixtureLevels)) {
        ADD_FAILURE() << describeFinding(finding);
    }
}

TEST(TableLint, AFolderWithoutTablesNamesEveryMissingFile)
{
    const int levels[] = {2};
    const std::vector<STableFinding> findings = lintTables(fixture("no-such-folder"), levels);
    std::vector<std::string> files;
    for (const STableFinding& finding : findings) {
        files.push_back(finding.file);
        EXPECT_EQ(finding.row, -1);
        EXPECT_NE(finding.message.find("missing"), std::string::npos);
    }
    const std::vector<std::string> expected = {"LevelUpConfig.csv",       "MaxBetConfig.csv",       "theme/2/LevelConfig.csv",
                                               "theme/2/RewardConfig.csv", "theme/2/LineConfig.csv", "LineConfig50.csv",
                                               "LineConfig25.csv"};
    EXPECT_EQ(files, expected);
}

// What counts as a number: what a formatted read takes up to the end of the cell, blanks
// around it allowed (a quoted cell starts with one); anything else the reader would cut short
// or read as 0 is a finding.
TEST(TableLint, ANumberCellMustBeANumberToItsEnd)
{
    TempDir dir;
    std::filesystem::copy(fixture("steady"), dir.path(), std::filesystem::copy_options::recursive);
    // Row 0 of the reward table, columns 1 to 4, and the reel count (row 1 of the level file,
    // read as a whole number).
    const std::pair<const char*, const char*> cases[] = {
        {"1,\" 5\",1e1,7 ", nullptr},
        {"1,+2,3.0,.5", nullptr},
        {"6O,1,1,1", "\"6O\" is not a number (the game reads 6)"},
        {",1,1,1", "empty cell is not a number (the game reads 0)"},
        {"abc,1,1,1", "\"abc\" is not a number (the game reads 0)"},
        {"1e,1,1,1", "\"1e\" is not a number (the game reads 0)"},
    };
    const int levels[] = {3};
    for (const auto& [cells, message] : cases) {
        std::ofstream(dir.file("theme/3/RewardConfig.csv")) << "symbol1," << cells << "\nsymbol2,2,10,20,40\n"
                                                               "symbol9,0,0,0,3\n";
        std::vector<STableFinding> findings = lintTables(dir.path(), levels);
        // Rows 3 to 11 are gone from this small table; only the findings of row 0 matter here.
        std::erase_if(findings, [](const STableFinding& finding) { return finding.row != 0; });
        if (message == nullptr) {
            EXPECT_TRUE(findings.empty()) << cells << ": " << (findings.empty() ? "" : describeFinding(findings[0]));
        } else {
            ASSERT_EQ(findings.size(), 1u) << cells;
            EXPECT_EQ(findings[0].column, 1) << cells;
            EXPECT_EQ(findings[0].message, message) << cells;
        }
    }
    std::ofstream(dir.file("theme/3/LevelConfig.csv"))
        << "rows,3\ncols,5.5\nspare,0\ncolStep,159\nrowStep,140\ntopMargin,70\nreelBottom,120\n"
           "iconSize,130\nspinSpeed,2400\nfirstSpinTime,1.5\nstartDelay,0.12\nstopInterval,0.25\nlines,30\n"
           "slotType,normal\n";
    std::vector<STableFinding> findings = lintTables(dir.path(), levels);
    std::erase_if(findings, [](const STableFinding& finding) { return finding.file != "theme/3/LevelConfig.csv"; });
    ASSERT_EQ(findings.size(), 1u) << listed(findings);
    EXPECT_EQ(findings[0].row, 1);
    EXPECT_EQ(findings[0].message, "\"5.5\" is not a whole number (the game reads 5)");
}

// Each number at the edge of its range and past it. The steady fixture's largest bet is
// 60 000 coins, so a pay (a multiple of the bet per line, paid on every line of a spin at
// worst) may reach 2 000 000 000 / 60 000 = 33 333.3; level L's reward is L times its coins.
TEST(TableLint, EveryNumberStaysWithinItsRange)
{
    const SChangedLine cases[] = {
        {"MaxBetConfig.csv", 10, "bet10,2000000000,2", 1, nullptr},
        {"MaxBetConfig.csv", 10, "bet10,1e30,2", 1,
         "a bet of 1e+30 passes the balance limit of 2000000000 coins, so no balance can stake it"},
        {"MaxBetConfig.csv", 0, "bet0,-30,2", 1, "a bet must be above 0"},
        {"MaxBetConfig.csv", 0, "bet0,30,0", 2, "the reference multiple must be above 0 (the capital ratio divides by it)"},
        {"theme/3/RewardConfig.csv", 0, "symbol1,1,10,20,33333", 4, nullptr},
        {"theme/3/RewardConfig.csv", 0, "symbol1,1,10,20,33334", 4,
         "a pay of 33334 times the bet per line makes a spin whose every line pays it 2000040000 coins at the largest "
         "bet (60000), which passes the balance limit of 2000000000 coins"},
        {"theme/3/RewardConfig.csv", 2, "symbol3,8e30,10,20,40", 1,
         "a pay of 8e+30 times the bet per line makes a spin whose every line pays it 4.8e+35 coins at the largest "
         "bet (60000), which passes the balance limit of 2000000000 coins"},
        {"LevelUpConfig.csv", 0, "2,3000,1000000000,3", 2, nullptr},
        {"LevelUpConfig.csv", 2, "4,3000,600000000,3", 2,
         "the reward of player level 4 (4 x 6e+08 coins) passes the balance limit of 2000000000 coins"},
        {"LevelUpConfig.csv", 0, "2,3000,-10,3", 2, "a level's reward cannot be negative"},
        {"theme/3/LevelConfig.csv", 9, "firstSpinTime,60", 1, nullptr},
        {"theme/3/LevelConfig.csv", 9, "firstSpinTime,61", 1,
         "a reel timing of 61 s is not 0 to 60 seconds (every spin waits it out)"},
        {"theme/3/LevelConfig.csv", 10, "startDelay,-0.5", 1,
         "a reel timing of -0.5 s is not 0 to 60 seconds (every spin waits it out)"},
        {"theme/3/LevelConfig.csv", 11, "stopInterval,1e14", 1,
         "a reel timing of 1e+14 s is not 0 to 60 seconds (every spin waits it out)"},
    };
    expectFindings("steady", {3}, cases);
}

// A line's row on each reel its level plays is 1 to the grid's rows; reels beyond those a
// 3 x 3 level plays are never read. Level 3 of "steady" plays the 30 lines on three rows,
// level 4 of "fight" the 25 lines on a 3 x 3 grid.
TEST(TableLint, EveryPlayedReelOfALineStaysOnTheGrid)
{
    const char* const outside4 = "row 4 is outside the 3-row grid of level 3";
    const SChangedLine thirty[] = {
        {"theme/2/LineConfig.csv", 0, "line1,4,2,2,2,2", 1, outside4},
        {"theme/2/LineConfig.csv", 0, "line1,2,4,2,2,2", 2, outside4},
        {"theme/2/LineConfig.csv", 0, "line1,2,2,4,2,2", 3, outside4},
        {"theme/2/LineConfig.csv", 0, "line1,2,2,2,4,2", 4, outside4},
        {"theme/2/LineConfig.csv", 0, "line1,2,2,2,2,4", 5, outside4},
        {"theme/2/LineConfig.csv", 29, "line30,3,2,1,2,0", 5, "row 0 is outside the 3-row grid of level 3"},
    };
    expectFindings("steady", {3}, thirty);
    const SChangedLine twentyFive[] = {
        {"LineConfig25.csv", 0, "line1,4,2,2,0,0", 1, "row 4 is outside the 3-row grid of level 4"},
        {"LineConfig25.csv", 0, "line1,2,2,4,0,0", 3, "row 4 is outside the 3-row grid of level 4"},
        {"LineConfig25.csv", 0, "line1,2,2,2,9,9", 4, nullptr},
    };
    expectFindings("fight", {4}, twentyFive);
}

} // namespace
