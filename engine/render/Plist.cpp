// XML property-list reading on pugixml. Nesting deeper than kMaxDepth is refused, so a
// hostile file cannot exhaust the stack through the recursive conversion.
#include "engine/render/Plist.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace eng {
namespace {

// Turns property-list XML into a tree of PlistValue nodes and reads typed values back out of it.
// parsePlist finds the root element, then convert and convertDict call each other down the tree,
// and one bad element fails the whole parse. Scalars are kept as text and interpreted only when
// asNumber or asBool is called, through the same strict number parser that parseNumberList uses.
// The depth counter starts at 0 for the root and grows by one per nested element, so depth 64 is
// still accepted and 65 is not.
constexpr int kMaxDepth = 64;

bool convert(const pugi::xml_node& node, PlistValue& out, int depth);

bool convertDict(const pugi::xml_node& node, PlistValue& out, int depth)
{
    std::vector<PlistValue::Entry> entries;
    std::string pendingKey;
    bool haveKey = false;
    for (const pugi::xml_node& child : node.children()) {
        // Comments and stray text between elements are skipped.
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(child.name(), "key") == 0) {
            // Keys and values must alternate: two keys in a row, a value without a key, or a key
            // left over at the end refuses the dictionary.
            if (haveKey) return false;
            pendingKey = child.child_value();
            haveKey = true;
            continue;
        }
        if (!haveKey) return false;
        PlistValue value;
        if (!convert(child, value, depth + 1)) return false;
        // Duplicate keys are all kept here; a lookup finds the first of them.
        entries.emplace_back(std::move(pendingKey), std::move(value));
        pendingKey.clear();
        haveKey = false;
    }
    if (haveKey) return false;
    out = PlistValue::makeDict(std::move(entries));
    return true;
}

bool convert(const pugi::xml_node& node, PlistValue& out, int depth)
{
    if (depth > kMaxDepth) return false;
    const char* name = node.name();
    using Type = PlistValue::Type;
    // The depth is passed on unchanged because this is still the same element; convertDict adds
    // one for its children.
    if (std::strcmp(name, "dict") == 0) return convertDict(node, out, depth);
    if (std::strcmp(name, "array") == 0) {
        std::vector<PlistValue> items;
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            PlistValue item;
            if (!convert(child, item, depth + 1)) return false;
            items.push_back(std::move(item));
        }
        out = PlistValue::makeArray(std::move(items));
        return true;
    }
    static const struct { const char* tag; Type type; } scalars[] = {
        {"string", Type::String}, {"integer", Type::Integer}, {"real", Type::Real},
        {"date", Type::Date},     {"data", Type::Data},
    };
    for (const auto& scalar : scalars) {
        if (std::strcmp(name, scalar.tag) == 0) {
            // The text is not checked against its tag, so an integer element holding "abc" still
            // loads, and asNumber later gives the fallback.
            out = PlistValue::makeScalar(scalar.type, node.child_value());
            return true;
        }
    }
    if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
        // The tag name itself becomes the text, which asNumber and asBool compare with "true".
        out = PlistValue::makeScalar(Type::Boolean, name);
        return true;
    }
    return false;
}

// strtod on a trimmed copy; true only when the whole text is one number.
bool parseWholeNumber(const std::string& text, double& out)
{
    const char* begin = text.c_str();
    while (*begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '\r') ++begin;
    // Blank text needs its own test: strtod would consume nothing, and the end check below would
    // then pass with a value of 0.
    if (*begin == '\0') return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // spoil a good number.
    errno = 0;
    double value = std::strtod(begin, &end);
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    // Refuses trailing text such as "12px" and values out of range such as "1e999".
    if (*end != '\0' || errno == ERANGE) return false;
    out = value;
    return true;
}

} // namespace

const std::string& PlistValue::emptyString()
{
    static const std::string empty;
    return empty;
}

PlistValue PlistValue::makeScalar(Type type, std::string text)
{
    PlistValue value;
    value.type_ = type;
    value.text_ = std::move(text);
    return value;
}

PlistValue PlistValue::makeArray(std::vector<PlistValue> items)
{
    PlistValue value;
    value.type_ = Type::Array;
    value.items_ = std::move(items);
    return value;
}

PlistValue PlistValue::makeDict(std::vector<Entry> entries)
{
    PlistValue value;
    value.type_ = Type::Dict;
    value.entries_ = std::move(entries);
    return value;
}

const PlistValue& PlistValue::operator[](std::string_view key) const
{
    // A shared static value keeps the returned reference valid and lets lookups be chained through
    // missing keys without checks.
    static const PlistValue none;
    for (const Entry& entry : entries_) {
        if (entry.first == key) return entry.second;
    }
    return none;
}

const std::string& PlistValue::asString(const std::string& fallback) const
{
    bool textual = type_ == Type::String || type_ == Type::Date || type_ == Type::Data;
    return textual ? text_ : fallback;
}

double PlistValue::asNumber(double fallback) const
{
    switch (type_) {
    case Type::Boolean: return text_ == "true" ? 1.0 : 0.0;
    case Type::Integer:
    case Type::Real:
    case Type::String: {
        double value = 0.0;
        return parseWholeNumber(text_, value) ? value : fallback;
    }
    default: return fallback;
    }
}

bool PlistValue::asBool(bool fallback) const
{
    if (type_ == Type::Boolean) return text_ == "true";
    // Only the two exact words count for a string; "1" gives the fallback here, although asNumber
    // reads it as 1.
    if (type_ == Type::String && (text_ == "true" || text_ == "false")) return text_ == "true";
    double number = 0.0;
    if ((type_ == Type::Integer || type_ == Type::Real) && parseWholeNumber(text_, number)) {
        return number != 0.0;
    }
    return fallback;
}

bool parsePlist(std::string_view text, PlistValue& out)
{
    // Cleared first, so every failure below leaves the result None.
    out = PlistValue();
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) return false;
    pugi::xml_node root = document.document_element();
    // The plist wrapper is optional: its first child element is taken as the value, and without a
    // wrapper the root element itself is.
    if (std::strcmp(root.name(), "plist") == 0) {
        root = root.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
        if (!root) return false;
    }
    PlistValue value;
    if (!convert(root, value, 0)) return false;
    out = std::move(value);
    return true;
}

bool parseNumberList(std::string_view text, float* out, int count)
{
    int found = 0;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        // An e does not start a number, so letters between numbers are skipped like braces and
        // commas.
        bool startsNumber = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
        if (!startsNumber) {
            ++i;
            continue;
        }
        std::string token;
        while (i < text.size() && token.size() < 64 &&
               ((text[i] >= '0' && text[i] <= '9') || text[i] == '-' || text[i] == '+' ||
                text[i] == '.' || text[i] == 'e' || text[i] == 'E')) {
            token.push_back(text[i++]);
        }
        double value = 0.0;
        // Signs are collected anywhere in a token, so "1-2" is taken as one token and fails here
        // instead of being read as two numbers.
        if (!parseWholeNumber(token, value)) return false;
        // A surplus number is refused before it could be written past the end of the array.
        // "{{1,2},{3,4}}" with count 3 stores 1, 2 and 3, then returns false at the 4, so on
        // failure the array may be partly filled.
        if (found == count) return false;
        out[found++] = static_cast<float>(value);
    }
    return found == count;
}

} // namespace eng
