// DataSlotLevel: the slot logic's view of the level (SlotLevel) over the data layer: the
// current LevelData, the pay lines, the bet ladder's reference multiples and the player's
// capital statistics. Every answer is read when asked, so the reel model sees a bet change
// or a settled spin at once.
//
// Ownership: a member of DataCenter beside the tables it reads, which outlive it.
#pragma once

#include "slot/SlotLevel.h"

class CommonData;
class LevelData;
class LineData;
class StatisticsData;

class DataSlotLevel final : public SlotLevel {
public:
    DataSlotLevel(const LevelData& level, const LineData& lines, const CommonData& common,
                  const StatisticsData& statistics);

    int levelNumber() const override;
    int rows() const override;
    int columns() const override;
    ELineType lineType() const override;
    int lineCount() const override;
    const uint8_t* lineRows(ELineType type, int index) const override;
    float reward(uint8_t kind, int count) const override;
    uint8_t wildSymbol() const override;
    uint8_t scatterSymbol() const override;
    float bet() const override;
    int betIndex() const override;
    float maxWinMulti(int betIndex) const override;
    float wonMulti() const override;

private:
    const LevelData& level;
    const LineData& lines;
    const CommonData& common;
    const StatisticsData& statistics;
};
