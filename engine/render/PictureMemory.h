// Giving the memory of let-go pictures back to the system. A picture is a block of a
// hundred kilobytes to a few megabytes that comes and goes: decoded on a worker, let go once
// a renderer holds its own copy, dropped with the scene that showed it. glibc's malloc
// serves blocks over its mmap threshold from mappings of their own, returned at free, but
// raises that threshold to the largest such block freed; after the first picture is let go,
// later ones come from the heaps of the threads that decoded them, and the holes they leave
// there stay resident (10-15 MB of a level's peak). Two settings give them back:
// whole-screen pictures (1 MB and over) keep mappings of their own, and the holes of the
// smaller ones are handed back a few times in a run, after pictures were let go. Mapping
// every picture on its own would do as well for memory, but starting every small picture
// at the same offset in its page costs the mid-spin frame 8-10 % in cache conflicts.
#pragma once

#include <cstddef>

namespace eng {

/// Pictures this large or larger are kept in mappings of their own.
constexpr size_t kMappedPictureBytes = 1u << 20;
/// Freed picture bytes that make it worth handing the heaps' free pages back.
constexpr size_t kPictureTrimBytes = 1u << 20;

/// Keeps every block of kMappedPictureBytes or more in a mapping of its own, given back to
/// the system when it is freed. Called once at start, before the first picture.
void keepLargePicturesMapped();
/// Counts `bytes` of picture pixels freed (let go, or gone with their texture).
void notePicturePixelsFreed(size_t bytes);
/// Called once a frame: once kPictureTrimBytes or more were freed since the last time, hands
/// the free pages of every thread's heap back to the system (glibc's malloc_trim: a walk of
/// the free lists and a system call per free run of pages). Both do nothing on other C
/// libraries, whose allocators give large blocks back on their own.
void giveBackFreedPictureMemory();

} // namespace eng
