// Profile values in the settings store, written through and flushed one by one (a flush
// costs nothing unless an earlier write failed: the store commits every set).
#include "base/ZKSceneTools.h"

#include "engine/store/SettingsStore.h"

void ZKSceneTools::saveInt(const eng::SettingKey& key, int value)
{
    eng::SettingsStore& store = eng::SettingsStore::current();
    store.setInt(key, value);
    store.flush();
}

void ZKSceneTools::saveFloat(const eng::SettingKey& key, float value)
{
    eng::SettingsStore& store = eng::SettingsStore::current();
    store.setFloat(key, value);
    store.flush();
}

void ZKSceneTools::saveDouble(const eng::SettingKey& key, double value)
{
    eng::SettingsStore& store = eng::SettingsStore::current();
    store.setDouble(key, value);
    store.flush();
}

int ZKSceneTools::loadInt(const eng::SettingKey& key)
{
    return eng::SettingsStore::current().getInt(key);
}

float ZKSceneTools::loadFloat(const eng::SettingKey& key)
{
    return eng::SettingsStore::current().getFloat(key);
}

double ZKSceneTools::loadDouble(const eng::SettingKey& key)
{
    return eng::SettingsStore::current().getDouble(key);
}
