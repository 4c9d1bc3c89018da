// What each symbol is called, level by level: the four themed symbols of the level's
// artwork (kinds 1-4), the five card ranks (5-9), the wild (10), the scatter (11) and the
// bonus (12). Read wherever a symbol is named in words (the recall the desktop player
// prints) and by assetgen, which writes the ranks from it and draws each themed symbol as
// the shape of its name (Theme.cpp). Plain constants: no engine types here.
#pragma once

#include <array>

namespace SymbolNames {

/// The card ranks of kinds 5 to 9.
inline constexpr std::array<const char*, 5> kRanks = {"A", "K", "Q", "J", "10"};

/// The name of symbol `kind` on `level` (1 … 5); "?" for a kind or level the game has not.
constexpr const char* name(int level, int kind)
{
    constexpr const char* kThemed[5][4] = {
        {"cherry", "bell", "lemon", "grapes"},
        {"sword", "shield", "crown", "gem"},
        {"chest", "coin", "clover", "star"},
        {"lightning", "heart", "moon", "gem"},
        {"drop", "star", "gem", "heart"},
    };
    if (kind >= 5 && kind <= 9) return kRanks[static_cast<size_t>(kind - 5)];
    if (kind == 10) return "wild";
    if (kind == 11) return "scatter";
    if (kind == 12) return "bonus";
    if (kind < 1 || kind > 4 || level < 1 || level > 5) return "?";
    return kThemed[level - 1][kind - 1];
}

} // namespace SymbolNames
