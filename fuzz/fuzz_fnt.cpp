// Fuzz target: BMFont text descriptions (.fnt) as the bitmap-font labels read them.
#include "engine/text/FntFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    eng::FntFile font;
    if (eng::parseFnt(std::string_view(reinterpret_cast<const char*>(data), size), font)) {
        // What a label asks of a parsed font.
        for (const auto& [code, glyph] : font.glyphs) {
            (void)font.kerning(code, code);
            (void)font.pages.at(static_cast<size_t>(glyph.page));
        }
    }
    return 0;
}
