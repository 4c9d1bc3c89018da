// Where pictures' pixels live in the process's heap. A picture is a block of a hundred
// kilobytes to a few megabytes that comes and goes: decoded on a worker, let go once a
// renderer holds its own copy, scaled copies dropped after a while. glibc's malloc serves a
// block over its mmap threshold from a mapping of its own and returns it at free, but it
// raises that threshold to the largest such block freed. After the first picture is let
// go, later ones come from the heaps of the threads that decoded them, and the holes they
// leave there stay resident (10-15 MB of a level's peak).
#pragma once

namespace eng {

/// Keeps every block of picture size (128 KB and over) in a mapping of its own, given back
/// to the system when it is freed. Called once at start, before the first picture; does
/// nothing on other C libraries, whose allocators give large blocks back on their own.
void keepPictureBlocksMapped();

} // namespace eng
