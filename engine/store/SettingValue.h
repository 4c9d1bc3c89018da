// One stored setting of any type, with the conversions a typed get applies.
#pragma once

#include <string>
#include <variant>

namespace eng {

using SettingValue = std::variant<long long, double, std::string>;

/// Reads a stored value as an integer (text parsed like atoi, reals truncated).
long long settingAsInteger(const SettingValue& value);
/// Reads a stored value as a real number (text parsed like atof).
double settingAsReal(const SettingValue& value);
/// Reads a stored value as text.
std::string settingAsText(const SettingValue& value);

} // namespace eng
