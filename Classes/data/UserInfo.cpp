// Profile changes: each one is saved at once, the values that change together in one
// transaction, and announced to the views.
#include "data/UserInfo.h"

#include "base/EventsManager.h"
#include "base/ZKSceneTools.h"
#include "data/DataCenter.h"
#include "data/SettingsKeys.h"

#include "engine/base/Log.h"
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

// A stored balance as the profile may hold it: never negative, always a number.
float loadBalance(const char* key)
{
    const float stored = ZKSceneTools::loadFloat(key);
    if (std::isfinite(stored) && stored >= 0.0f) return stored;
    eng::logMessage(eng::LogLevel::Error, "profile: the stored \"%s\" (%g) is not a balance; it loads as 0", key,
                    static_cast<double>(stored));
    return 0.0f;
}

// Changes that are not numbers, or that would take a balance past what a float holds, are
// refused before they touch anything.
bool acceptableChange(const char* what, float balance, float delta)
{
    if (std::isfinite(delta) && std::isfinite(balance + delta)) return true;
    eng::logMessage(eng::LogLevel::Error, "profile: a change of %g to the %s is refused", static_cast<double>(delta), what);
    return false;
}

} // namespace

void UserInfo::initData()
{
    coins = loadBalance(SettingsKeys::kCoin);
    curExp = loadBalance(SettingsKeys::kExp);
    lv = ZKSceneTools::loadInt(SettingsKeys::kLevel);
    gems = loadBalance(SettingsKeys::kGem);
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
    if (!acceptableChange("coins", coins, delta)) return false;
    const bool accepted = coins + delta >= 0.0f;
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
    if (!acceptableChange("gems", gems, delta) || gems + delta < 0.0f) return false;
    gems += delta;
    ZKSceneTools::saveFloat(SettingsKeys::kGem, gems);
    post("gems_changed");
    return true;
}

bool UserInfo::addExp(float amount)
{
    if (!acceptableChange("experience", curExp, amount)) return false;
    const CommonData* common = DataCenter::getInst()->getCommonData();
    // The levels and the experience left over land together or not at all.
    eng::SettingsStore::Transaction group;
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
