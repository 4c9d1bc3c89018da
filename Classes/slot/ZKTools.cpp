// Random draws, event counters and grid fillers of the slot logic.
#include "slot/ZKTools.h"

#include "slot/SlotLevel.h"

#include <bit>
#include <climits>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

namespace {

// The event counters, by name. Function-local so it exists before any first use.
std::map<std::string, RandomKindData, std::less<>>& randomKinds()
{
    static std::map<std::string, RandomKindData, std::less<>> kinds;
    return kinds;
}

// The next threshold of an event counter: min + randomInt(1, 2 × (mean − min)), computed
// wide so extreme means cannot overflow.
int drawThreshold(int mean, int min)
{
    long long span = 2LL * (static_cast<long long>(mean) - min);
    if (span > INT_MAX) span = INT_MAX;
    if (span < INT_MIN) span = INT_MIN;
    long long threshold = static_cast<long long>(min) + ZKTools::randomInt(1, static_cast<int>(span));
    return threshold > INT_MAX ? INT_MAX : static_cast<int>(threshold);
}

// Fills `cells` cells in storage order. A cell takes set B when the draw passes set A's
// weight (compared unsigned, as the tables' weights are); a chosen set that is empty gives
// way to the other one, and with both empty the cell keeps its symbol.
void fillCells(uint8_t* grid, int cells, ByteList setA, int weightA, ByteList setB, int weightB)
{
    const int sizeA = static_cast<int>(setA.size());
    const int sizeB = static_cast<int>(setB.size());
    const int weightOfA = weightA * sizeA;
    const int weightTotal = weightB * sizeB + weightOfA;
    // Set A without weight (how the generator always asks): every draw passes it, so every
    // cell takes set B; the weight draw is still taken, its value matters to no one, so the
    // generator steps over it and the pick at once, every cell's draw from the state before
    // the grid by a jump of its own.
    if (weightOfA == 0 && sizeB > 0) {
        const ZKRandomRange pickB(0, sizeB - 1);
        long draws[kGridCells];
        const int filled = cells < kGridCells ? cells : kGridCells;
        GameRandom::drawButOnes(draws, filled);
        for (int i = 0; i < filled; ++i) grid[i] = setB[static_cast<size_t>(pickB.valueOf(draws[i]))];
        return;
    }
    const ZKRandomRange weightDraw(1, weightTotal);
    const ZKRandomRange pickA(0, sizeA - 1);
    const ZKRandomRange pickB(0, sizeB - 1);
    for (int i = 0; i < cells; ++i) {
        const int draw = weightDraw.draw();
        bool fromB = static_cast<unsigned>(draw) > static_cast<unsigned>(weightOfA);
        if ((fromB ? sizeB : sizeA) == 0) fromB = !fromB;
        if ((fromB ? sizeB : sizeA) == 0) continue;
        const ByteList pick = fromB ? setB : setA;
        grid[i] = pick[static_cast<size_t>((fromB ? pickB : pickA).draw())];
    }
}

// The last few counters asked, by the address of their name: callers pass the same
// literal every time, so most lookups skip the map. Map nodes never move, and the cache is
// emptied with the map.
struct SRecentKind {
    const char* name = nullptr;
    RandomKindData* kind = nullptr;
};
constexpr int kRecentKinds = 4;
SRecentKind recentKinds[kRecentKinds];
int nextRecentKind = 0;

RandomKindData* recentKind(const char* name)
{
    for (const SRecentKind& recent : recentKinds) {
        if (recent.name == name) return recent.kind;
    }
    return nullptr;
}

void rememberKind(const char* name, RandomKindData* kind)
{
    recentKinds[nextRecentKind] = {name, kind};
    nextRecentKind = (nextRecentKind + 1) % kRecentKinds;
}

} // namespace

bool ZKTools::randomKind(const char* name, int mean, int min)
{
    RandomKindData* known = recentKind(name);
    if (known == nullptr) {
        auto& kinds = randomKinds();
        auto found = kinds.find(std::string_view(name));
        if (found == kinds.end()) {
            const int threshold = drawThreshold(mean, min);
            found = kinds.emplace(name, RandomKindData{threshold, 0}).first;
        }
        known = &found->second;
        rememberKind(name, known);
    }
    RandomKindData& kind = *known;
    ++kind.counter;
    if (kind.counter < kind.threshold) return false;
    kind.counter = 1;
    kind.threshold = drawThreshold(mean, min);
    return true;
}

RandomKindData* ZKTools::findRandomKind(std::string_view name)
{
    auto& kinds = randomKinds();
    auto found = kinds.find(name);
    return found == kinds.end() ? nullptr : &found->second;
}

void ZKTools::resetRandomKinds()
{
    for (SRecentKind& recent : recentKinds) recent = {};
    randomKinds().clear();
}

