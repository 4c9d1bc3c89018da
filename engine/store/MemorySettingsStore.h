// The in-memory settings store: a map of typed values. The SQLite store keeps one as its
// read cache, so both answer gets identically.
#pragma once

#include "engine/store/SettingValue.h"
#include "engine/store/SettingsStore.h"

#include <algorithm>
#include <map>
#include <vector>

namespace eng {

class MemorySettingsStore : public SettingsStore {
public:
    // The gets and sets by a SettingKey go by the key's text.
    using SettingsStore::getDouble;
    using SettingsStore::getFloat;
    using SettingsStore::getInt;
    using SettingsStore::setDouble;
    using SettingsStore::setFloat;
    using SettingsStore::setInt;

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

    long long appendRecord(const std::string& kind, const std::string& body) override;
    bool updateRecord(long long id, const std::string& body, bool settled) override;
    std::vector<StoredRecord> openRecords() const override;
    std::vector<StoredRecord> latestRecords(const std::string& kind, int limit) const override;
    void trimRecords(const std::string& kind, int keep) override;

protected:
    /// Stores one value; backends that persist override and call this for the cache.
    virtual void put(const std::string& key, SettingValue value);
    /// The cached value of `key`, or null.
    const SettingValue* find(const std::string& key) const;
    /// Caches one record as it is stored (loading, or after a backend wrote it).
    void putRecord(StoredRecord record);
    /// Ids up to `id` are taken (by records the backend holds but could not read, or
    /// deleted ones): no record appended later gets one of them.
    void reserveRecordIds(long long id) { lastRecordId_ = std::max(lastRecordId_, id); }
    /// The cached record `id`, or null.
    const StoredRecord* findRecord(long long id) const;
    /// Ids of the settled records of `kind` older than its newest `keep` records.
    std::vector<long long> recordsBeyond(const std::string& kind, int keep) const;
    void eraseRecord(long long id) { records_.erase(id); }
    /// Every key that holds a value, and every record's id.
    std::vector<std::string> cachedKeys() const;
    std::vector<long long> cachedRecordIds() const;

private:
    std::map<std::string, SettingValue, std::less<>> values_;
    std::map<long long, StoredRecord> records_;
    long long lastRecordId_ = 0; ///< the largest id ever handed out or loaded
};

} // namespace eng
