// The simulator's store: the typed reads of the in-memory store over a hash table.
#include "SimStore.h"

const eng::SettingValue* SimStore::value(const std::string& key) const
{
    const auto found = values.find(key);
    return found == values.end() ? nullptr : &found->second;
}

int SimStore::getInt(const std::string& key, int fallback) const
{
    const eng::SettingValue* stored = value(key);
    return stored ? eng::settingAsInt(*stored) : fallback;
}

float SimStore::getFloat(const std::string& key, float fallback) const
{
    const eng::SettingValue* stored = value(key);
    return stored ? eng::settingAsFloat(*stored) : fallback;
}

double SimStore::getDouble(const std::string& key, double fallback) const
{
    const eng::SettingValue* stored = value(key);
    return stored ? eng::settingAsReal(*stored) : fallback;
}

bool SimStore::getBool(const std::string& key, bool fallback) const
{
    const eng::SettingValue* stored = value(key);
    return stored ? eng::settingAsInteger(*stored) != 0 : fallback;
}

std::string SimStore::getString(const std::string& key, const std::string& fallback) const
{
    const eng::SettingValue* stored = value(key);
    return stored ? eng::settingAsText(*stored) : fallback;
}

bool SimStore::has(const std::string& key) const
{
    return value(key) != nullptr;
}

void SimStore::put(const std::string& key, eng::SettingValue stored)
{
    values[key] = std::move(stored);
}
