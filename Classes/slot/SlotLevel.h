// SlotLevel: the level being played as the slot logic reads it. The reel model, the payout
// rule and the grid helpers see the level only through this interface: its grid, its pay
// lines and pay table, its special symbols, the bet and what tilts the draws (the bet's
// reference win multiple and the player's won multiple). The data layer implements it over
// its tables and the player's statistics (DataSlotLevel), so the slot logic depends on
// nothing above it and reads every value live, as it stands when asked.
#pragma once

#include "slot/SlotTypes.h"

#include <cstdint>

class SlotLevel {
public:
    /// The five levels and the features that set them apart.
    static constexpr int kFirstLevel = 1;
    static constexpr int kLastLevel = 5;
    static constexpr int kAmazingLevel = 1;  ///< amazing mode
    static constexpr int kSwordLevel = 2;    ///< sword pieces and the wheel
    static constexpr int kTreasureLevel = 3; ///< treasure hunt
    static constexpr int kFightLevel = 4;    ///< the fight against the Titan
    static constexpr int kWildLevel = 5;     ///< the growing wild column and falling reels

    virtual ~SlotLevel() = default;

    /// The level's number, 1 to 5 (0 before one is loaded).
    virtual int levelNumber() const = 0;
    /// Symbol rows per reel and reels of the level's grid.
    virtual int rows() const = 0;
    virtual int columns() const = 0;
    /// The pay-line set and the lines of it the level plays.
    virtual ELineType lineType() const = 0;
    virtual int lineCount() const = 0;
    /// The five 1-based rows line `index` of set `type` crosses; null for an unknown set.
    virtual const uint8_t* lineRows(ELineType type, int index) const = 0;
    /// Multiplier of the bet per line for `count` (2 to 5) symbols of `kind` (1 to 12).
    virtual float reward(uint8_t kind, int count) const = 0;
    virtual uint8_t wildSymbol() const = 0;
    virtual uint8_t scatterSymbol() const = 0;

    /// The bet of a spin at the chosen bet step, and that step.
    virtual float bet() const = 0;
    virtual int betIndex() const = 0;
    /// The reference win multiple of bet step `betIndex`.
    virtual float maxWinMulti(int betIndex) const = 0;
    /// The player's won-to-given capital multiple (0 / 0 right after the statistics reset).
    virtual float wonMulti() const = 0;

protected:
    SlotLevel() = default;
    SlotLevel(const SlotLevel&) = default;
    SlotLevel& operator=(const SlotLevel&) = default;
};
