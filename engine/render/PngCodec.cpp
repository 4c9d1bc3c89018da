// PNG through libpng. libpng reports errors by longjmp, so every libpng call happens in a
// function whose own locals are plain values, and the pixels live in the caller's Image.
#include "engine/render/PictureCodecs.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>
#include <vector>

namespace eng {
namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

struct ByteReader {
    const unsigned char* data;
    size_t size;
    size_t at;
};

void readBytes(png_structp png, png_bytep out, png_size_t count)
{
    auto* reader = static_cast<ByteReader*>(png_get_io_ptr(png));
    if (count > reader->size - reader->at) png_error(png, "truncated");
    std::memcpy(out, reader->data + reader->at, count);
    reader->at += count;
}

// A broken file is a false result for the caller to report, not a line on stderr.
[[noreturn]] void jumpOnError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// libpng's warnings (unknown chunks, odd profiles) change nothing about the pixels.
void ignoreWarning(png_structp, png_const_charp) {}

uint32_t bigEndian32(const unsigned char* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Decodes into `out` (rows of `rowPointers` point into it once the size is known).
bool decodeWithLibpng(std::string_view bytes, Image& out, std::vector<png_bytep>& rowPointers)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, jumpOnError, ignoreWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    ByteReader reader{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, readBytes);
    png_set_user_limits(png, kLargestPictureSide, kLargestPictureSide);
    png_read_info(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) png_error(png, "not 8-bit RGBA");
    bool allocated = true;
    try {
        out.width = static_cast<int>(width);
        out.height = static_cast<int>(height);
        out.rgba.resize(static_cast<size_t>(width) * height * 4);
        rowPointers.resize(height);
    } catch (const std::bad_alloc&) {
        allocated = false;
    }
    if (!allocated) png_error(png, "out of memory");
    for (png_uint_32 row = 0; row < height; ++row) rowPointers[row] = &out.rgba[static_cast<size_t>(row) * width * 4];
    png_read_image(png, rowPointers.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

} // namespace

bool looksLikePng(std::string_view bytes)
{
    return bytes.size() >= sizeof kSignature && std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

bool readPngSize(std::string_view bytes, int& width, int& height)
{
    // The signature, then the IHDR chunk: length 13, type, width, height (big-endian).
    if (!looksLikePng(bytes) || bytes.size() < 24) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bigEndian32(p + 8) != 13 || std::memcmp(p + 12, "IHDR", 4) != 0) return false;
    const uint32_t w = bigEndian32(p + 16), h = bigEndian32(p + 20);
    if (w == 0 || h == 0 || w > uint32_t(kLargestPictureSide) || h > uint32_t(kLargestPictureSide)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool decodePng(std::string_view bytes, Image& out)
{
    if (!looksLikePng(bytes)) return false;
    Image image;
    std::vector<png_bytep> rowPointers;
    if (!decodeWithLibpng(bytes, image, rowPointers)) return false;
    out = std::move(image);
    return true;
}

} // namespace eng
