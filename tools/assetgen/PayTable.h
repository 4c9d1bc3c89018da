// PayTable: the pay-table pages of a level, drawn from the level's own RewardConfig.csv so the
// multipliers shown are the ones the game pays.
#pragma once

#include "Canvas.h"
#include "Tables.h"

#include <string>

namespace assetgen {

inline constexpr int kPayPageWidth = 860;
inline constexpr int kPayPageHeight = 560;

/// Number of pages of a level: symbols, specials, and the pay lines when the line table of
/// the level's line count was found.
int payPageCount(const Tables& tables, int level);

/// Page `page` (1-based) of `level`.
void drawPayPage(Canvas& c, const Tables& tables, int level, int page);

/// What page `page` of `level` reads, for the manifest: the symbols page lists each symbol it
/// shows with its multipliers ("#4 3x 30"), the specials page the titles it shows ("WILD"),
/// the lines page "25 PAY LINES"; parts split by " / ".
std::string payPageWords(const Tables& tables, int level, int page);

}  // namespace assetgen
