// Injectable wall clock.
#include "engine/base/Clock.h"

namespace eng {

// While pinned_ holds a value, now() returns just that and time stands still until advance(),
// setNow() or clear() changes it.
std::optional<std::time_t> Clock::pinned_;

std::time_t Clock::now()
{
    return pinned_ ? *pinned_ : std::time(nullptr);
}

void Clock::setNow(std::time_t seconds)
{
    pinned_ = seconds;
}

void Clock::advance(std::time_t seconds)
{
    pinned_ = now() + seconds;
}

void Clock::clear()
{
    pinned_.reset();
}

} // namespace eng
