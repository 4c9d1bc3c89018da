// Reel model set-up, line evaluation, the grid dump and the Titan's hit.
#include "slot/SlotMachineData.h"

#include "slot/SlotDeal.h"
#include "slot/ZKTools.h"

#include "engine/base/Log.h"

#include <bit>
#include <cmath>

namespace {

// Lines in each line set.
int lineSetSize(ELineType type)
{
    switch (type) {
    case ELineType::Lines50: return 50;
    case ELineType::Lines30: return 30;
    case ELineType::Lines25: return 25;
    }
    // A value outside the enum has no lines, so buildLineCells() then plays none.
    return 0;
}

} // namespace

void SlotMachineData::initData()
{
    // Cells start empty so that analyzeResult() finds no win before a grid has been generated.
    for (uint8_t& cell : grid) cell = kSymbolEmpty;
    results.reserve(kMaxLines);
    clearChange();
}

void SlotMachineData::afterInitData()
{
    pairSymbols.clear();
    plainSymbols.clear();
    dealtSymbols.clear();
    for (uint8_t symbol = 1; symbol <= kLastNormalSymbol; ++symbol) {
        const float pair = level.reward(symbol, 2);
        (pair == 0.0f ? plainSymbols : pairSymbols).push_back(symbol);
        if (SlotDeal::canShow(symbol, pair, level.rows(), level.lineCount())) dealtSymbols.push_back(symbol);
    }
    for (int kind = 0; kind <= kSymbolKinds; ++kind) {
        pairPays[kind] = level.reward(static_cast<uint8_t>(kind), 2) != 0.0f;
    }
    initColAndRow(level.rows(), level.columns());
    buildLineCells();
    enemyLines = SLines3x3(level);
}

void SlotMachineData::initColAndRow(int rowCount, int colCount)
{
    // The grid holds at most 4 × 5 cells; a table asking for more plays the part that fits.
    if (rowCount < 0 || rowCount > kMaxRows || colCount < 0 || colCount > kReelCount) {
        eng::logMessage(eng::LogLevel::Warning, "slot grid %d x %d does not fit 4 x 5", rowCount, colCount);
    }
    rows = rowCount < 0 ? 0 : (rowCount > kMaxRows ? kMaxRows : rowCount);
    cols = colCount < 0 ? 0 : (colCount > kReelCount ? kReelCount : colCount);
    columnQueues.assign(static_cast<size_t>(cols), std::deque<uint8_t>(static_cast<size_t>(rows), 0));
}

void SlotMachineData::buildLineCells()
{
    const ELineType type = level.lineType();
    const int lineCount = level.lineCount();
    const int setSize = lineSetSize(type);
    const int playedLines = lineCount < 0 ? 0 : (lineCount > setSize ? setSize : lineCount);
    if (playedLines != lineCount) {
        eng::logMessage(eng::LogLevel::Warning, "level plays %d lines, its line set has %d", lineCount, setSize);
    }
    for (uint64_t& lines : cellLines) lines = 0;
    for (uint64_t& lines : missingColumnLines) lines = 0;
    int offGrid = 0;
    for (int index = 0; index < playedLines; ++index) {
        const uint8_t* line = level.lineRows(type, index);
        bool onGrid = line != nullptr;
        int cells[kReelCount] = {};
        for (int column = 0; column < kReelCount; ++column) {
            // The 3 × 3 grid has no columns 3 and 4; its lines contribute nothing there.
            if (type == ELineType::Lines25 && column >= 3) {
                cells[column] = -1;
                continue;
            }
            const int row = onGrid ? line[column] - 1 : -1;
            cells[column] = column * rows + row;
            onGrid = onGrid && row >= 0 && row < rows && cells[column] < kGridCells;
        }
        if (!onGrid) {
            ++offGrid;
            continue;
        }
        const uint64_t bit = uint64_t{1} << index;
        lineFirstCell[index] = static_cast<uint8_t>(cells[0]);
        for (int column = 0; column < kReelCount; ++column) {
            if (cells[column] < 0) {
                missingColumnLines[column] |= bit;
            } else {
                cellLines[cells[column]] |= bit;
            }
        }
    }
    if (offGrid > 0) eng::logMessage(eng::LogLevel::Warning, "%d pay lines leave the %d-row grid", offGrid, rows);
    linedColumns = 0;
    for (int column = 0; column < kReelCount; ++column) {
        for (int row = 0; row < rows; ++row) {
            if (cellLines[column * rows + row] != 0) linedColumns = column + 1;
        }
        for (unsigned rowSet = 0; rowSet < kRowSets; ++rowSet) {
            uint64_t lines = 0;
            for (int row = 0; row < rows; ++row) {
                if ((rowSet >> row) & 1u) lines |= cellLines[column * rows + row];
            }
            rowSetLines[column][rowSet] = lines;
        }
    }
}

