// Capital statistics, saved after every change.
#include "data/StatisticsData.h"

#include "base/ZKSceneTools.h"
#include "data/SettingsKeys.h"

void StatisticsData::initData()
{
    loadData();
}

void StatisticsData::loadData()
{
    originCapital = ZKSceneTools::loadFloat(SettingsKeys::kOriginCapital);
    winCaptital = ZKSceneTools::loadFloat(SettingsKeys::kWinCaptital);
}

void StatisticsData::addOriginCapital(float amount)
{
    originCapital += amount;
    ZKSceneTools::saveFloat(SettingsKeys::kOriginCapital, originCapital);
}

void StatisticsData::addCapital(float amount)
{
    winCaptital += amount;
    ZKSceneTools::saveFloat(SettingsKeys::kWinCaptital, winCaptital);
}

void StatisticsData::onInsolvent()
{
    originCapital = 0.0f;
    winCaptital = 0.0f;
    ZKSceneTools::saveFloat(SettingsKeys::kOriginCapital, originCapital);
    ZKSceneTools::saveFloat(SettingsKeys::kWinCaptital, winCaptital);
}

float StatisticsData::getWinMulti() const
{
    return winCaptital / originCapital;
}
