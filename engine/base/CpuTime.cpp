// POSIX CPU-time clocks.
#include "engine/base/CpuTime.h"

#include <ctime>

namespace eng {
namespace {

double secondsOf(clockid_t clock)
{
    timespec now{};
    // A clock that cannot be read gives 0.0, with no error for the caller.
    if (clock_gettime(clock, &now) != 0) return 0.0;
    // 2 s and 500000000 ns give 2.5.
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace

double threadCpuSeconds()
{
    return secondsOf(CLOCK_THREAD_CPUTIME_ID);
}

double processCpuSeconds()
{
    return secondsOf(CLOCK_PROCESS_CPUTIME_ID);
}

} // namespace eng