float SlotMachineData::getMaxWinMulti(int betIndex) const
{
    return level.maxWinMulti(betIndex);
}

float SlotMachineData::computeRage() const
{
    const float won = level.wonMulti();
    const float reference = getMaxWinMulti(level.betIndex());
    float rage = 2.0f * (won / reference);
    if (rage > 1.0f) rage = 1.0f;
    // 0 / 0: the statistics were just reset, so the player counts as one who has won nothing.
    if (std::isnan(rage)) rage = 0.0f;
    return rage;
}

void SlotMachineData::analyzeResult()
{
    debugShowData();
    results.clear();
    const uint8_t wild = level.wildSymbol();
    const uint8_t scatter = level.scatterSymbol();

    // A line's run is a chain of masks: the lines of its leading cell, of those the ones
    // whose cell in column 1 continues the run, of those the ones that continue in column
    // 2, and so on (the rule of ZKTools::seriesJudge: a wild continues any run but the
    // scatter's; a column the shape lacks reads as an empty cell). Each line starts at one
    // row, so the rows share one mask per column; the walk stops at the first column that
    // no run reaches, which for most grids is column 1.
    uint64_t runs[kMaxRows] = {};
    uint64_t reached[kReelCount] = {0, 0, 0, 0, 0}; // lines whose run reaches a column
    uint64_t pairLines = 0;                         // lines whose leading symbol pays for two
    for (int row = 0; row < rows; ++row) {
        const uint8_t leading = grid[row];
        // An empty cell is no symbol: a grid not yet generated wins nothing.
        runs[row] = leading == kSymbolEmpty ? 0 : cellLines[row];
        reached[0] |= runs[row];
        if (leading <= kSymbolKinds && pairPays[leading]) pairLines |= cellLines[row];
    }
    // Past the last column a line crosses, only an empty cell standing in for a wild could
    // continue a run.
    const int lastColumn = wild == kSymbolEmpty ? kReelCount : linedColumns;
    for (int column = 1; column < lastColumn && reached[column - 1] != 0; ++column) {
        const uint8_t* cells = grid + column * rows;
        // The rows of this column by the symbol they hold, then for each run the rows that
        // continue it and the lines through them.
        for (int row = 0; row < rows; ++row) symbolRows[cells[row]] |= static_cast<uint8_t>(1u << row);
        for (int row = 0; row < rows; ++row) {
            if (runs[row] == 0) continue;
            const uint8_t leading = grid[row];
            const bool scatterRun = leading == scatter;
            const uint8_t continuingRows = scatterRun ? symbolRows[scatter] : symbolRows[leading] | symbolRows[wild];
            uint64_t continuing = rowSetLines[column][continuingRows];
            if (!scatterRun && wild == kSymbolEmpty) continuing |= missingColumnLines[column];
            runs[row] &= continuing;
            reached[column] |= runs[row];
        }
        for (int row = 0; row < rows; ++row) symbolRows[cells[row]] = 0;
    }
    // Runs of three or more always count; a run of two only where a pair pays.
    uint64_t paying = (reached[1] & pairLines) | reached[2];
    while (paying != 0) {
        const int index = std::countr_zero(paying);
        paying &= paying - 1;
        const uint64_t bit = uint64_t{1} << index;
        int run = 2;
        for (int column = 2; column < kReelCount; ++column) run += (reached[column] & bit) != 0 ? 1 : 0;
        results.push_back({grid[lineFirstCell[index]], static_cast<uint8_t>(index), static_cast<uint8_t>(run)});
    }
}

void SlotMachineData::debugShowData() const
{
    // analyzeResult() calls this on every evaluation, so the loop is skipped unless the log level
    // lets Info through.
    if (eng::logLevel() > eng::LogLevel::Info) return;
    for (int row = 0; row < rows; ++row) {
        // Neighbours in a printed row lie rows cells apart: with 3 rows, row 1 prints cells 1, 4,
        // 7, 10 and 13.
        ENG_LOG("%02d,%02d,%02d,%02d,%02d", grid[row], grid[rows + row], grid[2 * rows + row],
                grid[3 * rows + row], grid[4 * rows + row]);
    }
}

float SlotMachineData::genEnemyFight() const
{
    uint8_t enemyGrid[9] = {};
    ZKTools::genArray3_3(enemyGrid, pairSymbols, 0, plainSymbols, 100);
    const float total = ZKTools::analyseArray3_3(enemyGrid, enemyLines, level);
    return total * level.bet() / 25.0f;
}
