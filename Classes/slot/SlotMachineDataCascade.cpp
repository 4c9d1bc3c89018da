// Grid changes after generation: the cascade of falling levels (remove the winning runs,
// let the rest fall, feed new symbols in at the top), amazing-mode steps and wild grow.
#include "slot/SlotMachineData.h"

#include "slot/SlotRage.h"
#include "slot/ZKTools.h"

#include <cstring>

namespace {

constexpr int kAmazingLevelsEnd = 4; // levels 4 and 5 have no amazing mode
constexpr int kScannedCells = 15;    // wild grow looks at cells 0 to 14 on every grid

} // namespace

void SlotMachineData::clearChange()
{
    std::memset(eraseFlags, 0, sizeof eraseFlags);
    std::memset(changeData, 0, sizeof changeData);
}

uint8_t SlotMachineData::belowBlankNum(int row, int col) const
{
    uint8_t count = 0;
    for (int r = row < 0 ? 0 : row; r < rows; ++r) {
        const int cell = col * rows + r;
        if (cell < kCascadeCells && eraseFlags[cell] != 0) ++count;
    }
    return count;
}

void SlotMachineData::copyToChangeData()
{
    for (int col = 0; col < cols; ++col) {
        std::deque<uint8_t>& queue = columnQueues[static_cast<size_t>(col)];
        for (int row = 0; row < rows; ++row) queue[static_cast<size_t>(row)] = grid[col * rows + row];
    }
}

void SlotMachineData::copyToData()
{
    for (int col = 0; col < cols; ++col) {
        const std::deque<uint8_t>& queue = columnQueues[static_cast<size_t>(col)];
        for (int row = 0; row < rows; ++row) grid[col * rows + row] = queue[static_cast<size_t>(row)];
    }
}

bool SlotMachineData::genEraseData()
{
    clearChange();
    // The bookkeeping covers 15 cells: a falling level must be a three-row grid.
    if (results.empty() || rows != 3 || cols > kReelCount) return false;
    for (const Str_SlotResult& record : results) {
        const uint8_t* line = level.lineRows(ELineType::Lines30, record.lineId);
        for (int column = 0; line != nullptr && column < record.count && column < cols; ++column) {
            const int row = line[column] - 1;
            if (row >= 0 && row < rows) eraseFlags[getArrayIndex(row, column)] = 1;
        }
    }
    erase();
    debugShowData();
    analyzeResult();
    return true;
}

void SlotMachineData::erase()
{
    const float rage = computeRage();
    const int copyChance = rageThreshold(rage, -70.0f, 70.0f);
    // The columns are worked on in a copy of the grid, each then stored in its queue and the
    // whole copy written back at the end: the state copyToChangeData, the queue operations
    // and copyToData leave, without going through the queues cell by cell. The grid itself
    // stays as it was until then, so column 1 copies column 0 as it stood before the cascade.
    uint8_t after[kGridCells];
    std::memcpy(after, grid, sizeof after);
    for (int col = 0; col < cols; ++col) {
        // Flagged cells below each row (what belowBlankNum(row + 1, col) counts), from the bottom up.
        uint8_t below[kCascadeCells + 1] = {};
        for (int row = rows - 1; row >= 0; --row) {
            const int cell = col * rows + row;
            below[row] = static_cast<uint8_t>(below[row + 1] + (cell < kCascadeCells && eraseFlags[cell] != 0 ? 1 : 0));
        }
        const uint8_t removed = below[0];
        uint8_t* column = after + col * rows;
        for (int row = 0; row < rows; ++row) {
            const int cell = col * rows + row;
            uint8_t* change = changeData[cell];
            if (cell >= kCascadeCells || eraseFlags[cell] == 0) {
                change[1] = below[row + 1];
                continue;
            }
            uint8_t fed = 0;
            // Column 1 tends to copy column 0, which favours a new run from the left.
            if (col == 1 && copyChance >= ZKTools::randomInt(0, 99)) {
                const int source = ZKTools::randomInt(0, 2);
                fed = eraseFlags[source] != 0 ? changeData[source][2] : grid[source];
            } else {
                fed = static_cast<uint8_t>(ZKTools::randomInt(1, 9));
            }
            change[0] = static_cast<uint8_t>(removed - below[row + 1]);
            change[1] = removed;
            change[2] = fed;
            // Every earlier removal of this column took one entry above this row and put
            // one at the front, so entry `row` is still this cell's symbol: drop it and
            // feed the new symbol in at the top.
            for (int r = row; r > 0; --r) column[r] = column[r - 1];
            column[0] = fed;
        }
        std::deque<uint8_t>& queue = columnQueues[static_cast<size_t>(col)];
        for (int row = 0; row < rows; ++row) queue[static_cast<size_t>(row)] = column[row];
    }
    std::memcpy(grid, after, sizeof after);
}

bool SlotMachineData::isAmazingMode() const
{
    const int levelNumber = level.levelNumber();
    if (levelNumber >= kAmazingLevelsEnd) return false;
    for (int cell = 0; cell < 4; ++cell) {
        if (grid[cell] != kSymbolKey) return false;
    }
    return true;
}

void SlotMachineData::stepAmazingResult()
{
    ZKTools::amazingModeArray4_5(grid, kSymbolWild);
    analyzeResult();
}

int SlotMachineData::firstWildCell() const
{
    const uint8_t wild = level.wildSymbol();
    for (int cell = 0; cell < kScannedCells; ++cell) {
        if (grid[cell] == wild) return cell;
    }
    return -1;
}

bool SlotMachineData::wildGrow()
{
    const int cell = firstWildCell();
    if (cell <= 0 || rows <= 0) return false;
    const std::vector<Str_SlotResult> before = results;
    const int column = cell / rows;
    const uint8_t wild = grid[cell];
    for (int row = 0; row < rows; ++row) grid[column * rows + row] = wild;
    analyzeResult();
    if (results.size() != before.size()) return true;
    for (size_t i = 0; i < results.size(); ++i) {
        if (results[i].count > before[i].count) return true;
    }
    return false;
}

int SlotMachineData::getWildIndex() const
{
    const int cell = firstWildCell();
    return cell < 0 || rows <= 0 ? 0 : cell / rows;
}
