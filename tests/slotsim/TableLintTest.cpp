// The table lint on fixture folders: every planted fault is found at its file, line, row and
// column, and nothing else; the shipped tables and a sound fixture are clean.
#include "data/TableLint.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <string>
#include <vector>

namespace {

std::string fixture(const char* name)
{
    return std::string(SLOTS_SOURCE_DIR) + "/tests/slotsim/fixtures/" + name;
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
    ASSERT_EQ(findings.size(), 1u) << describeFinding(findings[1]);
    EXPECT_EQ(findings[0].row, 1);
    EXPECT_EQ(findings[0].message, "\"5.5\" is not a whole number (the game reads 5)");
}

} // namespace