ZKRandomRange::ZKRandomRange(int first, int last)
    : lo(first), span(1), reciprocal(0)
{
    if (last < first) return;
    span = static_cast<uint64_t>(static_cast<int64_t>(last) - first) + 1;
    // A level's fillers ask for the same spans on every spin: the last reciprocal is kept.
    static uint64_t lastSpan = 0;
    static uint64_t lastReciprocal = 0;
    if (span != lastSpan) {
        lastSpan = span;
        lastReciprocal = UINT64_MAX / span + 1;
    }
    reciprocal = lastReciprocal;
}

void ZKTools::genArray4_5(uint8_t* grid, ByteList setA, int weightA, ByteList setB, int weightB)
{
    fillCells(grid, 20, setA, weightA, setB, weightB);
}

void ZKTools::genArray3_5(uint8_t* grid, ByteList setA, int weightA, ByteList setB, int weightB)
{
    fillCells(grid, 15, setA, weightA, setB, weightB);
}

void ZKTools::genArray3_3(uint8_t* grid, ByteList setA, int weightA, ByteList setB, int weightB)
{
    fillCells(grid, 9, setA, weightA, setB, weightB);
    if (randomInt(0, 99) > 32) return;
    const int from = randomInt(0, 2);
    const int second = randomInt(3, 5);
    const int third = randomInt(6, 8);
    grid[second] = grid[from];
    grid[third] = grid[from];
}

void ZKTools::addPicToArray4_5(uint8_t* grid, ByteList columns, uint8_t symbol, int n)
{
    if (n <= 0) return;
    uint8_t cells[kGridCells];
    int cellCount = 0;
    for (uint8_t column : columns) {
        if (column >= kReelCount) continue;
        for (int row = 0; row < 4; ++row) cells[cellCount++] = static_cast<uint8_t>(column * 4 + row);
    }
    // Each pick leaves the list, so the n cells are distinct; the list bounds n.
    for (int placed = 0; placed < n && cellCount > 0; ++placed) {
        const int pick = randomInt(0, cellCount - 1);
        grid[cells[pick]] = symbol;
        for (int i = pick; i + 1 < cellCount; ++i) cells[i] = cells[i + 1];
        --cellCount;
    }
}

void ZKTools::breakWinArray4_5(uint8_t* grid, const SymbolSet& winners, ByteList candidates)
{
    if (candidates.empty()) return;
    for (int cell = 8; cell < 12; ++cell) {
        if (!winners.test(grid[cell])) continue;
        grid[cell] = candidates[static_cast<size_t>(randomInt(0, static_cast<int>(candidates.size()) - 1))];
    }
}

SLines3x3::SLines3x3(const SlotLevel& level)
{
    for (int index = 0; index < kLines; ++index) {
        const uint8_t* line = level.lineRows(ELineType::Lines25, index);
        bool onGrid = line != nullptr;
        for (int column = 0; column < 3 && onGrid; ++column) {
            const int row = line[column] - 1;
            onGrid = row >= 0 && row < 3;
            cells[count][column] = static_cast<uint8_t>(column * 3 + row);
        }
        if (!onGrid) continue;
        const uint32_t bit = uint32_t{1} << count;
        const uint8_t* kept = cells[count];
        firstPairLines[kept[0]][kept[1] - 3] |= bit;
        secondPairLines[kept[1] - 3][kept[2] - 6] |= bit;
        ++count;
    }
}

float ZKTools::analyseArray3_3(const uint8_t* grid, const SLines3x3& lines, const SlotLevel& level)
{
    // Most grids win on no line: eighteen comparisons without a branch tell, and the lines
    // that do win are priced in index order, as a walk along the lines would add them.
    uint32_t firstEqual = 0;
    uint32_t secondEqual = 0;
    for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < 3; ++b) {
            firstEqual |= lines.firstPairLines[a][b] & (0u - static_cast<uint32_t>(grid[a] == grid[3 + b]));
            secondEqual |= lines.secondPairLines[a][b] & (0u - static_cast<uint32_t>(grid[3 + a] == grid[6 + b]));
        }
    }
    float total = 0.0f;
    for (uint32_t winning = firstEqual & secondEqual; winning != 0; winning &= winning - 1) {
        total += level.reward(grid[lines.cells[std::countr_zero(winning)][0]], 3);
    }
    return total;
}

void ZKTools::amazingModeArray4_5(uint8_t* grid, uint8_t kept)
{
    for (int cell = 0; cell < kGridCells; ++cell) {
        if (grid[cell] == kSymbolKey || grid[cell] == kept) continue;
        const bool slowColumn = cell >= 4 && cell <= 11;
        if (randomInt(1, slowColumn ? 3 : 2) == 1) grid[cell] = static_cast<uint8_t>(randomInt(1, 10));
    }
}
