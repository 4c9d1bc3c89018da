// A key of the settings store with its hash worked out when it is made: from a constant
// (a literal, a table of keys) the compiler works it out, so a lookup by it neither
// measures, copies nor hashes the text again. The text is not copied: it must outlive the
// key, as literals and the game's key constants do.
#pragma once

#include <cstdint>
#include <string_view>

namespace eng {

class SettingKey {
public:
    constexpr explicit SettingKey(std::string_view text) : text_(text), hash_(hashOf(text)) {}
    constexpr explicit SettingKey(const char* text) : SettingKey(std::string_view(text)) {}

    constexpr std::string_view text() const { return text_; }
    constexpr uint32_t hash() const { return hash_; }

    /// The hash of a key's text (FNV-1a over its bytes, the high half of 64 bits), the one
    /// a store compares keys by before their text.
    static constexpr uint32_t hashOf(std::string_view text)
    {
        uint64_t hash = 0xCBF29CE484222325ULL;
        for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
        return static_cast<uint32_t>(hash >> 32);
    }

private:
    std::string_view text_;
    uint32_t hash_;
};

} // namespace eng
