// BMFont text descriptions (.fnt): line height, base line, page images, glyph boxes and
// kerning pairs. Parsing checks every number against sane bounds, so a label can use the
// result without further checks. Depends on nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

struct FntGlyph {
    int x = 0, y = 0, width = 0, height = 0; ///< box on the page image, pixels from top left
    int xOffset = 0, yOffset = 0;            ///< pen offset; y measured down from the line top
    int xAdvance = 0;
    int page = 0;
};

struct FntFile {
    int lineHeight = 0;
    int base = 0;
    int scaleW = 0, scaleH = 0;
    std::vector<std::string> pages; ///< image file per page id, as written in the file
    std::unordered_map<uint32_t, FntGlyph> glyphs;
    std::unordered_map<uint64_t, int> kernings; ///< (first << 32 | second) → amount

    /// The glyph of `code`, or null.
    const FntGlyph* glyph(uint32_t code) const;
    /// Extra advance between `first` and `second` (0 when the pair is not listed).
    int kerning(uint32_t first, uint32_t second) const;
};

/// Parses the text form of a BMFont file. False when a required line ("common", a page
/// for every page id a glyph uses) is missing or a number is out of bounds.
bool parseFnt(std::string_view text, FntFile& out);

} // namespace eng
