// What a level's tables make of its simulated play, as far as the report is concerned: a
// feature or an event a level can never show has no row in any format (the wheel off
// level 2, five of a kind on the three reels of level 4). Each row of the report's tables
// names its test here.
#pragma once

#include "SimOptions.h"
#include "slot/SlotLevel.h"

struct SSimLevelShape {
    int level = 0;
    int rows = 0;
    int columns = 0;
    int lines = 0;        ///< pay lines played
    bool falling = false; ///< cascades instead of the normal levels' bonus steps
    // What the simulated player chooses to play besides (slotsim's strategy options).
    bool doublesUp = false;      ///< gambles wins in the double-up
    bool buysExtraBalls = false; ///< buys the ball game's ten more balls

    /// The shape of the level loaded in the game's data, played with the strategy of `options`.
    static SSimLevelShape ofLoadedLevel(const SSimOptions& options);
};

/// Whether a level of `shape` can fill a row of the report.
using SimRowTest = bool (*)(const SSimLevelShape& shape);

namespace SimRows {

constexpr bool always(const SSimLevelShape&)
{
    return true;
}
/// Scatter and bonus runs, so the ball game: only a four-row grid deals them.
constexpr bool fourRowRuns(const SSimLevelShape& shape)
{
    return shape.rows == 4;
}
/// Free spins: a four-row grid's scatter runs, a falling level's lamps.
constexpr bool freeSpins(const SSimLevelShape& shape)
{
    return shape.rows == 4 || shape.falling;
}
/// Amazing mode: a normal level before the fight level (levels 4 and 5 have none).
constexpr bool amazingMode(const SSimLevelShape& shape)
{
    return !shape.falling && shape.level < SlotLevel::kFightLevel;
}
/// The sword pieces and the wheel they open.
constexpr bool swordAndWheel(const SSimLevelShape& shape)
{
    return shape.falling && shape.level == SlotLevel::kSwordLevel;
}
/// The map fragments and the dig they open.
constexpr bool treasureHunt(const SSimLevelShape& shape)
{
    return shape.falling && shape.level == SlotLevel::kTreasureLevel;
}
constexpr bool fight(const SSimLevelShape& shape)
{
    return shape.level == SlotLevel::kFightLevel;
}
/// The ten more balls a ball game may sell, when the player buys them.
constexpr bool extraBalls(const SSimLevelShape& shape)
{
    return fourRowRuns(shape) && shape.buysExtraBalls;
}
/// The double-up, when the player gambles.
constexpr bool doubleUp(const SSimLevelShape& shape)
{
    return shape.doublesUp;
}
constexpr bool cascades(const SSimLevelShape& shape)
{
    return shape.falling;
}
constexpr bool fiveReels(const SSimLevelShape& shape)
{
    return shape.columns >= 5;
}

} // namespace SimRows
