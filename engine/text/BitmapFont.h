// A loaded bitmap font: the parsed .fnt and its page textures, shared by every label of
// that font. Loaded once per file and kept for the life of the process (a handful of
// fonts, used by every screen).
#pragma once

#include "engine/text/FntFile.h"

#include <string>
#include <vector>

namespace eng {

class Texture;

struct BitmapFont {
    FntFile description;
    std::vector<Texture*> pages; ///< retained, indexed by page id

    BitmapFont() = default;
    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;
    ~BitmapFont();

    /// The font of the package file `fntFile`, or null when the file, its description or
    /// a page picture is missing (logged).
    static const BitmapFont* load(const std::string& fntFile);
};

} // namespace eng
