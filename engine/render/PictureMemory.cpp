// The allocator setting behind keepPictureBlocksMapped (glibc's mallopt).
#include "engine/render/PictureMemory.h"

#include <cstdlib> // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

void keepPictureBlocksMapped()
{
#if defined(__GLIBC__)
    // glibc's own starting threshold; setting it turns the raising off. Nothing the frame
    // loop allocates every frame is this large, so no frame pays for a mapping.
    constexpr int kPictureBlock = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kPictureBlock);
#endif
}

} // namespace eng
