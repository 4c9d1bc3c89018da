// One pass over the rectangle's bytes; SSE2 where the processor has it, the same
// arithmetic one byte or one pixel at a time elsewhere.
#include "engine/render/SurfaceBlend.h"

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

inline uint32_t blendPixel(uint32_t s, uint32_t d)
{
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t weight = shift == 24 ? 255u : a;
        const uint32_t sc = (s >> shift) & 255u, dc = (d >> shift) & 255u;
        out |= (((sc * weight) >> 8) + ((dc * (255u - a)) >> 8)) << shift;
    }
    return out;
}

// One row: `bytes` bytes of `under` blended into `out` (the same row, or another frame's).
inline void blendRow(uint8_t* out, const uint8_t* under, size_t bytes, uint16_t keep, const uint8_t* added)
{
    size_t i = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time, the same arithmetic in 16-bit lanes.
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    const __m128i weight = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i add = _mm_loadu_si128(reinterpret_cast<const __m128i*>(added));
    for (; i + 16 <= bytes; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(under + i));
        __m128i low = _mm_mullo_epi16(_mm_unpacklo_epi8(v, zero), weight);
        __m128i high = _mm_mullo_epi16(_mm_unpackhi_epi8(v, zero), weight);
        low = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(low, one), _mm_srli_epi16(low, 8)), 8);
        high = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(high, one), _mm_srli_epi16(high, 8)), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_add_epi8(_mm_packus_epi16(low, high), add));
    }
#endif
    for (; i < bytes; ++i) out[i] = blendChannel(under[i], keep, added[i % 4]);
}

void blendColorRows(uint8_t* pixels, const uint8_t* under, int pitch, int x, int y, int width, int height,
                    Color4B color, PixelLayout layout)
{
    if (width <= 0 || height <= 0) return;
    const auto keep = static_cast<uint16_t>(255u - color.a);
    // What the colour adds to each byte of four pixels, in memory order.
    uint8_t added[16];
    for (int i = 0; i < 16; i += 4) {
        added[i + layout.red] = divideBy255(color.r * color.a);
        added[i + layout.green] = divideBy255(color.g * color.a);
        added[i + layout.blue] = divideBy255(color.b * color.a);
        added[i + layout.alpha] = color.a;
    }
    const size_t bytes = static_cast<size_t>(width) * 4;
    for (int row = 0; row < height; ++row) {
        const size_t offset = static_cast<size_t>(y + row) * pitch + static_cast<size_t>(x) * 4;
        blendRow(pixels + offset, under + offset, bytes, keep, added);
    }
}

#if defined(__SSE2__)
// Four pixels: the same arithmetic in 16-bit lanes; all-clear and all-opaque groups
// (most of a picture's pixels) skip the multiplications.
inline void blendFour(uint32_t* d, const uint32_t* s)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const __m128i alpha = _mm_srli_epi32(source, 24);
    const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
    const __m128i opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
    if (_mm_movemask_epi8(clear) == 0xFFFF) return;
    if (_mm_movemask_epi8(opaque) == 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), source);
        return;
    }
    const __m128i target = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i pairs = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
    const __m128i aLow = _mm_unpacklo_epi32(pairs, pairs), aHigh = _mm_unpackhi_epi32(pairs, pairs);
    // Colour lanes weigh the source by a, the alpha lane by 255; the frame by 255 − a.
    const __m128i wLow = _mm_or_si128(_mm_andnot_si128(alphaLanes, aLow), alphaLanes);
    const __m128i wHigh = _mm_or_si128(_mm_andnot_si128(alphaLanes, aHigh), alphaLanes);
    const __m128i kLow = _mm_sub_epi16(full, aLow), kHigh = _mm_sub_epi16(full, aHigh);
    const __m128i sLow = _mm_unpacklo_epi8(source, zero), sHigh = _mm_unpackhi_epi8(source, zero);
    const __m128i dLow = _mm_unpacklo_epi8(target, zero), dHigh = _mm_unpackhi_epi8(target, zero);
    const __m128i low = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sLow, wLow), 8),
                                      _mm_srli_epi16(_mm_mullo_epi16(dLow, kLow), 8));
    const __m128i high = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sHigh, wHigh), 8),
                                       _mm_srli_epi16(_mm_mullo_epi16(dHigh, kHigh), 8));
    __m128i blended = _mm_packus_epi16(low, high);
    blended = _mm_or_si128(_mm_and_si128(opaque, source), _mm_andnot_si128(opaque, blended));
    blended = _mm_or_si128(_mm_and_si128(clear, target), _mm_andnot_si128(clear, blended));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), blended);
}
#endif

} // namespace

void blendColorOver(uint8_t* pixels, int pitch, int x, int y, int width, int height, Color4B color,
                    PixelLayout layout)
{
    blendColorRows(pixels, pixels, pitch, x, y, width, height, color, layout);
}

void blendColorOnto(uint8_t* pixels, const uint8_t* under, int pitch, int x, int y, int width, int height,
                    Color4B color, PixelLayout layout)
{
    blendColorRows(pixels, under, pitch, x, y, width, height, color, layout);
}

void blendPictureOver(uint32_t* frame, int framePitch, const uint32_t* picture, int picturePitch, int width,
                      int height)
{
    for (int row = 0; row < height; ++row) {
        auto* d =
            reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(frame) + static_cast<size_t>(row) * framePitch);
        const auto* s = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(picture) +
                                                          static_cast<size_t>(row) * picturePitch);
        int i = 0;
#if defined(__SSE2__)
        for (; i + 4 <= width; i += 4) blendFour(d + i, s + i);
#endif
        for (; i < width; ++i) d[i] = blendPixel(s[i], d[i]);
    }
}

} // namespace eng
