// The random draws and grid helpers of the slot logic. Every random decision goes through
// randomInt, one draw of the game's generator (GameRandom: lrand48's sequence, inlined) per
// call, so a run seeded with GameRandom::seed is reproduced exactly. randomKind keeps
// process-wide event counters that fire at randomised intervals; they are created on first
// use and live for the whole process, across levels.
#pragma once

#include "slot/GameRandom.h"
#include "slot/SlotTypes.h"

#include <bitset>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class SlotLevel;

/// One event counter of randomKind.
struct RandomKindData {
    int threshold; ///< the counter value at which the event fires next
    int counter;   ///< calls counted since the last firing, starting at 1
};

/// The 25 pay lines of a 3 × 3 grid (the fight's) as cell triples, read once from a level's
/// Lines25 set, and as masks by the rows they cross: the analysis compares the nine pairs
/// of cells of columns 0 and 1 and the nine of columns 1 and 2, and a line wins where both
/// of its pairs are equal. Lines that leave the grid are not kept.
struct SLines3x3 {
    static constexpr int kLines = 25;
    uint8_t cells[kLines][3] = {};
    int count = 0;
    /// Bit i: line i crosses row a of column 0 and row b of column 1 ([a][b]).
    uint32_t firstPairLines[3][3] = {};
    /// Bit i: line i crosses row a of column 1 and row b of column 2 ([a][b]).
    uint32_t secondPairLines[3][3] = {};

    SLines3x3() = default;
    explicit SLines3x3(const SlotLevel& level);
};

/// A list of grid bytes (symbols or column numbers); vectors and arrays convert to it.
using ByteList = std::span<const uint8_t>;
/// A set of symbols, one bit per byte value: filled and asked without allocating.
using SymbolSet = std::bitset<256>;

/// A fixed range drawn many times (a grid filler's symbol picks): each draw takes one value
/// of the generator and gives exactly what ZKTools::randomInt(lo, hi) would, but the
/// remainder comes from a multiplication by a reciprocal computed once, not a division.
class ZKRandomRange {
public:
    ZKRandomRange(int lo, int hi);
    /// One draw in [lo, hi]; lo for an empty range.
    int draw() const;
    /// The value of the range that the generator's draw `value` stands for.
    int valueOf(long value) const;

private:
    int64_t lo;
    uint64_t span;       ///< hi − lo + 1, up to 2^32; 1 for an empty range
    uint64_t reciprocal; ///< 2^64 / span rounded up (mod 2^64), for the remainder by multiplication
};

class ZKTools {
public:
    /// A uniform integer in [lo, hi]: lo + (draw mod span). Always takes one draw; an empty
    /// range (hi < lo) yields lo. Inline and in 32 bits: the draw is below 2^31 and a span
    /// that does not fit 32 bits (only INT_MIN to INT_MAX) exceeds every draw, so no 64-bit
    /// division is needed, and constant ranges compile to a multiplication.
    static int randomInt(int lo, int hi)
    {
        const auto draw = static_cast<uint32_t>(GameRandom::draw());
        if (hi < lo) return lo;
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
        const uint32_t offset = span > UINT32_MAX ? draw : draw % static_cast<uint32_t>(span);
        return static_cast<int>(static_cast<int64_t>(lo) + offset);
    }
    /// Advances the counter `name` and reports whether its event fires on this call. A new
    /// counter, and every firing, draws the next threshold min + randomInt(1, 2 × (mean − min)).
    static bool randomKind(const char* name, int mean, int min);
    /// The counter of `name`, or null when it was never asked. Lets tools and tests
    /// inspect and steer the counters.
    static RandomKindData* findRandomKind(std::string_view name);
    /// Forgets every counter, as a new process starts without them (hosts that boot the
    /// game more than once in one process, such as the desktop test harness).
    static void resetRandomKinds();

    /// Fills a 4 × 5 grid cell by cell in storage order, each cell from set A or set B in
    /// proportion to weight × set size.
    static void genArray4_5(uint8_t* grid, ByteList setA, int weightA, ByteList setB, int weightB);
    /// As genArray4_5 over a 3 × 5 grid.
    static void genArray3_5(uint8_t* grid, ByteList setA, int weightA, ByteList setB, int weightB);
    /// As genArray4_5 over a 3 × 3 grid; then, one time in three, copies a symbol of column 0
    /// into one cell each of columns 1 and 2.
    static void genArray3_3(uint8_t* grid, ByteList setA, int weightA, ByteList setB, int weightB);
    /// Writes `symbol` into `n` distinct random cells of the listed columns of a four-row grid.
    static void addPicToArray4_5(uint8_t* grid, ByteList columns, uint8_t symbol, int n);
    /// Replaces every cell of column 2 of a four-row grid that holds one of `winners` by a
    /// random candidate; with no candidate the cell keeps its symbol.
    static void breakWinArray4_5(uint8_t* grid, const SymbolSet& winners, ByteList candidates);

    /// Length of the run that starts at the first entry: a wild continues a run of any
    /// leading symbol but the scatter, whose run takes only scatters. 0 for an empty list.
    /// Inline: line evaluation calls it for every line of every analysis.
    static int seriesJudge(ByteList symbols, uint8_t wild, uint8_t scatter)
    {
        if (symbols.empty()) return 0;
        const uint8_t first = symbols[0];
        const int length = static_cast<int>(symbols.size());
        for (int i = 1; i < length; ++i) {
            const uint8_t next = symbols[static_cast<size_t>(i)];
            const bool continues = first == scatter ? next == scatter : (next == first || next == wild);
            if (!continues) return i;
        }
        return length;
    }
    /// The summed reward multipliers of `level` over `lines` of a 3 × 3 grid (no wild, no
    /// scatter: a line pays when its three cells are equal), in line order.
    static float analyseArray3_3(const uint8_t* grid, const SLines3x3& lines, const SlotLevel& level);
    /// One amazing-mode step over a four-row grid: symbol 1 and `kept` stay, every other
    /// cell is redrawn with chance 1 in 3 (columns 1 and 2) or 1 in 2 (the others).
    static void amazingModeArray4_5(uint8_t* grid, uint8_t kept);
};

inline int ZKRandomRange::draw() const
{
    return valueOf(GameRandom::draw());
}

inline int ZKRandomRange::valueOf(long draw) const
{
    const auto value = static_cast<uint32_t>(draw);
    // value mod span = high 64 bits of (reciprocal × value mod 2^64) × span, exact for every
    // 32-bit value and span up to 2^32; the product is taken in 32-bit halves. A span of 1
    // (reciprocal 0) gives 0, the whole 32-bit span the value itself.
    const uint64_t fraction = reciprocal * value;
    const uint64_t low = (fraction & 0xFFFFFFFFu) * span;
    const uint64_t high = (fraction >> 32) * span;
    return static_cast<int>(lo + static_cast<int64_t>((high + (low >> 32)) >> 32));
}
