// Capital statistics, saved after every change.
#include "data/StatisticsData.h"

#include "base/ZKSceneTools.h"
#include "data/ProfileValues.h"
#include "data/SettingsKeys.h"

// Keeps two running sums in memory and in the settings store: loading clamps them to their limits,
// each add or reset writes the changed values straight back, and getWinMulti divides one by the
// other. Load before adding, since an add saves the total in memory over the stored one.
void StatisticsData::initData()
{
    loadData();
}

void StatisticsData::loadData()
{
    originCapital = ProfileValues::readNumber(SettingsKeys::kOriginCapital, 0.0, kMostCapital, 0.0);
    winCaptital = ProfileValues::readNumber(SettingsKeys::kWinCaptital, -kMostCapital, kMostCapital, 0.0);
}

void StatisticsData::addOriginCapital(double amount)
{
    originCapital += amount;
    ZKSceneTools::saveDouble(SettingsKeys::kOriginCapital, originCapital);
}

void StatisticsData::addCapital(double amount)
{
    winCaptital += amount;
    ZKSceneTools::saveDouble(SettingsKeys::kWinCaptital, winCaptital);
}

void StatisticsData::onInsolvent()
{
    originCapital = 0.0;
    winCaptital = 0.0;
    ZKSceneTools::saveDouble(SettingsKeys::kOriginCapital, originCapital);
    ZKSceneTools::saveDouble(SettingsKeys::kWinCaptital, winCaptital);
}

float StatisticsData::getWinMulti() const
{
    return static_cast<float>(winCaptital / originCapital);
}
