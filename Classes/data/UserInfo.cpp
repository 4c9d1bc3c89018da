// Profile changes: each one is saved at once, the values that change together in one
// transaction, and announced to the views.
#include "data/UserInfo.h"

#include "base/EventsManager.h"
#include "base/ZKSceneTools.h"
#include "data/DataCenter.h"
#include "data/ProfileValues.h"
#include "data/SettingsKeys.h"

#include "engine/base/Log.h"
#include "engine/store/SettingsStore.h"

#include <algorithm>
#include <cmath>

namespace {

void post(const char* eventName)
{
    CEventsManager::getInst()->dispatchEvent(eventName);
}

// Wins and rewards go to different totals, while Stake and Gift leave the statistics untouched.
// The switch has no default, so a new source without a case falls through and feeds nothing.
void feedStatistics(double delta, ECoinSource source)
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

// Changes that are not numbers are refused before they touch anything.
bool acceptableChange(const char* what, double delta)
{
    if (std::isfinite(delta)) return true;
    eng::logMessage(eng::LogLevel::Error, "profile: a change of %g to the %s is refused", delta, what);
    return false;
}

} // namespace

// The limit itself still fits: 1,999,999,000 plus 1,000 passes, plus 1,001 does not.
bool UserInfo::fitsUnderLimit(double balance, double amount)
{
    return balance + amount <= kBalanceLimit;
}

// Assigns the members directly rather than through the setters, so loading posts no event from
// here.
void UserInfo::initData()
{
    coins = ProfileValues::readNumber(SettingsKeys::kCoin, 0.0, kBalanceLimit, 0.0);
    curExp = ProfileValues::readNumber(SettingsKeys::kExp, 0.0, kMostExperience, 0.0);
    lv = ProfileValues::readInt(SettingsKeys::kLevel, 1, kHighestLevel, 1);
    gems = ProfileValues::readNumber(SettingsKeys::kGem, 0.0, kBalanceLimit, 0.0);
    rateState = ProfileValues::readInt(SettingsKeys::kRateState, ERateState::NotAsked, ERateState::Finished,
                                       ERateState::NotAsked);
    currentBetIndex = ProfileValues::readInt(SettingsKeys::kCurBetIndex, 0, CommonData::kBetSteps - 1, 0,
                                             ProfileValues::EMissing::Expected);
    // kAdsOff is -1, so it is the lower bound here and 0 is both the upper bound and the fallback.
    needShowAds = ProfileValues::readInt(SettingsKeys::kAds, kAdsOff, 0, 0);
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
    // Reached only by a value that matches no enumerator.
    return ECoinMeter::Won;
}

bool UserInfo::addCoins(double delta, ECoinSource source)
{
    return addCoins(delta, source, defaultMeterOf(source));
}

bool UserInfo::addCoins(double delta, ECoinSource source, ECoinMeter meter)
{
    if (!acceptableChange("coins", delta)) return false;
    // Landing exactly on zero is accepted: with 100 coins, -100 passes and -150 is refused.
    const bool accepted = coins + delta >= 0.0;
    {
        // The inner block ends this transaction before coin_changed is posted, so listeners run
        // after it has closed.
        eng::SettingsStore::Transaction together;
        // The statistics see every change, even one refused below: a refused win still counts.
        feedStatistics(delta, source);
        if (accepted) {
            // What the limit keeps back is booked, so the books still close.
            const double capped = std::max(0.0, coins + delta - kBalanceLimit);
            if (capped > 0.0) {
                eng::logMessage(eng::LogLevel::Warning, "profile: %.2f coins over the balance limit are capped", capped);
                // With 1,999,999,900 coins and a credit of 300, 200 is capped: this meter takes
                // -200, the source's meter the full 300, and the balance rises by their sum, 100.
                CoinMeters::record(ECoinMeter::Capped, -capped);
            }
            coins += delta - capped;
            CoinMeters::record(meter, delta);
        } else {
            DataCenter::getInst()->getStatisticsData()->onInsolvent();
        }
        // Runs on refusal too, writing back the unchanged balance.
        ZKSceneTools::saveDouble(SettingsKeys::kCoin, coins);
    }
    post("coin_changed");
    return accepted;
}

bool UserInfo::addGems(double delta)
{
    // A refusal returns before the save and the event. Unlike coins, gems cut off by the limit are
    // not metered.
    if (!acceptableChange("gems", delta) || gems + delta < 0.0) return false;
    gems = std::min(gems + delta, kBalanceLimit);
    ZKSceneTools::saveDouble(SettingsKeys::kGem, gems);
    post("gems_changed");
    return true;
}

// Spends the amount level by level. With 80 experience, a need of 100 and an amount of 50, the
// first 20 buy the level and the other 30 count towards the next. A zero or negative amount skips
// the loop and gains nothing.
bool UserInfo::addExp(double amount)
{
    if (!acceptableChange("experience", amount)) return false;
    const CommonData* common = DataCenter::getInst()->getCommonData();
    // The levels and the experience left over land together or not at all.
    eng::SettingsStore::Transaction group;
    bool levelGained = false;
    while (amount > 0.0) {
        const double levelNeed = common->getLevelUpNeedExp(lv + 1);
        // A table without a positive need (missing or broken) would level up forever, and
        // the highest level is the last.
        if (levelNeed <= 0.0 || lv >= kHighestLevel) {
            curExp = std::min(curExp + amount, kMostExperience);
            break;
        }
        // If the stored experience already exceeds the need, this is negative and the subtraction
        // below hands the surplus on to the next level.
        const double need = levelNeed - curExp;
        // Strictly greater, so an amount that exactly meets the need still gains the level.
        if (need > amount) {
            curExp += amount;
            break;
        }
        ++lv;
        amount -= need;
        curExp = 0.0;
        levelGained = true;
        ZKSceneTools::saveInt(SettingsKeys::kLevel, lv);
        // Posted inside the loop and the open transaction: a listener sees the new level with
        // experience at 0, before the remainder is added.
        post("lv++");
    }
    ZKSceneTools::saveDouble(SettingsKeys::kExp, curExp);
    return levelGained;
}
