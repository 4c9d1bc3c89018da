// In-memory settings and the value conversions shared by every backend.
#include "engine/store/MemorySettingsStore.h"

#include <cstdlib>

namespace eng {

// Keeps settings as typed values in a map and converts them when they are read, not when they are
// written. Every typed getter goes through find and returns its fallback only when the key is
// absent; a value of another type is converted by the settingAs functions. The setters all funnel
// into put, which a derived store can override.
long long settingAsInteger(const SettingValue& value)
{
    if (auto* i = std::get_if<long long>(&value)) return *i;
    // The cast drops the fraction towards zero, so 2.9 gives 2 and -2.9 gives -2.
    if (auto* d = std::get_if<double>(&value)) return static_cast<long long>(*d);
    // Text without a leading number gives 0, not the caller's fallback.
    return std::atoll(std::get<std::string>(value).c_str());
}

double settingAsReal(const SettingValue& value)
{
    if (auto* i = std::get_if<long long>(&value)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&value)) return *d;
    return std::atof(std::get<std::string>(value).c_str());
}

std::string settingAsText(const SettingValue& value)
{
    if (auto* i = std::get_if<long long>(&value)) return std::to_string(*i);
    // std::to_string writes six decimals, so 0.5 becomes "0.500000".
    if (auto* d = std::get_if<double>(&value)) return std::to_string(*d);
    return std::get<std::string>(value);
}

const SettingValue* MemorySettingsStore::find(const std::string& key) const
{
    auto it = values_.find(key);
    // Points into the map, so a later put on the same key changes what the caller sees.
    return it == values_.end() ? nullptr : &it->second;
}

void MemorySettingsStore::put(const std::string& key, SettingValue value)
{
    // Replaces the old value together with its type.
    values_[key] = std::move(value);
}

int MemorySettingsStore::getInt(const std::string& key, int fallback) const
{
    const SettingValue* value = find(key);
    return value ? static_cast<int>(settingAsInteger(*value)) : fallback;
}

float MemorySettingsStore::getFloat(const std::string& key, float fallback) const
{
    const SettingValue* value = find(key);
    return value ? static_cast<float>(settingAsReal(*value)) : fallback;
}

double MemorySettingsStore::getDouble(const std::string& key, double fallback) const
{
    const SettingValue* value = find(key);
    return value ? settingAsReal(*value) : fallback;
}

bool MemorySettingsStore::getBool(const std::string& key, bool fallback) const
{
    const SettingValue* value = find(key);
    // Goes through the integer form, so a stored 0.5 truncates to 0 and reads as false.
    return value ? settingAsInteger(*value) != 0 : fallback;
}

std::string MemorySettingsStore::getString(const std::string& key, const std::string& fallback) const
{
    const SettingValue* value = find(key);
    return value ? settingAsText(*value) : fallback;
}

bool MemorySettingsStore::has(const std::string& key) const
{
    return find(key) != nullptr;
}

} // namespace eng
