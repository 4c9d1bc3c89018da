// Range-checked reads of the profile's numbers.
#include "data/ProfileValues.h"

#include "data/UserInfo.h"

#include "engine/base/Log.h"
#include "engine/store/SettingsStore.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// The stored value as a number, when it is a finite one: numbers as stored, text only when
// it is a number as a whole ("12.5", not "12abc").
bool storedNumber(const eng::SettingsStore& store, const char* key, double& number)
{
    // The text form decides whether the value counts as a number. strtod is called only for where
    // it stops, and the value itself comes from the store's own double.
    const std::string text = store.getString(key);
    const char* begin = text.c_str();
    char* end = nullptr;
    std::strtod(begin, &end);
    // An empty text leaves `end` at `begin` and fails the first test, while "12abc" stops at the
    // "a" and fails the second.
    if (end == begin || *end != '\0') return false;
    number = store.getDouble(key);
    // strtod also accepts words such as "inf" and "nan", so the range checks of the caller need
    // this test first.
    return std::isfinite(number);
}

} // namespace

double ProfileValues::readNumber(const char* key, double lo, double hi, double fallback, EMissing missing)
{
    const eng::SettingsStore& store = eng::SettingsStore::current();
    if (!store.has(key)) {
        if (missing == EMissing::Logged)
            eng::logMessage(eng::LogLevel::Error, "profile: \"%s\" is missing; it loads as %g", key, fallback);
        return fallback;
    }
    double number = 0.0;
    if (!storedNumber(store, key, number)) {
        eng::logMessage(eng::LogLevel::Error, "profile: \"%s\" holds \"%s\", not a number; it loads as %g", key,
                        store.getString(key).c_str(), fallback);
        return fallback;
    }
    if (number >= lo && number <= hi) return number;
    // The number is finite and outside the range here, so not being below `lo` means it is above
    // `hi`: with 1 to 5, a stored 7 loads as 5.
    const double clamped = number < lo ? lo : hi;
    eng::logMessage(eng::LogLevel::Error, "profile: \"%s\" holds %g, outside %g to %g; it loads as %g", key, number, lo,
                    hi, clamped);
    return clamped;
}

double ProfileValues::recordCoins(const std::string& kind, long long id, const char* what, double coins)
{
    // An amount equal to the limit passes without a log line.
    if (coins <= UserInfo::kBalanceLimit) return coins;
    eng::logMessage(eng::LogLevel::Error, "journal: %s record %lld holds %g coins as %s, past the balance limit; they count as %g",
                    kind.c_str(), id, coins, what, UserInfo::kBalanceLimit);
    return UserInfo::kBalanceLimit;
}

int ProfileValues::readInt(const char* key, int lo, int hi, int fallback, EMissing missing)
{
    // The cut comes after the range check: with 1 to 5, a stored 4.9 becomes 4 silently, while 5.7
    // is first clamped to 5 and logged.
    return static_cast<int>(std::trunc(readNumber(key, lo, hi, fallback, missing)));
}
