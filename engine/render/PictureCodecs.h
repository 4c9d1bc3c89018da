// Engine-internal: PNG and JPEG decoding straight into RGBA bytes through libpng and
// libjpeg, and the sizes their headers declare. Every call keeps its state to itself, so
// pictures can be decoded on any thread (SDL_image, which decodes the other formats, sets
// up its loaders lazily and is kept to the rendering thread). Used by Image.cpp.
#pragma once

#include "engine/render/Image.h"

#include <string_view>

namespace eng {

/// The larger side a decoded picture may have; bigger ones are refused before decoding.
inline constexpr int kLargestPictureSide = 16384;

/// True when `bytes` start like a PNG file.
bool looksLikePng(std::string_view bytes);
/// True when `bytes` start like a JPEG file.
bool looksLikeJpeg(std::string_view bytes);

/// The size a PNG's header declares; false when the header is not readable.
bool readPngSize(std::string_view bytes, int& width, int& height);
/// Decodes a PNG: 16-bit channels cut to 8, palettes and grey expanded to RGB, a transparent
/// colour turned into alpha, full alpha where the file has none.
bool decodePng(std::string_view bytes, Image& out);

/// The size a JPEG's header declares; false when it is not a JPEG libjpeg can read as
/// grey or RGB.
bool readJpegSize(std::string_view bytes, int& width, int& height);
/// Decodes a grey or RGB JPEG to opaque RGBA; false for other colour spaces (CMYK) too.
bool decodeJpeg(std::string_view bytes, Image& out);

} // namespace eng
