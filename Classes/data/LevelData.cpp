// The current level's configuration and pay table, and the bet, boost and win of play.
#include "data/LevelData.h"

#include "base/ExcelReader.h"
#include "data/DataCenter.h"
#include "data/ProfileValues.h"
#include "data/SettingsKeys.h"
#include "slot/SlotPayout.h"

#include "engine/store/SettingsStore.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Holds the settings and pay table of the current level, together with the boost, bet and win of
// play. setLevel stores the level number and has both tables read from that level's theme folder
// into the fields, which the getters then serve. The fields are overwritten in place, so a level
// change replaces the earlier level's values. The boost lives in a field and in the profile, while
// the bet index lives in the user info and bet amounts come from the common data.
constexpr int kValueColumn = 1;

// The level file's rows, in order.
enum LevelConfigRow : int {
    // The values are zero-based row numbers passed straight to the table reader, so a name added
    // or moved here shifts the rows after it. kRowSlotType, the last, reads row 13.
    kRowRows = 0,
    kRowCols,
    kRowSpare,
    kRowColStep,
    kRowRowStep,
    kRowTopMargin,
    kRowReelBottom,
    kRowIconSize,
    kRowSpinSpeed,
    kRowFirstSpinTime,
    kRowStartDelay,
    kRowStopInterval,
    kRowLineNumber,
    kRowSlotType,
};

} // namespace

void LevelData::initData()
{
    // A chosen boost lasts until it is cleared or the gems run out, restarts included.
    boost = ProfileValues::readInt(SettingsKeys::kBoost, 1, 5, 1, ProfileValues::EMissing::Expected);
    slotType = kSlotNormal;
}

void LevelData::setBoost(int value)
{
    boost = value;
    // The field above takes the value as given, but the profile gets 1 for a value that
    // isActiveBoost rejects, so the next initData starts without a boost.
    eng::SettingsStore::current().setInt(SettingsKeys::kBoost, SlotPayout::isActiveBoost(value) ? value : 1);
}

void LevelData::setLevel(int level)
{
    curLevel = level;
    loadLevelData(level);
}

void LevelData::loadLevelData(int level)
{
    char path[64];
    std::snprintf(path, sizeof path, "theme/%d/LevelConfig.csv", level);
    loadLevelConfig(path);
    // These three numbers are the same for each level and do not come from the level's files.
    normalNumber = 9;
    wildIndex = 10;
    scatterIndex = 11;
    std::snprintf(path, sizeof path, "theme/%d/RewardConfig.csv", level);
    loadRewardConfig(path);
    // Must stay last: both tables are in the fields by the time the slot machine data is told to
    // prepare itself.
    DataCenter::getInst()->getSlotMachineData()->afterInitData();
}

void LevelData::loadLevelConfig(const char* path)
{
    ExcelReader table(",", "\r\n");
    table.openFile(path);
    auto intAt = [&table](LevelConfigRow row) { return table.getIntData(row, kValueColumn); };
    auto floatAt = [&table](LevelConfigRow row) { return table.getFloatData(row, kValueColumn); };
    rowNumber = intAt(kRowRows);
    colNumber = intAt(kRowCols);
    spareSetting = intAt(kRowSpare);
    colStep = intAt(kRowColStep);
    rowStep = intAt(kRowRowStep);
    topMargin = intAt(kRowTopMargin);
    reelBottom = intAt(kRowReelBottom);
    iconSize = intAt(kRowIconSize);
    spinSpeed = intAt(kRowSpinSpeed);
    firstSpinTime = floatAt(kRowFirstSpinTime);
    startDelay = floatAt(kRowStartDelay);
    stopInterval = floatAt(kRowStopInterval);
    lineNumber = intAt(kRowLineNumber);

    const char* type = table.getStringData(kRowSlotType, kValueColumn);
    if (std::strcmp(type, "normal") == 0) {
        slotType = kSlotNormal;
    } else if (std::strcmp(type, "fall") == 0) {
        slotType = kSlotFall;
    }
}

void LevelData::loadRewardConfig(const char* path)
{
    ExcelReader table(",", "\r\n");
    table.openFile(path);
    // The cap at 12 rows keeps a longer file from writing past the reward array.
    int kinds = std::min(table.getRowCount(), kRewardKinds);
    for (int row = 0; row < kinds; ++row) {
        for (int col = 1; col <= kRewardCounts; ++col) {
            // Column 0 is skipped, and column 1 holds the reward for two symbols. Four symbols of
            // kind 3 are therefore read from row 2, column 3, and land in reward[2][2].
            reward[row][col - 1] = table.getFloatData(row, col);
        }
    }
}

int LevelData::getReelWindowHeight() const
{
    // The distance between rows counts once less than the rows: 4 rows with step 100, margin 20
    // and bottom 60 give 60 + 20 + 300 = 380.
    return reelBottom + topMargin + rowStep * (rowNumber - 1);
}

ELineType LevelData::getLineType() const
{
    switch (lineNumber) {
    case 30: return ELineType::Lines30;
    case 25: return ELineType::Lines25;
    default: return ELineType::Lines50;
    }
}

float LevelData::getReward(unsigned char kind, int count) const
{
    // Guards the subtractions below: kind 0 or a count of 1 would index before the start of the
    // array.
    if (kind < 1 || kind > kRewardKinds || count < 2 || count > kRewardCounts + 1) return 0.0f;
    return reward[kind - 1][count - 2];
}

double LevelData::addLastWin(double amount)
{
    lastWin += amount;
    return lastWin;
}

int LevelData::getBetIndex() const
{
    return DataCenter::getInst()->getUserInfo()->getCurrentBetIndex();
}

void LevelData::setBetIndex(int index)
{
    DataCenter::getInst()->getUserInfo()->setCurrentBetIndex(index);
}

float LevelData::getBetByIndex(int index) const
{
    return DataCenter::getInst()->getCommonData()->getMaxBetByIndex(index);
}

float LevelData::getBet() const
{
    return getBetByIndex(getBetIndex());
}

int LevelData::getMaxBet() const
{
    return DataCenter::getInst()->getCommonData()->getMaxBetNumber();
}

void LevelData::addMaxBet(int delta)
{
    // The sum is brought back into the open steps before it is saved. With 6 steps open, index 4
    // moved by 3 gives 7 and is saved as 5.
    int index = getBetIndex() + delta;
    int open = getMaxBet();
    if (index <= 0) {
        index = 0;
    } else if (index >= open) {
        index = open - 1;
    }
    setBetIndex(index);
}
