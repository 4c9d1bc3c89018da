// The designer's net under the level tables: reads a folder laid out like the game's assets
// (LevelUpConfig.csv, MaxBetConfig.csv, FeatureConfig.csv when it is there, the three line
// tables, theme/N/LevelConfig.csv and theme/N/RewardConfig.csv) and lists every cell the game would read in a way its author
// probably did not mean: a number cell that is not a number ("6O", which the reader takes
// as 6), a row of the wrong width, rows missing or beyond those read, a level shape the
// slot logic does not know, a pay line that leaves its level's grid, and a number outside
// its sane range: a bet, a level's reward or a spin paying one cell on every line at the
// largest bet past UserInfo::kBalanceLimit, a reel timing past a minute. The game itself keeps
// reading such cells by the reader's rules; tools (slotsim, assetgen) run this first, and
// the game at start logs every finding and tells the player of the first; a level reading
// a table with one refuses to open.
// Reads the folder directly from disk, not through the engine's search paths.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

/// One problem in one table. Rows and columns are counted from 0 as the tables' own
/// documentation counts them (column 0 is the label); `line` is the 1-based line of the
/// file for an editor. -1 where a finding concerns the whole file or row.
struct STableFinding {
    std::string file; ///< relative to the folder checked, e.g. "theme/1/RewardConfig.csv"
    int line = -1;
    int row = -1;
    int column = -1;
    std::string message;
};

/// Checks the shared tables and those of each of `levels` (1 to 5) below `dir`; an empty
/// list means no finding.
std::vector<STableFinding> lintTables(const std::filesystem::path& dir, std::span<const int> levels);

/// "file:line: row R, column C: message" (the parts a finding has), for a terminal or an editor.
std::string describeFinding(const STableFinding& finding);

/// The first of `findings` described, with "(and N more)" when there are others; what a
/// player is told of a damaged table. `findings` is not empty.
std::string describeFirstFinding(const std::vector<STableFinding>& findings);
