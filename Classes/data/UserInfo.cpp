// Profile changes: each one is saved and flushed at once and announced to the views.
#include "UserInfo.h"

#include "DataCenter.h"
#include "EventsManager.h"
#include "SettingsKeys.h"
#include "ZKSceneTools.h"

#include "engine/store/SettingsStore.h"

#include <cmath>

namespace {

void post(const char* eventName)
{
    CEventsManager::getInst()->dispatchEvent(eventName);
}

void feedStatistics(float delta, ECoinSource source)
{
    StatisticsData* statistics = DataCenter::getInst()->getStatisticsData();
    switch (source) {
    case ECoinSource::Capital:
    case ECoinSource::Reward: statistics->addOriginCapital(delta); break;
    case ECoinSource::Winnings:
    case ECoinSource::GameWin: statistics->addCapital(delta); break;
    case ECoinSource::Stake:
    case ECoinSource::Gift: break;
    }
}

} // namespace

void UserInfo::initData()
{
    coins = ZKSceneTools::loadFloat(SettingsKeys::kCoin);
    curExp = ZKSceneTools::loadFloat(SettingsKeys::kExp);
    lv = ZKSceneTools::loadInt(SettingsKeys::kLevel);
    gems = ZKSceneTools::loadFloat(SettingsKeys::kGem);
    rateState = ZKSceneTools::loadInt(SettingsKeys::kRateState);
    currentBetIndex = ZKSceneTools::loadInt(SettingsKeys::kCurBetIndex);
    needShowAds = ZKSceneTools::loadInt(SettingsKeys::kAds);
}

void UserInfo::setCurrentBetIndex(int index)
{
    currentBetIndex = index;
    ZKSceneTools::saveInt(SettingsKeys::kCurBetIndex, index);
}

void UserInfo::setNeedShowAds(int value)
{
    needShowAds = value;
    ZKSceneTools::saveInt(SettingsKeys::kAds, value);
}

void UserInfo::setRateState(int state)
{
    rateState = state;
    ZKSceneTools::saveInt(SettingsKeys::kRateState, state);
}

ECoinMeter UserInfo::defaultMeterOf(ECoinSource source)
{
    switch (source) {
    case ECoinSource::Stake: return ECoinMeter::Staked;
    case ECoinSource::Winnings:
    case ECoinSource::GameWin: return ECoinMeter::Won;
    case ECoinSource::Reward: return ECoinMeter::LevelRewards;
    case ECoinSource::Gift: return ECoinMeter::Gifts;
    case ECoinSource::Capital: return ECoinMeter::Promotions;
    }
    return ECoinMeter::Won;
}

bool UserInfo::addCoins(float delta, ECoinSource source)
{
    return addCoins(delta, source, defaultMeterOf(source));
}

bool UserInfo::addCoins(float delta, ECoinSource source, ECoinMeter meter)
{
    bool accepted = coins + delta >= 0.0f;
    {
        eng::SettingsStore::Transaction together;
        // The statistics see every change, even one refused below: a refused win still counts.
        feedStatistics(delta, source);
        if (accepted) {
            coins += delta;
            CoinMeters::record(meter, delta);
        } else {
            DataCenter::getInst()->getStatisticsData()->onInsolvent();
        }
        ZKSceneTools::saveFloat(SettingsKeys::kCoin, coins);
    }
    post("coin_changed");
    return accepted;
}

bool UserInfo::addGems(float delta)
{
    if (gems + delta < 0.0f) return false;
    gems += delta;
    ZKSceneTools::saveFloat(SettingsKeys::kGem, gems);
    post("gems_changed");
    return true;
}

bool UserInfo::addExp(float amount)
{
    if (!std::isfinite(amount)) return false;
    const CommonData* common = DataCenter::getInst()->getCommonData();
    bool levelGained = false;
    while (amount > 0.0f) {
        float levelNeed = common->getLevelUpNeedExp(lv + 1);
        // A table without a positive need (missing or broken) would level up forever.
        if (levelNeed <= 0.0f) {
            curExp += amount;
            break;
        }
        float need = levelNeed - curExp;
        if (need > amount) {
            curExp += amount;
            break;
        }
        ++lv;
        amount -= need;
        curExp = 0.0f;
        levelGained = true;
        ZKSceneTools::saveInt(SettingsKeys::kLevel, lv);
        post("lv++");
    }
    ZKSceneTools::saveFloat(SettingsKeys::kExp, curExp);
    return levelGained;
}
