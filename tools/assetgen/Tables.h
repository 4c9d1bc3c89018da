// Tables: the level tables the artwork depends on (reel geometry from LevelConfig.csv, the
// multipliers of RewardConfig.csv, the shapes of LineConfig.csv), read with a small CSV reader
// of the generator's own. A missing table leaves the defaults below and is listed in `missing`;
// the command line refuses to work from such a folder.
#pragma once

#include "data/FeatureConfig.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

inline constexpr int kLevelCount = 5;
inline constexpr int kKindCount = 12;
inline constexpr int kReelWindowWidth = 801;

/// The reel geometry of one level (rows of LevelConfig.csv, value in column 1).
struct LevelGeometry {
  int rows = 4;           // row 0
  int columns = 5;        // row 1
  int columnStep = 160;   // row 3
  int rowStep = 118;      // row 4
  int marginAbove = 59;   // row 5
  int marginBelow = 59;   // row 6
  int symbolSize = 112;   // row 7
  int lineCount = 30;     // row 12
  bool falling = false;   // row 13 is "fall"
  /// Height of the reel window: row 6 + row 5 + row 4 × (rows − 1).
  int windowHeight() const { return marginBelow + marginAbove + rowStep * (rows - 1); }
  /// Visible width of the reel window: the 801-point window, or less when the reels
  /// (centred 82 points from either edge) need less.
  int windowWidth() const { return std::min(kReelWindowWidth, 164 + columnStep * (columns - 1)); }
};

/// Everything the generator reads from the authored tables.
struct Tables {
  std::array<LevelGeometry, kLevelCount> geometry;
  /// rewards[level − 1][kind − 1][count − 2]: the bet multiplier of count symbols on a line.
  std::array<std::array<std::array<float, 4>, kKindCount>, kLevelCount> rewards{};
  std::array<bool, kLevelCount> hasRewards{};
  /// Pay-line tables by line count (30: theme/2/LineConfig.csv, 25: LineConfig25.csv,
  /// 50: LineConfig50.csv): for reels 1..5, the row of each line (1 = top, 0 = unused reel).
  std::map<int, std::vector<std::array<int, 5>>> lines;
  /// The two free-spin grants the banners read (FeatureConfig.csv; without it the game's
  /// built-in grants, as the game itself plays then).
  int freeSpinsGranted = SFeatureConfig{}.freeSpinsGranted;
  int freeSpinsAllLamps = SFeatureConfig{}.freeSpinsAllLamps;
  /// Tables that were not found, for the log.
  std::vector<std::string> missing;
};

/// Reads theme/N/LevelConfig.csv, theme/N/RewardConfig.csv and the line tables below dir.
Tables loadTables(const std::filesystem::path& dir);

/// Splits CSV text into rows of cells (separator ',', lines ending in \n or \r\n, cells in
/// double quotes may hold separators and doubled quotes).
std::vector<std::vector<std::string>> parseCsv(const std::string& text);

}  // namespace assetgen
