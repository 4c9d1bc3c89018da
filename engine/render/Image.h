// Decoded pictures in memory: 8-bit RGBA, straight alpha, rows from the top. What
// textures keep (so they can be uploaded again after the drawing context is lost), what
// screenshots are made of, and what tests draw their fixtures into.
// Depends on libpng, libjpeg and SDL2_image inside the .cpp files only.
#pragma once

#include "engine/base/Color.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; ///< width × height × 4 bytes

    /// A picture of the given size filled with `fill`.
    static Image filled(int width, int height, Color4B fill);

    bool empty() const { return width <= 0 || height <= 0; }
    /// True when every pixel has full alpha (false for an empty picture).
    bool isOpaque() const;
    /// The pixel at column x, row y (row 0 at the top); transparent black outside.
    Color4B pixel(int x, int y) const;
    void setPixel(int x, int y, Color4B color);
    /// Fills the rectangle [x, x + w) × [y, y + h), clipped to the picture.
    void fillRect(int x, int y, int w, int h, Color4B color);
};

/// Pictures decoded since the process started and the CPU time their decoding took, summed
/// over whichever threads decoded them.
struct DecodeStats {
    long pictures = 0;
    double cpuSeconds = 0.0;
};
DecodeStats decodeStats();
/// The same, counting only the decodes the calling thread did.
DecodeStats threadDecodeStats();

/// Decodes a picture file; false when it cannot be read or decoded.
bool loadImageFile(const std::string& path, Image& out);
/// Decodes a picture held in memory: PNG and JPEG by decodePngOrJpeg, any other format
/// SDL_image reads through SDL_image (on the rendering thread only).
bool decodeImage(std::string_view bytes, Image& out);
/// The size the header of a PNG or a grey or RGB JPEG declares: the pictures
/// decodePngOrJpeg decodes. False for anything else.
bool readPictureSize(std::string_view bytes, int& width, int& height);
/// Decodes a PNG or a grey or RGB JPEG without SDL_image; safe on any thread.
bool decodePngOrJpeg(std::string_view bytes, Image& out);
/// Writes `image` as a PNG file.
bool saveImagePng(const Image& image, const std::string& path);

} // namespace eng
