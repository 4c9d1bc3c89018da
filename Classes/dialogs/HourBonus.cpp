// The hour bonus's start time, its coins and its collection.
#include "dialogs/HourBonus.h"

#include "base/PlayCounters.h"
#include "base/ZKSceneTools.h"
#include "data/DataCenter.h"
#include "data/SettingsKeys.h"

#include "engine/base/Log.h"
#include "engine/store/SettingsStore.h"

namespace {

void storeStart(std::time_t start)
{
    ZKSceneTools::saveInt(SettingsKeys::kHourBonusTime, static_cast<int>(start));
}

} // namespace

int HourBonus::remainingSeconds(std::time_t now)
{
    const long long start = ZKSceneTools::loadInt(SettingsKeys::kHourBonusTime);
    if (start == 0 || start > static_cast<long long>(now)) {
        storeStart(now);
        return kHourSeconds;
    }
    const long long left = start - static_cast<long long>(now) + kHourSeconds;
    // Long past is simply due; the widget needs no more than "due".
    return left < 0 ? 0 : static_cast<int>(left);
}

double HourBonus::coinsFor(int playerLevel)
{
    return static_cast<double>(playerLevel) * kCoinsPerPlayerLevel + kBaseCoins;
}

double HourBonus::collect(std::time_t now)
{
    if (remainingSeconds(now) > 0) return 0.0;
    UserInfo* user = DataCenter::getInst()->getUserInfo();
    const double coins = coinsFor(user->getLV());
    {
        // The new hour and its coins land together: a kill can neither pay twice nor lose it.
        eng::SettingsStore::Transaction together;
        if (!user->addCoins(coins, ECoinSource::Gift)) return 0.0;
        storeStart(now);
    }
    PlayCounters::getInst()->note(EPlayedFeature::HourBonuses);
    ENG_LOG("hour bonus: %.0f coins", coins);
    return coins;
}
