// The in-memory settings store: a map of typed values. The SQLite store keeps one as its
// read cache, so both answer gets identically.
#pragma once

#include "engine/store/SettingValue.h"
#include "engine/store/SettingsStore.h"

#include <map>

namespace eng {

class MemorySettingsStore : public SettingsStore {
public:
    int getInt(const std::string& key, int fallback) const override;
    float getFloat(const std::string& key, float fallback) const override;
    double getDouble(const std::string& key, double fallback) const override;
    bool getBool(const std::string& key, bool fallback) const override;
    std::string getString(const std::string& key, const std::string& fallback) const override;
    bool has(const std::string& key) const override;

    void setInt(const std::string& key, int value) override { put(key, static_cast<long long>(value)); }
    void setFloat(const std::string& key, float value) override { put(key, static_cast<double>(value)); }
    void setDouble(const std::string& key, double value) override { put(key, value); }
    void setBool(const std::string& key, bool value) override { put(key, value ? 1LL : 0LL); }
    void setString(const std::string& key, const std::string& value) override { put(key, value); }
    void flush() override {}

protected:
    /// Stores one value; backends that persist override and call this for the cache.
    virtual void put(const std::string& key, SettingValue value);
    /// The cached value of `key`, or null.
    const SettingValue* find(const std::string& key) const;

private:
    std::map<std::string, SettingValue, std::less<>> values_;
};

} // namespace eng
