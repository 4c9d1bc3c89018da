// One stored setting of any type, with the conversions a typed get applies. Every
// conversion stays inside the range of the type it produces: a value too large for it
// reads as the nearest value the type holds, and a real that is not a number reads as 0
// wherever an integer is asked for.
#pragma once

#include <string>
#include <variant>

namespace eng {

using SettingValue = std::variant<long long, double, std::string>;

/// Reads a stored value as an integer (text parsed like strtoll, reals truncated toward zero).
long long settingAsInteger(const SettingValue& value);
/// Reads a stored value as an int (settingAsInteger, clamped to int's range).
int settingAsInt(const SettingValue& value);
/// Reads a stored value as a real number (text parsed like strtod).
double settingAsReal(const SettingValue& value);
/// Reads a stored value as a float (settingAsReal, clamped to float's finite range unless
/// it is infinite or not a number).
float settingAsFloat(const SettingValue& value);
/// Reads a stored value as text.
std::string settingAsText(const SettingValue& value);

} // namespace eng
