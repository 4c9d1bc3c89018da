// Property lists in their XML form: the sprite-sheet and particle files. A parsed file is
// a tree of values; lookups of a missing key or a value of another type give the caller's
// default, so every reader checks its fields once, where it reads them.
// Depends on nothing (pugixml inside the .cpp).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class PlistValue {
public:
    enum class Type { None, String, Integer, Real, Boolean, Date, Data, Array, Dict };
    using Entry = std::pair<std::string, PlistValue>;

    PlistValue() = default;

    Type type() const { return type_; }
    bool isNone() const { return type_ == Type::None; }

    /// The value under `key` of a dictionary; a None value when absent or not a dictionary.
    const PlistValue& operator[](std::string_view key) const;
    /// Text of a string (also of a date or data item); `fallback` for other types.
    const std::string& asString(const std::string& fallback = emptyString()) const;
    /// A number from an integer, a real, a boolean or a numeric string; else `fallback`.
    double asNumber(double fallback = 0.0) const;
    /// A boolean from <true/>/<false/>, a number or the strings "true"/"false".
    bool asBool(bool fallback = false) const;
    /// Items of an array (empty for other types).
    const std::vector<PlistValue>& items() const { return items_; }
    /// Entries of a dictionary in file order (empty for other types).
    const std::vector<Entry>& entries() const { return entries_; }

    static PlistValue makeScalar(Type type, std::string text);
    static PlistValue makeArray(std::vector<PlistValue> items);
    static PlistValue makeDict(std::vector<Entry> entries);

private:
    static const std::string& emptyString();

    Type type_ = Type::None;
    std::string text_;
    std::vector<PlistValue> items_;
    std::vector<Entry> entries_;
};

/// Parses an XML property list; false (and `out` left None) when the text is not one.
bool parsePlist(std::string_view text, PlistValue& out);

/// Reads the numbers of a geometry string such as "{{1,2},{3,4}}" or "{5, 6}" into `out`
/// in order; true when exactly `count` numbers were found.
bool parseNumberList(std::string_view text, float* out, int count);

} // namespace eng
