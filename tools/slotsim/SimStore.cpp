// The simulator's store: reads pass through, and during play they are noted as faults.
#include "SimStore.h"

void SimStore::noteRead(const std::string& key) const
{
    if (playing && readDuringPlay.empty()) readDuringPlay = key;
}

int SimStore::getInt(const std::string& key, int fallback) const
{
    noteRead(key);
    return MemorySettingsStore::getInt(key, fallback);
}

float SimStore::getFloat(const std::string& key, float fallback) const
{
    noteRead(key);
    return MemorySettingsStore::getFloat(key, fallback);
}

double SimStore::getDouble(const std::string& key, double fallback) const
{
    noteRead(key);
    return MemorySettingsStore::getDouble(key, fallback);
}

bool SimStore::getBool(const std::string& key, bool fallback) const
{
    noteRead(key);
    return MemorySettingsStore::getBool(key, fallback);
}

std::string SimStore::getString(const std::string& key, const std::string& fallback) const
{
    noteRead(key);
    return MemorySettingsStore::getString(key, fallback);
}

bool SimStore::has(const std::string& key) const
{
    noteRead(key);
    return MemorySettingsStore::has(key);
}

// The two setters of every spin return before a value is even built.
void SimStore::setInt(const std::string& key, int value)
{
    if (!playing) MemorySettingsStore::setInt(key, value);
}

void SimStore::setFloat(const std::string& key, float value)
{
    if (!playing) MemorySettingsStore::setFloat(key, value);
}

void SimStore::put(const std::string& key, eng::SettingValue value)
{
    if (!playing) MemorySettingsStore::put(key, std::move(value));
}
