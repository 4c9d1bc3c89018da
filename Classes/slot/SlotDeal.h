// Which symbols a level's grid can show. A 3 × 3 grid (the 25-line level) is dealt whole
// from the symbols that pay nothing for two of a kind, so the others, the wild, the scatter
// and the bonus never show there; every other grid can show every symbol. Plain constants:
// the slot logic deals by them, the reels open on them and assetgen draws each level's pay
// table from them, so the table never promises what the level cannot land.
#pragma once

namespace SlotDeal {

/// Whether a grid of `rows` playing `lineCount` lines is dealt from the plain symbols alone.
constexpr bool dealsPlainSymbolsOnly(int rows, int lineCount)
{
    return rows == 3 && lineCount == 25;
}

/// Whether symbol `kind` (1 … 9 normal, 10 wild, 11 scatter, 12 bonus), whose two-of-a-kind
/// multiplier is `pairMultiplier`, can show on a grid of `rows` playing `lineCount` lines.
constexpr bool canShow(int kind, float pairMultiplier, int rows, int lineCount)
{
    if (!dealsPlainSymbolsOnly(rows, lineCount)) return true;
    return kind >= 1 && kind <= 9 && pairMultiplier == 0.0f;
}

} // namespace SlotDeal
