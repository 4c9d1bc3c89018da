// First-run install of the profile defaults and the volumes applied at every start.
#include "data/OriginData.h"

#include "data/CommonData.h"
#include "data/ProfileValues.h"
#include "data/SettingsKeys.h"

#include "engine/audio/AudioEngine.h"
#include "engine/store/SettingsStore.h"

void OriginData::initData()
{
    eng::SettingsStore& store = eng::SettingsStore::current();
    if (store.getInt(SettingsKeys::kIsFirstGame) == 0) {
        // The defaults and the mark that they are installed land together.
        eng::SettingsStore::Transaction install(store);
        installOriginData();
        store.setInt(SettingsKeys::kIsFirstGame, 1);
        store.flush();
    }
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.setEffectsVolume(static_cast<float>(ProfileValues::readNumber(SettingsKeys::kEffectVolume, 0.0, 1.0, 1.0)));
    audio.setBackgroundMusicVolume(static_cast<float>(ProfileValues::readNumber(SettingsKeys::kBgmVolume, 0.0, 1.0, 1.0)));
}

void OriginData::installOriginData()
{
    eng::SettingsStore& store = eng::SettingsStore::current();
    eng::SettingsStore::Transaction install(store);
    store.setFloat(SettingsKeys::kCoin, kStartingCoins);
    store.setFloat(SettingsKeys::kGem, kStartingGems);
    store.setFloat(SettingsKeys::kExp, 0.0f);
    store.setFloat(SettingsKeys::kLastBet, 0.0f);
    store.setInt(SettingsKeys::kLevel, 1);
    store.setInt(SettingsKeys::kAds, 0);
    store.setInt(SettingsKeys::kRateState, 0);
    store.setFloat(SettingsKeys::kOriginCapital, kStartingCoins);
    store.setFloat(SettingsKeys::kWinCaptital, 0.0f);
    for (int level = 1; level <= 5; ++level) {
        ELevelState state = level == 1 ? ELevelState::Open : ELevelState::Locked;
        store.setInt(SettingsKeys::levelStateKey(level), static_cast<int>(state));
    }
    store.setFloat(SettingsKeys::kEffectVolume, 1.0f);
    store.setFloat(SettingsKeys::kBgmVolume, 1.0f);
    // Far in the past, so the first hour bonus can be collected at once.
    store.setInt(SettingsKeys::kHourBonusTime, 1);
    store.flush();
}
