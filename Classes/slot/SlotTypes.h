// The shared vocabulary of the slot logic: symbol kinds, the grid dimensions, the pay-line
// sets and the record of one winning line. A grid is stored column by column: the cell of
// row r and column c sits at c × rows + r, rows being the level's row count (3 or 4).
#pragma once

#include <cstdint>

// Symbol kinds held by one grid cell.
constexpr uint8_t kSymbolEmpty = 0;      ///< only outside the grid's shape, never on the reels
constexpr uint8_t kSymbolKey = 1;        ///< normal symbol 1, also the key symbol of amazing mode
constexpr uint8_t kLastNormalSymbol = 9; ///< normal symbols are 1 to 9
constexpr uint8_t kSymbolWild = 10;
constexpr uint8_t kSymbolScatter = 11;   ///< the free-spin symbol
constexpr uint8_t kSymbolBonus = 12;
/// Symbol kinds 1 to 12, each with a row of the pay table.
constexpr int kSymbolKinds = 12;

/// Cells of the largest grid (4 rows × 5 columns).
constexpr int kGridCells = 20;
/// Cells covered by the cascade bookkeeping (3 rows × 5 columns).
constexpr int kCascadeCells = 15;
/// Columns of every grid shape's line records.
constexpr int kReelCount = 5;
/// Lines of the largest line set.
constexpr int kMaxLines = 50;

/// Which pay-line set a level plays.
enum class ELineType : int {
    Lines50 = 0,
    Lines30 = 1,
    Lines25 = 2,
};

/// One winning line: the run's symbol (the line's symbol in column 0), the line's index in
/// the level's line set, and the run length from column 0 (2 to 5).
struct Str_SlotResult {
    uint8_t picId;
    uint8_t lineId;
    uint8_t count;
};
