// PayTable: the pay-table pages of a level, drawn from the level's own RewardConfig.csv so the
// multipliers shown are the ones the game pays.
#pragma once

#include "Canvas.h"
#include "Tables.h"

namespace assetgen {

inline constexpr int kPayPageWidth = 860;
inline constexpr int kPayPageHeight = 560;

/// Number of pages of a level: symbols, specials, and the pay lines when the line table of
/// the level's line count was found.
int payPageCount(const Tables& tables, int level);

/// Page `page` (1-based) of `level`.
void drawPayPage(Canvas& c, const Tables& tables, int level, int page);

}  // namespace assetgen
