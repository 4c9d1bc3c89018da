// How the engine decides that summed frame time has reached a duration. Frame times are
// summed in double; the comparison forgives 1e-6 s so that sixty 1/60 s frames reach
// exactly 1.0 s whichever way the sum rounds. Shared by timers and actions.
#pragma once

namespace eng {

/// Slack, in seconds, within which summed frame time counts as having reached a duration.
inline constexpr double kTimeEpsilon = 1e-6;

/// True once `elapsed` seconds have reached `duration`.
constexpr bool timeReached(double elapsed, double duration)
{
    return elapsed >= duration - kTimeEpsilon;
}

} // namespace eng
