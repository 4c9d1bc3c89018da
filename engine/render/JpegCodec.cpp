// JPEG through libjpeg(-turbo), decoded straight to RGBA. libjpeg reports errors through its
// error manager, which jumps back here; as with libpng, the functions that set the jump
// keep only plain values of their own.
#include "engine/render/PictureCodecs.h"

#include <cstdio> // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>

#include <csetjmp>
#include <new>

namespace eng {
namespace {

struct ErrorJump {
    jpeg_error_mgr manager;
    jmp_buf jump;
};

[[noreturn]] void jumpOnError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}

// Corrupt-data warnings are libjpeg's own business: the decode goes on or fails by itself.
void stayQuiet(j_common_ptr) {}

bool isGreyOrRgb(const jpeg_decompress_struct& info)
{
    return info.num_components == 1 || info.num_components == 3;
}

// Reads the header and, when `out` is given, the pixels into it.
bool runLibjpeg(std::string_view bytes, int& width, int& height, Image* out)
{
    jpeg_decompress_struct info;
    ErrorJump errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jumpOnError;
    errors.manager.output_message = stayQuiet;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (!isGreyOrRgb(info) || info.image_width == 0 || info.image_height == 0 ||
        info.image_width > JDIMENSION(kLargestPictureSide) || info.image_height > JDIMENSION(kLargestPictureSide)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    width = static_cast<int>(info.image_width);
    height = static_cast<int>(info.image_height);
    if (!out) {
        jpeg_destroy_decompress(&info);
        return true;
    }
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    bool allocated = true;
    try {
        out->width = static_cast<int>(info.output_width);
        out->height = static_cast<int>(info.output_height);
        out->rgba.resize(static_cast<size_t>(info.output_width) * info.output_height * 4);
    } catch (const std::bad_alloc&) {
        allocated = false;
    }
    if (!allocated) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &out->rgba[static_cast<size_t>(info.output_scanline) * info.output_width * 4];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

bool looksLikeJpeg(std::string_view bytes)
{
    return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xff &&
           static_cast<unsigned char>(bytes[1]) == 0xd8 && static_cast<unsigned char>(bytes[2]) == 0xff;
}

bool readJpegSize(std::string_view bytes, int& width, int& height)
{
    return looksLikeJpeg(bytes) && runLibjpeg(bytes, width, height, nullptr);
}

bool decodeJpeg(std::string_view bytes, Image& out)
{
    if (!looksLikeJpeg(bytes)) return false;
    Image image;
    int width = 0, height = 0;
    if (!runLibjpeg(bytes, width, height, &image)) return false;
    out = std::move(image);
    return true;
}

} // namespace eng
