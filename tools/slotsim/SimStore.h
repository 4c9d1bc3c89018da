// The simulated player's profile store: the in-memory store, records and all, with its
// values in an open-addressed table of its own. Every spin writes the profile through
// (coins, experience, capitals) and reads back and rewrites the coin meters, so the store
// sits on the path of every spin: a key is found by a short multiplicative hash of its
// bytes and one comparison, and a value of the kind already stored is overwritten in place.
// Every value the game writes reads back as from any store.
#pragma once

#include "engine/store/MemorySettingsStore.h"

#include <cstdint>
#include <string>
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

    const eng::SettingValue* value(const std::string& key) const;
    /// The slot that holds `key` (of hash `hash`), or the empty slot where it would go.
    size_t slotOf(const std::string& key, uint32_t hash) const;
    /// Twice the slots, every entry placed again.
    void grow();

    std::vector<SEntry> entries_;  ///< in the order the keys were first written
    std::vector<SSlot> slots_;     ///< a power of two long, at most half of them taken
};
