// The simulator's store: typed reads and writes over an open-addressed table.
#include "SimStore.h"

#include <cstring>

namespace {

// Must be a power of two, because slotOf() wraps with a mask and grow() only doubles. With 128
// slots, the 65th key causes the first growth.
constexpr size_t kFirstSlots = 128; // the game's profile holds a few dozen keys

template <class Word>
Word wordAt(const char* bytes)
{
    // Copying the bytes allows a load from an address that is not aligned for Word. The caller
    // makes sure that sizeof(Word) bytes can be read there.
    Word word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// The profile's keys are 2 to 16 bytes long: up to 16 they are compared by two overlapping
// loads from each end, as memcmp would after a call and a dispatch on every lookup.
bool sameText(std::string_view held, std::string_view asked)
{
    const size_t size = held.size();
    if (size != asked.size()) return false;
    const char* a = held.data();
    const char* b = asked.data();
    if (size >= 8) {
        // For 8 to 16 bytes the two loads cover the whole text: with 11 bytes they read 0 to 7 and
        // 3 to 10, and the overlap does no harm.
        if (wordAt<uint64_t>(a) != wordAt<uint64_t>(b) || wordAt<uint64_t>(a + size - 8) != wordAt<uint64_t>(b + size - 8))
            return false;
        // Only a longer text has a middle left to compare: with 20 bytes, the four from offset 8.
        return size <= 16 || std::memcmp(a + 8, b + 8, size - 16) == 0;
    }
    if (size >= 4) {
        // The same scheme for 4 to 7 bytes: a text of 6 is read as bytes 0 to 3 and 2 to 5.
        return wordAt<uint32_t>(a) == wordAt<uint32_t>(b) && wordAt<uint32_t>(a + size - 4) == wordAt<uint32_t>(b + size - 4);
    }
    // Under four bytes a word load would read past the end, so characters are compared singly. Two
    // empty texts are equal.
    for (size_t i = 0; i < size; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

// A number over a number of the same kind is copied as it is; anything else goes through
// the variant's assignment.
void overwrite(eng::SettingValue& held, eng::SettingValue&& stored)
{
    // Equal indexes mean both hold the same kind, so the unchecked reads from `stored` below
    // cannot meet a null pointer. Values of equal kind that are not these two numbers still reach
    // the assignment at the end.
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

// Linear probing from the slot the hash's low bits name. The loop has no other end than a match or
// an empty slot, so the table must never be full; store() sees to that. Emptying a slot in the
// middle of a chain would hide the keys placed beyond it.
size_t SimStore::slotOf(std::string_view key, uint32_t hash) const
{
    const size_t mask = slots_.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const SSlot& probed = slots_[slot];
        if (probed.entry == kEmpty) return slot;
        // The text is read only when the full hashes agree, since different hashes already prove
        // different keys.
        if (probed.hash == hash && sameText(entries_[static_cast<size_t>(probed.entry)].key, key)) return slot;
    }
}

void SimStore::grow()
{
    std::vector<SSlot> old(slots_.size() * 2);
    // The larger, empty table must be in place before the loop, because slotOf() probes slots_.
    // Entries do not move; only the slots that point to them are placed again, with the hash they
    // already carry.
    old.swap(slots_);
    for (const SSlot& taken : old) {
        if (taken.entry != kEmpty) slots_[slotOf(entries_[static_cast<size_t>(taken.entry)].key, taken.hash)] = taken;
    }
}

// Gives null for an unknown key. The pointer leads into entries_, so it holds only until a new key
// is added, which may move the entries.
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
    // The index is the size before the push, which is where the new entry will land.
    slots_[slotOf(key, hash)] = {static_cast<int32_t>(entries_.size()), hash};
    entries_.push_back({std::string(key), std::move(stored)});
}

void SimStore::put(const std::string& key, eng::SettingValue stored)
{
    // Uses the same hash function as a ready key, so a value written by text is found by
    // SettingKey and the other way round.
    store(key, eng::SettingKey::hashOf(key), std::move(stored));
}

int SimStore::getInt(const std::string& key, int fallback) const
{
    // Builds a key for this one call, so the text is hashed each time.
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
    // Any stored value whose integer form is not zero reads as true; the fallback serves only a
    // missing key.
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

template <class Number>
void SimStore::storeNumber(const eng::SettingKey& key, Number number)
{
    const int32_t entry = slots_[slotOf(key.text(), key.hash())].entry;
    if (entry != kEmpty) {
        // Fails when the key holds another kind of value; store() then replaces the value, kind
        // included. It also takes a key's first write, at the cost of a second lookup.
        if (Number* held = std::get_if<Number>(&entries_[static_cast<size_t>(entry)].value)) {
            *held = number;
            return;
        }
    }
    store(key.text(), key.hash(), number);
}

// As the in-memory store keeps them: integers as long long, floats widened to double.
void SimStore::setInt(const eng::SettingKey& key, int value)
{
    // The widened type is what storeNumber() looks for in the entry, so repeated calls of setInt
    // on a key overwrite in place.
    storeNumber(key, static_cast<long long>(value));
}

void SimStore::setFloat(const eng::SettingKey& key, float value)
{
    storeNumber(key, static_cast<double>(value));
}

void SimStore::setDouble(const eng::SettingKey& key, double value)
{
    storeNumber(key, value);
}
