// Chance thresholds derived from the capital ratio. They are computed in single precision
// and truncated toward zero; values beyond the int range saturate (the ratio has no lower
// bound) and a not-a-number counts as 0.
#pragma once

#include <climits>
#include <cmath>

/// (int)(rage × slope + offset), truncated toward zero and saturated to the int range.
inline int rageThreshold(float rage, float slope, float offset)
{
    const float value = rage * slope + offset;
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return INT_MAX;
    if (value <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(value);
}
