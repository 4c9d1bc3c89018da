// The simulator's store: typed reads and writes over an open-addressed table.
#include "SimStore.h"

namespace {

constexpr size_t kFirstSlots = 128; // the game's profile holds a few dozen keys

// Keys are a few bytes long: compared here, not through a call to memcmp on every lookup.
bool sameText(std::string_view held, std::string_view asked)
{
    if (held.size() != asked.size()) return false;
    for (size_t i = 0; i < held.size(); ++i) {
        if (held[i] != asked[i]) return false;
    }
    return true;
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

size_t SimStore::slotOf(std::string_view key, uint32_t hash) const
{
    const size_t mask = slots_.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const SSlot& probed = slots_[slot];
        if (probed.entry == kEmpty) return slot;
        if (probed.hash == hash && sameText(entries_[static_cast<size_t>(probed.entry)].key, key)) return slot;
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

const eng::SettingValue* SimStore::value(std::string_view key, uint32_t hash) const
{
    const int32_t entry = slots_[slotOf(key, hash)].entry;
    return entry == kEmpty ? nullptr : &entries_[static_cast<size_t>(entry)].value;
}

void SimStore::store(std::string_view key, uint32_t hash, eng::SettingValue&& stored)
{
    const int32_t entry = slots_[slotOf(key, hash)].entry;
    if (entry != kEmpty) {
        overwrite(entries_[static_cast<size_t>(entry)].value, std::move(stored));
        return;
    }
    // At most half the slots taken, so a probe meets an empty slot soon.
    if (2 * (entries_.size() + 1) > slots_.size()) grow();
    slots_[slotOf(key, hash)] = {static_cast<int32_t>(entries_.size()), hash};
    entries_.push_back({std::string(key), std::move(stored)});
}

void SimStore::put(const std::string& key, eng::SettingValue stored)
{
    store(key, eng::SettingKey::hashOf(key), std::move(stored));
}

int SimStore::getInt(const std::string& key, int fallback) const
{
    return getInt(eng::SettingKey(key), fallback);
}

float SimStore::getFloat(const std::string& key, float fallback) const
{
    return getFloat(eng::SettingKey(key), fallback);
}

double SimStore::getDouble(const std::string& key, double fallback) const
{
    return getDouble(eng::SettingKey(key), fallback);
}

bool SimStore::getBool(const std::string& key, bool fallback) const
{
    const eng::SettingValue* stored = value(key, eng::SettingKey::hashOf(key));
    return stored ? eng::settingAsInteger(*stored) != 0 : fallback;
}

std::string SimStore::getString(const std::string& key, const std::string& fallback) const
{
    const eng::SettingValue* stored = value(key, eng::SettingKey::hashOf(key));
    return stored ? eng::settingAsText(*stored) : fallback;
}

bool SimStore::has(const std::string& key) const
{
    return value(key, eng::SettingKey::hashOf(key)) != nullptr;
}

int SimStore::getInt(const eng::SettingKey& key, int fallback) const
{
    const eng::SettingValue* stored = value(key.text(), key.hash());
    return stored ? eng::settingAsInt(*stored) : fallback;
}

float SimStore::getFloat(const eng::SettingKey& key, float fallback) const
{
    const eng::SettingValue* stored = value(key.text(), key.hash());
    return stored ? eng::settingAsFloat(*stored) : fallback;
}

double SimStore::getDouble(const eng::SettingKey& key, double fallback) const
{
    const eng::SettingValue* stored = value(key.text(), key.hash());
    return stored ? eng::settingAsReal(*stored) : fallback;
}

// As the in-memory store keeps them: integers as long long, floats widened to double.
void SimStore::setInt(const eng::SettingKey& key, int value)
{
    store(key.text(), key.hash(), static_cast<long long>(value));
}

void SimStore::setFloat(const eng::SettingKey& key, float value)
{
    store(key.text(), key.hash(), static_cast<double>(value));
}

void SimStore::setDouble(const eng::SettingKey& key, double value)
{
    store(key.text(), key.hash(), value);
}
