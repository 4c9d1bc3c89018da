// Glyphs: character maps (fixed cells from '0') and BMFont bitmap fonts rasterised from DejaVu.
#pragma once

#include "Asset.h"
#include "Canvas.h"

#include <string>
#include <vector>

namespace assetgen {

/// Character map of 11 cells ('0'..'9', ':'), each cellW × cellH; the ':' cell holds a
/// thousands separator when `separator` is true, else a colon.
Asset charMap(std::string path, int cellW, int cellH, const TextStyle& style, bool separator);

/// A bitmap font: the .fnt file and its page image (path with ".png" for ".fnt"), covering
/// ASCII 32..126 at `pixelSize`.
std::vector<Asset> bitmapFont(std::string fntPath, int pixelSize, const TextStyle& style);

}  // namespace assetgen
