// FeatureState: the few numbers a feature game keeps in its journal record so that a
// killed or interrupted game comes back where it was (hit points, spins left, chests
// opened). Named numbers and named lists of whole numbers, written and read as one JSON
// object. Reading is forgiving: a name that is missing or holds the wrong type reads as the
// caller's default, so a damaged record can never crash a game that resumes it.
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

class FeatureState {
public:
    void setNumber(const std::string& name, double value) { values[name] = value; }
    void setInt(const std::string& name, int value) { values[name] = static_cast<double>(value); }
    void setList(const std::string& name, std::vector<int> list) { values[name] = std::move(list); }

    /// The number `name`, or `fallback` when it is missing, not a number or not finite.
    double getNumber(const std::string& name, double fallback = 0.0) const;
    /// The number `name` truncated to an int within [lo, hi], or `fallback` when missing.
    int getInt(const std::string& name, int fallback, int lo, int hi) const;
    /// The list `name`, or an empty list.
    std::vector<int> getList(const std::string& name) const;
    bool has(const std::string& name) const { return values.count(name) != 0; }

    /// The state as a compact JSON object.
    std::string toJson() const;
    /// Reads a JSON object written by toJson(); false (and an empty state) for anything else.
    bool fromJson(const std::string& text);

private:
    std::map<std::string, std::variant<double, std::vector<int>>> values;
};
