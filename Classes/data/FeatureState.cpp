// FeatureState's JSON form, on RapidJSON.
#include "data/FeatureState.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>

// A list stored under the name counts as missing: get_if then yields null and the fallback is
// returned.
double FeatureState::getNumber(const std::string& name, double fallback) const
{
    auto it = values.find(name);
    if (it == values.end()) return fallback;
    const double* number = std::get_if<double>(&it->second);
    return number && std::isfinite(*number) ? *number : fallback;
}

// Limits are applied while the value is still a double, because converting one outside int's range
// is undefined. With lo 0 and hi 5, 7.9 gives 5 and 3.9 gives 3. The fallback is held to the same
// limits.
int FeatureState::getInt(const std::string& name, int fallback, int lo, int hi) const
{
    const double number = getNumber(name, static_cast<double>(fallback));
    if (number < static_cast<double>(lo)) return lo;
    if (number > static_cast<double>(hi)) return hi;
    return static_cast<int>(number);
}

std::vector<int> FeatureState::getList(const std::string& name) const
{
    auto it = values.find(name);
    if (it == values.end()) return {};
    const std::vector<int>* list = std::get_if<std::vector<int>>(&it->second);
    return list ? *list : std::vector<int>{};
}

// The map keeps names sorted, so equal states give equal text whatever order they were set in.
std::string FeatureState::toJson() const
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [name, value] : values) {
        writer.Key(name.c_str(), static_cast<rapidjson::SizeType>(name.size()));
        if (const double* number = std::get_if<double>(&value)) {
            writer.Double(*number);
        } else {
            writer.StartArray();
            for (int item : std::get<std::vector<int>>(value)) writer.Int(item);
            writer.EndArray();
        }
    }
    writer.EndObject();
    return buffer.GetString();
}

bool FeatureState::fromJson(const std::string& text)
{
    // Cleared before parsing, so a failed read leaves nothing of the earlier state.
    values.clear();
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError() || !document.IsObject()) return false;
    // By index: RapidJSON's member iterators compare ambiguously under C++20.
    for (rapidjson::SizeType i = 0; i < document.MemberCount(); ++i) {
        const auto& member = *(document.MemberBegin() + i);
        const std::string name(member.name.GetString(), member.name.GetStringLength());
        // Strings, booleans, nulls and nested objects match neither branch and are dropped, so
        // has() is false for them. If a name occurs twice, the last number or array wins.
        if (member.value.IsNumber()) {
            values[name] = member.value.GetDouble();
        } else if (member.value.IsArray()) {
            std::vector<int> list;
            for (const auto& item : member.value.GetArray()) {
                // Items that are not ints are left out and later ones move up: [1, 2.5, 3] reads
                // as 1, 3.
                if (item.IsInt()) list.push_back(item.GetInt());
            }
            values[name] = std::move(list);
        }
    }
    return true;
}
