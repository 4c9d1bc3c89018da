// One pass over the rectangle's bytes, written so that the compiler can run it in vector lanes.
#include "engine/render/SurfaceBlend.h"

#include <cstddef>

namespace eng {
namespace {

// One channel: dst × keep / 255 + added, with x / 255 truncated as (x + 1 + x / 256) / 256,
// exact for every product of two bytes, and in 16 bits so it fits eight to a vector lane.
inline uint8_t blendChannel(uint8_t dst, uint16_t keep, uint8_t added)
{
    const auto product = static_cast<uint16_t>(dst * keep);
    return static_cast<uint8_t>(((product + 1 + (product >> 8)) >> 8) + added);
}

constexpr uint8_t divideBy255(unsigned x)
{
    return static_cast<uint8_t>((x + 1 + (x >> 8)) >> 8);
}

} // namespace

void blendColorOver(uint8_t* pixels, int pitch, int x, int y, int width, int height, Color4B color)
{
    if (width <= 0 || height <= 0) return;
    const auto keep = static_cast<uint16_t>(255u - color.a);
    // What the colour adds to each byte of four pixels, in memory order.
    uint8_t added[16];
    for (int i = 0; i < 16; i += 4) {
        added[i] = divideBy255(color.r * color.a);
        added[i + 1] = divideBy255(color.g * color.a);
        added[i + 2] = divideBy255(color.b * color.a);
        added[i + 3] = color.a;
    }
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int row = 0; row < height; ++row) {
        uint8_t* p = pixels + static_cast<size_t>(y + row) * pitch + static_cast<size_t>(x) * 4;
        size_t i = 0;
        // Four pixels at a time: a fixed-length inner loop the compiler turns into vector code.
        for (; i + 16 <= rowBytes; i += 16) {
            for (size_t k = 0; k < 16; ++k) p[i + k] = blendChannel(p[i + k], keep, added[k]);
        }
        for (; i < rowBytes; ++i) p[i] = blendChannel(p[i], keep, added[i % 4]);
    }
}

} // namespace eng
