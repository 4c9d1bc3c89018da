// The slot logic's reads of the level, answered from DataCenter's parts.
#include "data/DataSlotLevel.h"

#include "data/CommonData.h"
#include "data/LevelData.h"
#include "data/LineData.h"
#include "data/StatisticsData.h"

// Only binds the references and calls nothing on them. DataCenter declares the four parts ahead of
// its slotLevel member, and members are built in declaration order and destroyed in reverse, so
// keep that order when moving fields there.
DataSlotLevel::DataSlotLevel(const LevelData& level, const LineData& lines, const CommonData& common,
                             const StatisticsData& statistics)
    : level(level), lines(lines), common(common), statistics(statistics)
{
}

int DataSlotLevel::levelNumber() const { return level.getCurLevel(); }
int DataSlotLevel::rows() const { return level.getRowNumber(); }
int DataSlotLevel::columns() const { return level.getColNumber(); }
ELineType DataSlotLevel::lineType() const { return level.getLineType(); }
int DataSlotLevel::lineCount() const { return level.getLineNumber(); }
const uint8_t* DataSlotLevel::lineRows(ELineType type, int index) const { return lines.getLineData(type, index); }
float DataSlotLevel::reward(uint8_t kind, int count) const { return level.getReward(kind, count); }
uint8_t DataSlotLevel::wildSymbol() const { return level.getSlotWildIndex(); }
uint8_t DataSlotLevel::scatterSymbol() const { return level.getSlotScatterIndex(); }
float DataSlotLevel::bet() const { return level.getBet(); }
int DataSlotLevel::betIndex() const { return level.getBetIndex(); }
// The parameter hides the betIndex() method here: the answer is for the step the caller names,
// which need not be the bet now chosen.
float DataSlotLevel::maxWinMulti(int betIndex) const { return common.getMaxBetMultiByIndex(betIndex); }
// Comes from the player's statistics, not from the level, so it can change while level and bet
// stay the same.
float DataSlotLevel::wonMulti() const { return statistics.getWinMulti(); }
