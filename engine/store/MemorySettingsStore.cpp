// In-memory settings and the value conversions shared by every backend.
#include "engine/store/MemorySettingsStore.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace eng {

namespace {

// A real as an integer of type T: truncated toward zero and held inside T's range; not a
// number reads as 0.
template <class T>
T clampedInteger(double real)
{
    // NaN must go first: it compares false with both bounds below and would reach the cast, which
    // is undefined for it.
    if (std::isnan(real)) return 0;
    // The bounds as reals: max() itself may not be representable, so compare against the
    // first real past it.
    constexpr double limit = -static_cast<double>(std::numeric_limits<T>::min());
    // For int the limit is 2147483648.0, so 2147483647.5 passes this test and truncates to
    // 2147483647. For long long it is 2^63, the value max() itself would round up to as a double.
    if (real >= limit) return std::numeric_limits<T>::max();
    if (real <= -limit) return std::numeric_limits<T>::min();
    return static_cast<T>(real);
}

} // namespace

// Text gives its leading decimal number: "12abc" reads as 12, "abc" as 0.
long long settingAsInteger(const SettingValue& value)
{
    if (auto* i = std::get_if<long long>(&value)) return *i;
    if (auto* d = std::get_if<double>(&value)) return clampedInteger<long long>(*d);
    // strtoll clamps what it cannot hold (atoll would be undefined there).
    return std::strtoll(std::get<std::string>(value).c_str(), nullptr, 10);
}

// A real is clamped straight to int. Integers and text go through long long first, so 3000000000
// becomes 2147483647 instead of wrapping.
int settingAsInt(const SettingValue& value)
{
    if (auto* d = std::get_if<double>(&value)) return clampedInteger<int>(*d);
    const long long integer = settingAsInteger(value);
    return static_cast<int>(std::clamp<long long>(integer, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Integers beyond 2^53 may be rounded here. Text is parsed as a real, so "1e3" gives 1000, while
// settingAsInteger stops at the "e" and gives 1.
double settingAsReal(const SettingValue& value)
{
    if (auto* i = std::get_if<long long>(&value)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&value)) return *d;
    return std::strtod(std::get<std::string>(value).c_str(), nullptr);
}

float settingAsFloat(const SettingValue& value)
{
    const double real = settingAsReal(value);
    // Infinities and NaN convert as they are; only finite values are clamped, since narrowing one
    // outside float's range is undefined. 1e300 becomes the largest float.
    if (!std::isfinite(real)) return static_cast<float>(real);
    constexpr double largest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(real, -largest, largest));
}

std::string settingAsText(const SettingValue& value)
{
    if (auto* i = std::get_if<long long>(&value)) return std::to_string(*i);
    // std::to_string writes six decimals: 0.5 becomes "0.500000", and 0.0000001 becomes
    // "0.000000".
    if (auto* d = std::get_if<double>(&value)) return std::to_string(*d);
    return std::get<std::string>(value);
}

// The pointer leads into the map: it stays valid while other keys are added, but a put on the same
// key changes the value behind it.
const SettingValue* MemorySettingsStore::find(const std::string& key) const
{
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// The new value replaces the old one together with its type, so a key can turn from text to
// integer.
void MemorySettingsStore::put(const std::string& key, SettingValue value)
{
    values_[key] = std::move(value);
}

// The fallback stands in only for a missing key; stored text that holds no number reads as 0.
int MemorySettingsStore::getInt(const std::string& key, int fallback) const
{
    const SettingValue* value = find(key);
    return value ? settingAsInt(*value) : fallback;
}

float MemorySettingsStore::getFloat(const std::string& key, float fallback) const
{
    const SettingValue* value = find(key);
    return value ? settingAsFloat(*value) : fallback;
}

double MemorySettingsStore::getDouble(const std::string& key, double fallback) const
{
    const SettingValue* value = find(key);
    return value ? settingAsReal(*value) : fallback;
}

// Goes through the integer reading, so a stored 0.5 and the text "true" both read as false.
bool MemorySettingsStore::getBool(const std::string& key, bool fallback) const
{
    const SettingValue* value = find(key);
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

// A record with an id already present replaces the old one.
void MemorySettingsStore::putRecord(StoredRecord record)
{
    const long long id = record.id;
    reserveRecordIds(id);
    records_[id] = std::move(record);
}

const StoredRecord* MemorySettingsStore::findRecord(long long id) const
{
    auto it = records_.find(id);
    return it == records_.end() ? nullptr : &it->second;
}

long long MemorySettingsStore::appendRecord(const std::string& kind, const std::string& body)
{
    // Ids only grow, even past trimmed records, so an id names one record for good.
    const long long id = lastRecordId_ + 1;
    // Storing the record also raises lastRecordId_ to its id, so the next append gets the one
    // after.
    putRecord(StoredRecord{id, kind, false, body});
    return id;
}

// The kind stays as it was, and passing false for settled opens a settled record again.
bool MemorySettingsStore::updateRecord(long long id, const std::string& body, bool settled)
{
    auto it = records_.find(id);
    if (it == records_.end()) return false;
    it->second.body = body;
    it->second.settled = settled;
    return true;
}

std::vector<StoredRecord> MemorySettingsStore::openRecords() const
{
    std::vector<StoredRecord> open;
    for (const auto& [id, record] : records_) {
        if (!record.settled) open.push_back(record);
    }
    return open;
}

std::vector<StoredRecord> MemorySettingsStore::latestRecords(const std::string& kind, int limit) const
{
    std::vector<StoredRecord> latest;
    // Walks from the highest id down, so the newest come first; a limit of 0 or less gives an
    // empty list.
    for (auto it = records_.rbegin(); it != records_.rend() && static_cast<int>(latest.size()) < limit; ++it) {
        if (it->second.kind == kind) latest.push_back(it->second);
    }
    return latest;
}

std::vector<long long> MemorySettingsStore::recordsBeyond(const std::string& kind, int keep) const
{
    std::vector<long long> beyond;
    int newer = 0;
    for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
        if (it->second.kind != kind) continue;
        // Open records count towards `keep` but are never listed. With ids 1 to 5 of one kind, 3
        // open and keep 2, the walk passes 5 and 4, leaves out 3 and returns 2, 1.
        if (newer++ >= keep && it->second.settled) beyond.push_back(it->first);
    }
    return beyond;
}

std::vector<std::string> MemorySettingsStore::cachedKeys() const
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

std::vector<long long> MemorySettingsStore::cachedRecordIds() const
{
    std::vector<long long> ids;
    for (const auto& [id, record] : records_) ids.push_back(id);
    return ids;
}

void MemorySettingsStore::trimRecords(const std::string& kind, int keep)
{
    // The ids are gathered before anything is erased, so no walk over the map is disturbed.
    // lastRecordId_ stays, and erased ids are not handed out again.
    for (long long id : recordsBeyond(kind, keep)) eraseRecord(id);
}

} // namespace eng
