// The simulator's store: typed reads and writes over an open-addressed table.
#include "SimStore.h"

#include <cstring>

namespace {

constexpr size_t kFirstSlots = 128; // the game's profile holds a few dozen keys

// A key of eight bytes or more by its length and its first and last eight bytes (two
// fixed-size loads), a shorter one by its length and its first, middle and last byte; mixed
// by one multiplication whose high half is the hash (the low bits of a product depend on
// the low bits alone). The profile's keys differ in what is read; keys that do not still
// land, by probing.
uint32_t hashOf(const std::string& key)
{
    const size_t size = key.size();
    const char* bytes = key.data();
    uint64_t mixed = size;
    if (size >= 8) {
        uint64_t head = 0;
        uint64_t tail = 0;
        std::memcpy(&head, bytes, 8);
        std::memcpy(&tail, bytes + size - 8, 8);
        mixed ^= head ^ ((tail << 29) | (tail >> 35));
    } else if (size > 0) {
        const auto byte = [bytes](size_t at) { return static_cast<uint64_t>(static_cast<unsigned char>(bytes[at])); };
        mixed |= byte(0) << 8 | byte(size / 2) << 16 | byte(size - 1) << 24;
    }
    return static_cast<uint32_t>((mixed * 0x9E3779B97F4A7C15ULL) >> 32);
}

// A number over a number of the same kind is copied as it is; anything else goes through
// the variant's assignment.
void overwrite(eng::SettingValue& held, eng::SettingValue&& stored)
{
    if (held.index() == stored.index()) {
        if (double* real = std::get_if<double>(&held)) {
            *real = *std::get_if<double>(&stored);
            return;
        }
        if (long long* integer = std::get_if<long long>(&held)) {
            *integer = *std::get_if<long long>(&stored);
            return;
        }
    }
    held = std::move(stored);
}

} // namespace

SimStore::SimStore() : slots_(kFirstSlots) {}

size_t SimStore::slotOf(const std::string& key, uint32_t hash) const
{
    const size_t mask = slots_.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const SSlot& probed = slots_[slot];
        if (probed.entry == kEmpty) return slot;
        if (probed.hash == hash && entries_[static_cast<size_t>(probed.entry)].key == key) return slot;
    }
}

void SimStore::grow()
{
    std::vector<SSlot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const SSlot& taken : old) {
        if (taken.entry != kEmpty) slots_[slotOf(entries_[static_cast<size_t>(taken.entry)].key, taken.hash)] = taken;
    }
}

const eng::SettingValue* SimStore::value(const std::string& key) const
{
    const int32_t entry = slots_[slotOf(key, hashOf(key))].entry;
    return entry == kEmpty ? nullptr : &entries_[static_cast<size_t>(entry)].value;
}

void SimStore::put(const std::string& key, eng::SettingValue stored)
{
    const uint32_t hash = hashOf(key);
    const int32_t entry = slots_[slotOf(key, hash)].entry;
    if (entry != kEmpty) {
        overwrite(entries_[static_cast<size_t>(entry)].value, std::move(stored));
        return;
    }
    // At most half the slots taken, so a probe meets an empty slot soon.
    if (2 * (entries_.size() + 1) > slots_.size()) grow();
    slots_[slotOf(key, hash)] = {static_cast<int32_t>(entries_.size()), hash};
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
