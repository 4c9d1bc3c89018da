// Loading of the level-up and bet tables, their lookups, and map paging.
#include "data/CommonData.h"

#include "base/ExcelReader.h"
#include "data/DataCenter.h"
#include "data/ProfileValues.h"
#include "data/SettingsKeys.h"

#include <algorithm>

namespace {

constexpr int kMaxPlayerLevel = 50;

} // namespace

void CommonData::initData()
{
    loadData();
    // Only this resets the page; calling loadData() alone rereads the tables and leaves the map
    // where it was.
    page = 0;
}

void CommonData::loadData()
{
    ExcelReader levelUpTable(",", "\r\n");
    levelUpTable.openFile("LevelUpConfig.csv");
    for (int row = 0; row < kLevelUpRows; ++row) {
        // Row 0 is the row for player level 2, so a level's row is level - 2, which the lookups
        // below rely on.
        SLevelUpRecord& record = levelUp[row];
        record.level = levelUpTable.getIntData(row, 0);
        record.needExp = levelUpTable.getFloatData(row, 1);
        record.coinsPerLevel = levelUpTable.getFloatData(row, 2);
        record.maxBetNumber = levelUpTable.getIntData(row, 3);
    }

    ExcelReader betTable(",", "\r\n");
    betTable.openFile("MaxBetConfig.csv");
    for (int index = 0; index < kBetSteps; ++index) {
        maxBet[index] = betTable.getFloatData(index, 1);
        maxBetMulti[index] = betTable.getFloatData(index, 2);
    }

    // The stored states up to the first open level; a missing key ends the list too.
    levelStates.clear();
    // Entry i belongs to level i + 1. The open level ends the loop before it is added, and levels
    // after a gap in the keys are not read.
    for (int level = 1;; ++level) {
        const int state = ProfileValues::readInt(SettingsKeys::levelStateKey(level).c_str(), static_cast<int>(ELevelState::Locked),
                                                 static_cast<int>(ELevelState::Open), 0, ProfileValues::EMissing::Expected);
        if (state == 0 || state == static_cast<int>(ELevelState::Open)) break;
        levelStates.push_back(static_cast<ELevelState>(state));
    }
}

const SLevelUpRecord& CommonData::levelUpRow(int row) const
{
    // Clamping keeps every lookup inside the table: level 1 asks for row -1 through
    // getLevelUpNeedExp() and gets row 0.
    return levelUp[std::clamp(row, 0, kLevelUpRows - 1)];
}

float CommonData::getLevelUpNeedExp(int level) const
{
    // Level 2 reads row 0, level 50 reads row 48, and level 51 stays on row 48.
    return levelUpRow(level > kMaxPlayerLevel ? kLevelUpRows - 1 : level - 2).needExp;
}

void CommonData::getLevelUpReward(int level, float& coins, int& maxBetNumber) const
{
    // Level 49 reads row 47; from level 50 on the last row, 48, answers.
    const SLevelUpRecord& record = levelUpRow(level > kMaxPlayerLevel - 1 ? kLevelUpRows - 1 : level == 1 ? 0 : level - 2);
    coins = record.coinsPerLevel;
    maxBetNumber = record.maxBetNumber;
}

double CommonData::getLevelUpCoins(int level) const
{
    float coinsPerLevel = 0.0f;
    int openBets = 0;
    getLevelUpReward(level, coinsPerLevel, openBets);
    // The multiplication is done in double, so a large reward isn't rounded to float precision:
    // level 10 at 500 per level pays 5000.
    return level * static_cast<double>(coinsPerLevel);
}

int CommonData::getMaxBetNumber() const
{
    float coins = 0.0f;
    int maxBetNumber = 0;
    getLevelUpReward(DataCenter::getInst()->getUserInfo()->getLV(), coins, maxBetNumber);
    return maxBetNumber;
}

float CommonData::getMaxBetByIndex(int index) const
{
    // Unlike the level rows, an index outside the ladder isn't clamped to a neighbour but gives 0.
    return index >= 0 && index < kBetSteps ? maxBet[index] : 0.0f;
}

float CommonData::getMaxBetMultiByIndex(int index) const
{
    return index >= 0 && index < kBetSteps ? maxBetMulti[index] : 0.0f;
}

bool CommonData::nextPage()
{
    // From page 2 this moves to page 3 and returns true; a further call stays on 3 and returns
    // false.
    if (page + 1 > kLastPage) {
        page = kLastPage;
        return false;
    }
    ++page;
    return true;
}

bool CommonData::lastPage()
{
    if (page - 1 < 0) {
        page = 0;
        return false;
    }
    --page;
    return true;
}
