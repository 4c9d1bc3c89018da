// Number formatting shared by both label families.
#include "widgets/ZKNumberFormat.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// How near a whole number an amount must lie to be shown as it: far below a coin, far above
// the rounding of sums of payouts up to the balance limit (about 1e-6 of a coin there).
constexpr double kWholeTolerance = 1e-6;

template <class Int>
Int saturatingTruncate(double value)
{
    if (std::isnan(value)) return 0;
    value += value < 0.0 ? -kWholeTolerance : kWholeTolerance;
    constexpr double low = static_cast<double>(std::numeric_limits<Int>::min());
    // 2^63 (or 2^31) is exactly representable; anything from there up is out of range.
    constexpr double high = -low;
    if (value <= low) return std::numeric_limits<Int>::min();
    if (value >= high) return std::numeric_limits<Int>::max();
    return static_cast<Int>(value);
}

// Work buffer of the grouped digits: 19 digits and 6 separators fit.
constexpr size_t kGroupedSize = 32;

} // namespace

long long wholeCoins(double value)
{
    return saturatingTruncate<long long>(value);
}

int wholeCoins32(double value)
{
    return saturatingTruncate<int>(value);
}

void formatGrouped(char* buffer, size_t size, long long n, char separator, const char* prefix)
{
    // The magnitude is worked on unsigned so that the most negative value has one too.
    unsigned long long magnitude = n < 0 ? 0ull - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    char digits[kGroupedSize];
    size_t at = kGroupedSize;
    digits[--at] = '\0';
    int inGroup = 0;
    do {
        if (inGroup == 3) {
            digits[--at] = separator;
            inGroup = 0;
        }
        digits[--at] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        ++inGroup;
    } while (magnitude != 0);
    std::snprintf(buffer, size, "%s%s%s", n < 0 ? "-" : "", prefix, digits + at);
}

void formatCoins(char* buffer, size_t size, double coins)
{
    const long long whole = wholeCoins(coins);
    char grouped[kGroupedSize];
    formatGrouped(grouped, sizeof grouped, whole, ',', "");
    std::snprintf(buffer, size, "%s %s", grouped, whole == 1 || whole == -1 ? "coin" : "coins");
}

std::string coinText(double coins)
{
    char text[kGroupedSize + 8];
    formatCoins(text, sizeof text, coins);
    return text;
}

std::string valueToTimeString1(double seconds)
{
    const int s = wholeCoins32(seconds);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", s / 3600, (s / 60) % 60, s % 60);
    return text;
}
