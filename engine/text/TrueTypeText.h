// Engine-internal: rendering text with SDL2_ttf into an Image (white on transparent),
// with the fonts opened once per file and size.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"
#include "engine/text/LabelProtocol.h"

#include <string>

namespace eng {

struct TextLayout {
    std::string fontFile; ///< package path of the .ttf
    int pixelSize = 12;
    Size box;             ///< 0 × 0: fit the text; a width alone: wrap at it
    TextAlignment alignment = TextAlignment::Left;
    VerticalTextAlignment verticalAlignment = VerticalTextAlignment::Top;
};

/// The package font file for a font name: the name itself when it is a .ttf of the
/// package, else the shipped system font.
std::string fontFileFor(const std::string& fontName);
/// Draws `text` by `layout`; false (and an empty image) when the font cannot be opened.
bool renderText(const std::string& text, const TextLayout& layout, Image& out);

} // namespace eng
