// Blending a colour straight into the pixels of an RGBA frame in memory, for the off-screen
// backend. SDL's software renderer has no fast path for this byte order: a filled rectangle
// is blended pixel by pixel through its generic format code, and the two triangles of a
// rectangle drawn as geometry each go through a frame-sized scratch surface and a blit that
// divides by 256 for 255 (leaving an opaque frame at alpha 253). One pass over the bytes
// with the exact arithmetic of SDL's rectangle fill costs a fraction of either and gives
// the rectangle fill's pixels. Engine-internal; depends on nothing.
#pragma once

#include "engine/base/Color.h"

#include <cstdint>

namespace eng {

/// Blends `color` over the `width` × `height` pixels at (x, y) of an RGBA frame whose rows
/// are `pitch` bytes apart; the rectangle must lie inside the frame. Each channel becomes
/// dst × (255 − a) / 255 + c × a / 255 (alpha: dst × (255 − a) / 255 + a), every product
/// truncated on its own.
void blendColorOver(uint8_t* pixels, int pitch, int x, int y, int width, int height, Color4B color);

} // namespace eng
