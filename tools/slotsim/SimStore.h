// The simulated player's profile store: the in-memory store, records and all, with its
// values in an open-addressed table of its own. Every spin writes the profile through
// (coins, experience, capitals) and reads back and rewrites the coin meters, so the store
// sits on the path of every spin: those calls come by a SettingKey, whose hash is ready,
// so a value is found by one probe and one comparison of the text, and a number is
// overwritten in place. Calls by a key's text hash it first. Every value the game writes
// reads back as from any store.
#pragma once

#include "engine/store/MemorySettingsStore.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class SimStore : public eng::MemorySettingsStore {
public:
    SimStore();

    int getInt(const std::string& key, int fallback) const override;
    float getFloat(const std::string& key, float fallback) const override;
    double getDouble(const std::string& key, double fallback) const override;
    bool getBool(const std::string& key, bool fallback) const override;
    std::string getString(const std::string& key, const std::string& fallback) const override;
    bool has(const std::string& key) const override;

    int getInt(const eng::SettingKey& key, int fallback) const override;
    float getFloat(const eng::SettingKey& key, float fallback) const override;
    double getDouble(const eng::SettingKey& key, double fallback) const override;
    void setInt(const eng::SettingKey& key, int value) override;
    void setFloat(const eng::SettingKey& key, float value) override;
    void setDouble(const eng::SettingKey& key, double value) override;
    // The sets by text go through put().
    using eng::MemorySettingsStore::setDouble;
    using eng::MemorySettingsStore::setFloat;
    using eng::MemorySettingsStore::setInt;

protected:
    void put(const std::string& key, eng::SettingValue value) override;

private:
    struct SEntry {
        std::string key;
        eng::SettingValue value;
    };
    /// One slot of the table: the entry's index and its key's hash, so a probe passes other
    /// keys without reading them.
    struct SSlot {
        int32_t entry = kEmpty;
        uint32_t hash = 0;
    };
    static constexpr int32_t kEmpty = -1;

    const eng::SettingValue* value(std::string_view key, uint32_t hash) const;
    /// Stores `stored` under `key`: a number over a number of its kind in place.
    void store(std::string_view key, uint32_t hash, eng::SettingValue&& stored);
    /// Stores a number by a ready key, straight over a number of its kind.
    template <class Number>
    void storeNumber(const eng::SettingKey& key, Number number);
    /// The slot that holds `key` (of hash `hash`), or the empty slot where it would go.
    size_t slotOf(std::string_view key, uint32_t hash) const;
    /// Twice the slots, every entry placed again.
    void grow();

    std::vector<SEntry> entries_;  ///< in the order the keys were first written
    std::vector<SSlot> slots_;     ///< a power of two long, at most half of them taken
};
