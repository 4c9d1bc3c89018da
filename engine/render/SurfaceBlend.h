// Blending straight into the pixels of a 32-bit frame in memory, for the off-screen backend.
// - A colour: SDL's software renderer blends a filled rectangle pixel by pixel, and the two
//   triangles of a rectangle drawn as geometry each go through a frame-sized scratch
//   surface and a blit that divides by 256 for 255 (leaving an opaque frame at alpha 253).
//   One pass over the bytes with the exact arithmetic of SDL's rectangle fill (sixteen
//   bytes at a time with SSE2) costs a fraction of either and gives the fill's pixels.
// - A picture: the plain alpha blend of an unscaled, unmodulated copy, with the exact
//   arithmetic of SDL's own blitter for it, four pixels at a time where the processor has
//   SSE2 (SDL's does one).
// Engine-internal; depends on nothing.
#pragma once

#include "engine/base/Color.h"

#include <cstdint>

namespace eng {

/// Where each channel sits among a pixel's four bytes (0 to 3, all different).
struct PixelLayout {
    uint8_t red = 0, green = 1, blue = 2, alpha = 3;
};

/// Blends `color` over the `width` × `height` pixels at (x, y) of a frame whose rows are
/// `pitch` bytes apart and whose pixels are laid out as `layout`; the rectangle must lie
/// inside the frame. Each channel becomes dst × (255 − a) / 255 + c × a / 255 (alpha:
/// dst × (255 − a) / 255 + a), every product truncated on its own.
void blendColorOver(uint8_t* pixels, int pitch, int x, int y, int width, int height, Color4B color,
                    PixelLayout layout = {});
/// The same blend of the pixels of `under` (a frame of the same size and layout) written to
/// `pixels`: a veil over a frame kept elsewhere in one pass instead of a copy and a blend.
void blendColorOnto(uint8_t* pixels, const uint8_t* under, int pitch, int x, int y, int width, int height,
                    Color4B color, PixelLayout layout = {});

/// Blends `width` × `height` pixels of a picture over as many of a frame; rows are `pitch`
/// bytes apart in each, pixels 32-bit with alpha in the top byte (ARGB8888 in memory order
/// of the machine). A source alpha a of 0 keeps the frame's pixel, 255 takes the picture's;
/// otherwise each colour channel becomes (s × a >> 8) + (d × (255 − a) >> 8) and alpha
/// (a × 255 >> 8) + (d × (255 − a) >> 8), as SDL blends.
void blendPictureOver(uint32_t* frame, int framePitch, const uint32_t* picture, int picturePitch, int width,
                      int height);

} // namespace eng
