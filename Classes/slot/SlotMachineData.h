// The reel model: the grid of the current spin, its winning lines, and the generators
// that decide each spin before the reels move. Also the data side of the three features
// that change a grid after it was generated: cascades on falling levels, amazing-mode
// steps and the growing wild column. It reads the level, the pay lines, the bet and the
// capital statistics through the SlotLevel it is built with (DataCenter owns both: one
// instance for the game).
#pragma once

#include "slot/SlotLevel.h"
#include "slot/SlotTypes.h"
#include "slot/ZKTools.h"

#include <cstdint>
#include <deque>
#include <vector>

class SlotMachineData {
public:
    /// Rows of the largest grid.
    static constexpr int kMaxRows = 4;

    /// A reel model of `level`, which must outlive it.
    explicit SlotMachineData(const SlotLevel& level) : level(level) {}

    /// Zeroes the grid, reserves room for a full line set of results, clears the cascade data.
    void initData();
    /// Called after every level load: sorts the normal symbols by whether a pair pays,
    /// checks the level's pay lines once and sizes the grid to the level.
    void afterInitData();
    /// Stores the grid size and rebuilds one column queue of `rows` zero bytes per column.
    void initColAndRow(int rows, int cols);

    /// Decides the next spin's grid and leaves its winning lines in the results.
    void genResult();

    uint8_t* getSlotsArray() { return grid; }
    const uint8_t* getSlotsArray() const { return grid; }
    /// The first cell of column `col`.
    const uint8_t* getSlotColData(uint8_t col) const { return grid + col * rows; }
    /// The winning lines of the current grid, in line order.
    const std::vector<Str_SlotResult>& getResult() const { return results; }
    /// The normal symbols this level's grids can show (SlotDeal), in kind order: what the
    /// reels show before the first spin.
    const std::vector<uint8_t>& getDealtSymbols() const { return dealtSymbols; }
    int getArrayIndex(int row, int col) const { return col * rows + row; }
    int getRows() const { return rows; }
    int getCols() const { return cols; }
    /// The reference win multiple of a bet index.
    float getMaxWinMulti(int betIndex) const;
    /// The capital ratio that tilts the generators: twice the won-to-given capital over the
    /// bet's reference multiple, at most 1; 0 while neither capital is known.
    float computeRage() const;

    /// Three scatters on a random four-row line, columns 0 to 2.
    void genFreeSpinData();
    /// Three bonus symbols on a random four-row line, columns 0 to 2.
    void genBonusResult();
    /// Column 0 wholly symbol 1: the amazing-mode pattern.
    void genAmazingResult();
    /// Adds copies of the column-0 symbol until the spin pays ten bets (at most
    /// kBigwinMaxPasses passes; the grid of the last pass stays).
    void genBigwin();
    /// Two more copies of `symbol` in columns 1 to 4.
    void genBigwinSpinData(uint8_t symbol);
    /// Up to four wilds in columns 1 to 4.
    void genFreeResult();
    /// Breaks every winning run through column 2 of a four-row grid; false when there was
    /// nothing to break, so the grid and its results stand as they were.
    bool genLoseResult();
    /// A small win: three equal symbols from column 0 on a random line of `type`.
    void genPoorWin(ELineType type);

    /// Rebuilds the results from the grid along the level's pay lines.
    void analyzeResult();
    /// Writes the grid to the log, one line per row.
    void debugShowData() const;
    /// The Titan's hit on the fight level, in coins, from a private 3 × 3 grid.
    float genEnemyFight() const;

    /// True when column 0 of a four-row grid is wholly symbol 1, on levels other than 4 and 5.
    bool isAmazingMode() const;
    /// One amazing-mode step: re-rolls every cell but symbol 1 and wilds, then analyses.
    void stepAmazingResult();
    /// Level 5: grows the first wild (cells 0 to 14, not cell 0) to fill its column; true
    /// when that gave more winning lines or a longer run on some line.
    bool wildGrow();
    /// Column of the first wild among cells 0 to 14; 0 when there is none.
    int getWildIndex() const;

    /// One cascade: removes every cell of the winning runs, lets the rest fall and feeds new
    /// symbols in at the top, then analyses. False when nothing won (or the level is not a
    /// three-row grid of at most five columns).
    bool genEraseData();
    /// The cascade proper over the flagged cells.
    void erase();
    void clearChange();
    /// 15 records of 3 bytes, one per cell: (k, removed count or rows fallen, new symbol).
    const uint8_t* getChangeData() const { return &changeData[0][0]; }
    /// Flagged cells of column `col` in rows `row` to rows − 1.
    uint8_t belowBlankNum(int row, int col) const;
    /// Grid into the column queues (queue c, entry r = cell c × rows + r).
    void copyToChangeData();
    /// Column queues back into the grid.
    void copyToData();

    /// Passes after which genBigwin stops even if the reward table never reaches ten bets.
    static constexpr int kBigwinMaxPasses = 64;

private:
    void buildLineCells();

    void placeLineOfThree(ELineType type, uint8_t symbol, int lineIndex, int lineRows);
    int firstWildCell() const;

    const SlotLevel& level;
    uint8_t grid[kGridCells] = {};
    std::vector<uint8_t> pairSymbols;
    std::vector<uint8_t> plainSymbols;
    std::vector<uint8_t> dealtSymbols;
    std::vector<Str_SlotResult> results;
    uint8_t changeData[kCascadeCells][3] = {};
    uint8_t eraseFlags[kCascadeCells] = {};
    std::vector<std::deque<uint8_t>> columnQueues;
    int rows = 0;
    int cols = 0;

    // The level's pay lines as bit masks (bit i = line i), built once per level load: a
    // line that leaves the grid is in no mask and so never wins.
    static_assert(kMaxLines <= 64, "a line mask holds every line of the largest set");
    uint64_t cellLines[kGridCells] = {};             ///< lines through each cell
    uint64_t missingColumnLines[kReelCount] = {};    ///< lines of a shape without that column
    uint8_t lineFirstCell[kMaxLines] = {};           ///< each line's cell in column 0
    static constexpr unsigned kRowSets = 1u << kMaxRows;
    uint64_t rowSetLines[kReelCount][kRowSets] = {}; ///< lines through any of a set of a column's rows
    int linedColumns = 0;                            ///< columns up to the last one a line crosses
    uint8_t symbolRows[256] = {};                    ///< analysis scratch: a column's rows by symbol, zero between uses
    // Per symbol kind (0 to 12): whether a run of two pays, read once per level load.
    bool pairPays[kSymbolKinds + 1] = {};
    SLines3x3 enemyLines; ///< the Titan's 3 × 3 lines, read once per level load
};
