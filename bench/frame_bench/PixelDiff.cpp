// Pixel-by-pixel comparison of two RGBA frames.
#include "PixelDiff.h"

#include <algorithm>
#include <cstring>

namespace framebench {

// Compares four bytes per pixel, alpha included, so a pixel counts once however many channels
// differ; unequal sizes give the larger frame's whole pixel count.
size_t countDifferingPixels(const eng::Image& a, const eng::Image& b)
{
    if (a.width != b.width || a.height != b.height) {
        return std::max(a.rgba.size(), b.rgba.size()) / 4;
    }
    size_t differing = 0;
    for (size_t i = 0; i + 4 <= a.rgba.size(); i += 4) differing += std::memcmp(&a.rgba[i], &b.rgba[i], 4) != 0;
    return differing;
}

} // namespace framebench
