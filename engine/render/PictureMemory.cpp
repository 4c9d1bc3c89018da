// glibc's mallopt and malloc_trim behind the picture memory settings, and the count of
// freed picture bytes.
#include "engine/render/PictureMemory.h"

#include <cstdlib> // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {
namespace {

size_t freedSinceTrim = 0; // textures let go of pixels on the rendering thread only

} // namespace

void keepLargePicturesMapped()
{
#if defined(__GLIBC__)
    // Setting the threshold also turns its raising off. Nothing the frame loop allocates
    // every frame is this large, so no frame pays for a mapping.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMappedPictureBytes));
#endif
}

void notePicturePixelsFreed(size_t bytes)
{
    freedSinceTrim += bytes;
}

void giveBackFreedPictureMemory()
{
    if (freedSinceTrim < kPictureTrimBytes) return;
    freedSinceTrim = 0;
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace eng
