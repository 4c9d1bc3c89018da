// Result generation: the fixed decision order of one spin and the generators it calls.
// Process-wide event counters fire free spins, the bonus game and amazing mode; the capital
// ratio (rage) tilts the chances of losing, poor and big winning grids.
#include "slot/SlotMachineData.h"

#include "slot/SlotDeal.h"
#include "slot/SlotPayout.h"
#include "slot/SlotRage.h"
#include "slot/ZKTools.h"

#include "engine/base/Log.h"


namespace {

constexpr uint8_t kFirstColumn[] = {0};
// Column 0 is left out because each run takes its symbol from there; changes further right can
// only lengthen or cut runs.
constexpr uint8_t kRightColumns[] = {1, 2, 3, 4};
constexpr uint8_t kLastThreeColumns[] = {2, 3, 4};


} // namespace

void SlotMachineData::genResult()
{
    const int levelNumber = level.levelNumber();
    const int rowCount = level.rows();
    const float rage = computeRage();
    if (eng::logLevel() <= eng::LogLevel::Info) ENG_LOG("warnning rage is %f", static_cast<double>(rage));

    const bool amazing = ZKTools::randomKind("amazing", rageThreshold(rage, 10.0f, 15.0f), 8);
    const int bigPick = ZKTools::randomInt(1, 5);
    bool amazingPlaced = false;
    // True while the results describe the grid as it stands, so it need not be analysed again.
    bool analysed = false;

    if (rowCount == 4) {
        ZKTools::genArray4_5(grid, pairSymbols, 0, plainSymbols, 100);
        if (ZKTools::randomKind("freespin", rageThreshold(rage, 50.0f, 50.0f), 40)) {
            genFreeSpinData();
            analyzeResult();
            return;
        }
        const bool bonus = ZKTools::randomKind("bonusGame", 40, 10);
        if (levelNumber != SlotLevel::kWildLevel && amazing) {
            genAmazingResult();
            amazingPlaced = true;
        } else if (bonus) {
            genBonusResult();
        } else if (levelNumber == SlotLevel::kWildLevel) {
            if (ZKTools::randomInt(0, 99) < rageThreshold(rage, 40.0f, 50.0f)) {
                analyzeResult();
                analysed = !genLoseResult();
            } else if (bigPick == 1) {
                genBigwin();
            } else {
                ZKTools::addPicToArray4_5(grid, kLastThreeColumns, kSymbolWild, 1);
            }
        } else {
            if (ZKTools::randomInt(0, 99) < rageThreshold(rage, 17.0f, 82.0f)) {
                analyzeResult();
                analysed = !genLoseResult();
            } else if (bigPick == 1) {
                genBigwin();
            } else {
                genFreeResult();
            }
        }
    }
    if (rowCount == 3) {
        const int lineCount = level.lineCount();
        if (lineCount == 30) {
            ZKTools::genArray3_5(grid, pairSymbols, 0, plainSymbols, 100);
        } else if (SlotDeal::dealsPlainSymbolsOnly(rowCount, lineCount)) {
            for (uint8_t& cell : grid) cell = kSymbolEmpty;
            ZKTools::genArray3_3(grid, pairSymbols, 0, plainSymbols, 100);
        }
    }

    // A grid whose results already stand is only dumped, so the log reads as before.
    if (analysed) {
        debugShowData();
    } else {
        analyzeResult();
    }
    bool poorWinPlaced = false;
    if (results.empty()) {
        if (rowCount == 4 && !amazingPlaced) {
            poorWinPlaced = ZKTools::randomInt(0, 99) < rageThreshold(rage, -21.0f, 43.0f);
            if (poorWinPlaced) genPoorWin(ELineType::Lines50);
        } else if (rowCount == 3 && levelNumber != SlotLevel::kFightLevel /* no poor wins on the fight level */) {
            poorWinPlaced = ZKTools::randomInt(0, 99) < rageThreshold(rage, -23.0f, 30.0f);
            if (poorWinPlaced) genPoorWin(ELineType::Lines30);
        }
    }
    // The closing analysis is needed only when the poor win changed the grid.
    if (poorWinPlaced) {
        analyzeResult();
    } else {
        debugShowData();
    }
}

void SlotMachineData::placeLineOfThree(ELineType type, uint8_t symbol, int lineIndex, int lineRows)
{
    const uint8_t* line = level.lineRows(type, lineIndex);
    if (line == nullptr) return;
    for (int column = 0; column < 3; ++column) {
        const int row = line[column] - 1;
        if (row >= 0 && row < lineRows) grid[column * lineRows + row] = symbol;
    }
}

void SlotMachineData::genFreeSpinData()
{
    placeLineOfThree(ELineType::Lines50, kSymbolScatter, ZKTools::randomInt(0, 49), 4);
}

void SlotMachineData::genBonusResult()
{
    placeLineOfThree(ELineType::Lines50, kSymbolBonus, ZKTools::randomInt(0, 49), 4);
}

void SlotMachineData::genAmazingResult()
{
    // Four distinct cells out of the column's four fill it completely.
    ZKTools::addPicToArray4_5(grid, kFirstColumn, kSymbolKey, 4);
}

void SlotMachineData::genBigwinSpinData(uint8_t symbol)
{
    ZKTools::addPicToArray4_5(grid, kRightColumns, symbol, 2);
}

void SlotMachineData::genBigwin()
{
    const uint8_t symbol = grid[ZKTools::randomInt(0, 3)];
    // The copies accumulate from pass to pass; a pay table that can never reach ten bets
    // stops at the cap with the richest grid reached so far.
    for (int pass = 0; pass < kBigwinMaxPasses; ++pass) {
        genBigwinSpinData(symbol);
        analyzeResult();
        const double total = SlotPayout::sumMultipliers(level, results);
        if (SlotPayout::settle(total, false, level.bet(), level.lineCount(), 1).bigWin) return;
    }
}

void SlotMachineData::genFreeResult()
{
    ZKTools::addPicToArray4_5(grid, kRightColumns, kSymbolWild, ZKTools::randomInt(0, 4));
}

bool SlotMachineData::genLoseResult()
{
    if (results.empty()) return false;
    SymbolSet winners;
    for (const Str_SlotResult& record : results) winners.set(record.picId);
    uint8_t candidates[kLastNormalSymbol];
    size_t candidateCount = 0;
    for (uint8_t symbol = 1; symbol <= kLastNormalSymbol; ++symbol) {
        if (!winners.test(symbol)) candidates[candidateCount++] = symbol;
    }
    ZKTools::breakWinArray4_5(grid, winners, ByteList(candidates, candidateCount));
    return true;
}

void SlotMachineData::genPoorWin(ELineType type)
{
    int lineRows = 0;
    int lineLast = 0;
    if (type == ELineType::Lines50) {
        lineRows = 4;
        lineLast = 49;
    } else if (type == ELineType::Lines30) {
        lineRows = 3;
        lineLast = 29;
    } else {
        return;
    }
    const uint8_t symbol = static_cast<uint8_t>(ZKTools::randomInt(1, 6));
    placeLineOfThree(type, symbol, ZKTools::randomInt(0, lineLast), lineRows);
    // Column 3 must not simply continue the run; a redraw may give the symbol again.
    for (int cell = 3 * lineRows; cell < 4 * lineRows; ++cell) {
        if (grid[cell] == symbol) grid[cell] = static_cast<uint8_t>(ZKTools::randomInt(1, 9));
    }
}
