// Picture decoding (PNG and JPEG by our own libpng and libjpeg calls, other formats through
// SDL2_image) and PNG writing through SDL2_image; every picture is RGBA in memory from the
// door on.
#include "engine/render/Image.h"

#include "engine/base/CpuTime.h"
#include "engine/render/PictureCodecs.h"
#include "engine/render/SdlSurface.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

namespace eng {
namespace {

// Turns encoded bytes into RGBA pictures and pictures into PNG files, keeping count of the
// decoding work. decodeImage picks a decoder by the leading bytes, and loadImageFile only reads a
// file and hands it over. Both decoding entry points hold a DecodeCost, which adds to the shared
// atomics and to the calling thread's own record. SDL surfaces are the bridge for other formats
// and for writing: imageFromSurface copies pixels out, surfaceViewOf lends them.
std::atomic<long> decodedPictures{0};
std::atomic<long long> decodeNanoseconds{0};
thread_local DecodeStats threadDecodes;

// Adds the CPU time of one decode, on the thread doing it, to the process-wide counters.
class DecodeCost {
public:
    // Runs on whichever return the decoder takes, so failed decodes are counted too.
    ~DecodeCost()
    {
        const double spent = threadCpuSeconds() - start_;
        ++decodedPictures;
        // Kept as whole nanoseconds so that threads can add to an integer atomic: 0.5 s adds
        // 500000000.
        decodeNanoseconds += static_cast<long long>(spent * 1e9);
        ++threadDecodes.pictures;
        threadDecodes.cpuSeconds += spent;
    }

private:
    double start_ = threadCpuSeconds();
};

} // namespace

DecodeStats decodeStats()
{
    return DecodeStats{decodedPictures.load(), static_cast<double>(decodeNanoseconds.load()) * 1e-9};
}

DecodeStats threadDecodeStats()
{
    return threadDecodes;
}

Image Image::filled(int width, int height, Color4B fill)
{
    Image image;
    image.width = std::max(width, 0);
    image.height = std::max(height, 0);
    // Widened to size_t before multiplying, as the byte count of a large picture can exceed an
    // int.
    image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
    image.fillRect(0, 0, image.width, image.height, fill);
    return image;
}

bool Image::isOpaque() const
{
    if (empty()) return false;
    uint8_t all = 255;
    // Alpha is the fourth byte of each pixel. One value below 255 clears a bit for good: 255 & 254
    // leaves 254.
    for (size_t i = 3; i < rgba.size(); i += 4) all &= rgba[i];
    return all == 255;
}

Color4B Image::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // With a width of 10, pixel (3, 2) is number 23 and starts at byte 92.
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4B color)
{
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

void Image::fillRect(int x, int y, int w, int h, Color4B color)
{
    // For x = -2 and w = 5 the columns are 0 to 2; a rectangle wholly outside leaves the loops
    // nothing to do.
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, width), y1 = std::min(y + h, height);
    for (int row = y0; row < y1; ++row) {
        for (int col = x0; col < x1; ++col) setPixel(col, row, color);
    }
}

bool imageFromSurface(SDL_Surface* surface, Image& out)
{
    if (!surface) return false;
    // RGBA32 means the bytes R, G, B, A in memory on either endianness, as Image stores them. The
    // caller still owns `surface`.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!converted) return false;
    Image image;
    image.width = converted->w;
    image.height = converted->h;
    image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
    SDL_LockSurface(converted);
    for (int row = 0; row < image.height; ++row) {
        // Copied row by row because a surface's pitch may be wider than its pixels.
        std::memcpy(&image.rgba[static_cast<size_t>(row) * image.width * 4],
                    static_cast<const uint8_t*>(converted->pixels) + static_cast<size_t>(row) * converted->pitch,
                    static_cast<size_t>(image.width) * 4);
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    // Assigned last, so a failure leaves `out` as it was.
    out = std::move(image);
    return true;
}

SDL_Surface* surfaceViewOf(const Image& image)
{
    // The surface borrows the pixels: `image` must outlive it and not be resized meanwhile, and
    // freeing the surface leaves them alone.
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                              image.height, 32, image.width * 4,
                                              SDL_PIXELFORMAT_RGBA32);
}

bool loadImageFile(const std::string& path, Image& out)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return decodeImage(bytes, out);
}

bool decodePngOrJpeg(std::string_view bytes, Image& out)
{
    const DecodeCost cost;
    return looksLikePng(bytes) ? decodePng(bytes, out) : decodeJpeg(bytes, out);
}

bool decodeImage(std::string_view bytes, Image& out)
{
    // SDL_RWFromConstMem takes its size as an int.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return false;
    // The decoders are called directly below, not through decodePngOrJpeg, which would count the
    // picture twice.
    const DecodeCost cost;
    if (looksLikePng(bytes)) return decodePng(bytes, out);
    // A JPEG that decodeJpeg refuses, such as a CMYK one, still gets its chance with SDL_image; a
    // PNG's failure is final.
    if (looksLikeJpeg(bytes) && decodeJpeg(bytes, out)) return true;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes IMG_Load_RW close the stream, also when loading fails.
    SDL_Surface* surface = stream ? IMG_Load_RW(stream, 1) : nullptr;
    bool ok = imageFromSurface(surface, out);
    if (surface) SDL_FreeSurface(surface);
    return ok;
}

bool readPictureSize(std::string_view bytes, int& width, int& height)
{
    return readPngSize(bytes, width, height) || readJpegSize(bytes, width, height);
}

bool saveImagePng(const Image& image, const std::string& path)
{
    if (image.empty()) return false;
    SDL_Surface* surface = surfaceViewOf(image);
    if (!surface) return false;
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace eng
