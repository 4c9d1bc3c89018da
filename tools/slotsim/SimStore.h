// The simulated player's profile store: the in-memory store, records and all, with its
// values in a hash table instead of an ordered map. Every spin writes the profile through
// (coins, experience, capitals) and reads back and rewrites the coin meters, so the store
// sits on the path of every spin; every value the game writes reads back as from any store.
#pragma once

#include "engine/store/MemorySettingsStore.h"

#include <string>
#include <unordered_map>

class SimStore : public eng::MemorySettingsStore {
public:
    int getInt(const std::string& key, int fallback) const override;
    float getFloat(const std::string& key, float fallback) const override;
    double getDouble(const std::string& key, double fallback) const override;
    bool getBool(const std::string& key, bool fallback) const override;
    std::string getString(const std::string& key, const std::string& fallback) const override;
    bool has(const std::string& key) const override;

protected:
    void put(const std::string& key, eng::SettingValue value) override;

private:
    const eng::SettingValue* value(const std::string& key) const;

    std::unordered_map<std::string, eng::SettingValue> values;
};
