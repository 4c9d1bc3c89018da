// Start-up order of the game data: defaults before anything reads the store, tables
// before the profile that is checked against them, the profile before the journal that
// pays into it.
#include "data/DataCenter.h"

#include "base/ExcelReader.h"
#include "data/OriginData.h"

void DataCenter::initData()
{
    OriginData::initData();
    slotMachineData.initData();
    lineData.initData();
    commonData.initData();
    ExcelReader featureTable(",", "\r\n");
    featureTable.openFile(kFeatureConfigFile);
    features = readFeatureConfig(featureTable);
    levelData.initData();
    statisticsData.initData();
    userInfo.initData();
    openingCoins = userInfo.getCoins();
    openingMeters = CoinMeters::read();
    recoveryReport = JournalRecovery::settleOpenRecords();
}
