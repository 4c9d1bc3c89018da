// The simulator's store: typed reads and writes over an open-addressed table.
#include "SimStore.h"

#include <cstring>

namespace {

constexpr size_t kFirstSlots = 128; // the game's profile holds a few dozen keys

// The key's length and its first and last eight bytes, mixed by two multiplications: the
// profile's keys differ in one of them, and keys that do not still land by probing.
size_t hashOf(const std::string& key)
{
    const size_t size = key.size();
    uint64_t head = 0;
    uint64_t tail = 0;
    std::memcpy(&head, key.data(), size < 8 ? size : 8);
    if (size > 8) std::memcpy(&tail, key.data() + size - 8, 8);
    const uint64_t hash = (head * 0x9E3779B97F4A7C15ULL) ^ (tail * 0xC2B2AE3D27D4EB4FULL) ^ size;
    return static_cast<size_t>(hash ^ (hash >> 32));
}

} // namespace

SimStore::SimStore() : slots_(kFirstSlots, kEmpty) {}

size_t SimStore::slotOf(const std::string& key) const
{
    const size_t mask = slots_.size() - 1;
    for (size_t slot = hashOf(key) & mask;; slot = (slot + 1) & mask) {
        const int32_t entry = slots_[slot];
        if (entry == kEmpty || entries_[static_cast<size_t>(entry)].key == key) return slot;
    }
}

void SimStore::grow()
{
    slots_.assign(slots_.size() * 2, kEmpty);
    for (size_t entry = 0; entry < entries_.size(); ++entry) {
        slots_[slotOf(entries_[entry].key)] = static_cast<int32_t>(entry);
    }
}

const eng::SettingValue* SimStore::value(const std::string& key) const
{
    const int32_t entry = slots_[slotOf(key)];
    return entry == kEmpty ? nullptr : &entries_[static_cast<size_t>(entry)].value;
}

void SimStore::put(const std::string& key, eng::SettingValue stored)
{
    const int32_t entry = slots_[slotOf(key)];
    if (entry != kEmpty) {
        entries_[static_cast<size_t>(entry)].value = std::move(stored);
        return;
    }
    // At most half the slots taken, so a probe meets an empty slot soon.
    if (2 * (entries_.size() + 1) > slots_.size()) grow();
    slots_[slotOf(key)] = static_cast<int32_t>(entries_.size());
    entries_.push_back({key, std::move(stored)});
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
