// The engine's own PNG and JPEG decoding (libpng and libjpeg, safe on any thread) gives
// SDL_image's pixels for every picture the game ships, and the size its header declares.
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace eng;

namespace {

// Binary mode keeps the bytes unchanged; a file that cannot be opened gives an empty string.
std::string fileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

} // namespace

TEST(PictureDecoding, EveryShippedPictureDecodesAsSdlImageDecodesIt)
{
    int pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SLOTS_ASSET_DIR)) {
        const std::string extension = entry.path().extension().string();
        // The match is exact, so endings such as .PNG or .jpeg are passed over.
        if (extension != ".png" && extension != ".jpg") continue;
        SCOPED_TRACE(entry.path().string());
        ++pictures;
        const std::string bytes = fileBytes(entry.path().string());
        // SDL reads straight from bytes without copying them, so the string must outlive the load;
        // the final 1 lets IMG_Load_RW close the stream.
        SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
        ASSERT_NE(loaded, nullptr);
        // RGBA32 means the byte order R, G, B, A on every machine, the layout ours.rgba is
        // compared in.
        SDL_Surface* reference = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(reference, nullptr);
        int width = 0, height = 0;
        Image ours;
        EXPECT_TRUE(readPictureSize(bytes, width, height));
        EXPECT_TRUE(decodePngOrJpeg(bytes, ours));
        EXPECT_EQ(width, reference->w);
        EXPECT_EQ(height, reference->h);
        // Sizes come first: with a smaller picture of ours, the row comparison would read past its
        // end.
        bool same = ours.width == reference->w && ours.height == reference->h;
        for (int row = 0; same && row < reference->h; ++row) {
            // SDL's rows may be padded, so they step by pitch, while ours follow each other at
            // width × 4 bytes.
            same = std::memcmp(static_cast<const uint8_t*>(reference->pixels) + static_cast<size_t>(row) * reference->pitch,
                               &ours.rgba[static_cast<size_t>(row) * ours.width * 4], static_cast<size_t>(ours.width) * 4) == 0;
        }
        EXPECT_TRUE(same) << "pixels differ from SDL_image's";
        SDL_FreeSurface(reference);
    }
    // An empty asset folder would otherwise pass with nothing compared.
    EXPECT_GT(pictures, 100) << "the built assets are missing";
}
