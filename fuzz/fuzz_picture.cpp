// Fuzz target: PNG and JPEG headers and decoding (the engine's own libpng and libjpeg
// calls). A picture that decodes has the size its header declares.
#include "engine/render/Image.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    int width = 0, height = 0;
    if (!eng::readPictureSize(bytes, width, height)) return 0;
    eng::Image image;
    if (eng::decodePngOrJpeg(bytes, image) && (image.width != width || image.height != height)) std::abort();
    return 0;
}
