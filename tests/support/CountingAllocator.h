// Replaces the global operator new / delete of a test binary with malloc-based versions
// that count allocations while `allocationCounting::enabled` is set on the allocating
// thread. Include it in exactly one source file of a test binary: the replacements are
// ordinary (non-inline) definitions.
#pragma once

#include <cstdlib>
#include <new>

namespace allocationCounting {
// Per thread: what is measured is the frame's own thread; the renderer's picture-decoding
// workers allocate whenever they run, which would make the count depend on timing.
inline thread_local bool enabled = false;
inline long count = 0;
} // namespace allocationCounting

void* operator new(std::size_t size)
{
    if (allocationCounting::enabled) ++allocationCounting::count;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

// Library code also uses the nothrow form; it must pair with the free-based delete below.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (allocationCounting::enabled) ++allocationCounting::count;
    return std::malloc(size ? size : 1);
}

// GCC cannot see that these deletes pair with the malloc-based new above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
#pragma GCC diagnostic pop
