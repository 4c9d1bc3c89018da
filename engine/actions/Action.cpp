// Time bookkeeping shared by every finite action.
#include "engine/actions/Action.h"

#include "engine/time/FrameTime.h"

namespace eng {

// Turns summed frame time into progress: step() feeds advanceTo(), which becomes update() for
// intervals and a single execute() for instants. Starting again resets the sum and flags.
void FiniteTimeAction::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    elapsed_ = 0.0;
    stepped_ = false;
}

void FiniteTimeAction::step(double dt)
{
    elapsed_ += dt;
    stepped_ = true;
    // Overshoot is cut off: 0.51 s into a 0.5 s action passes 0.5.
    advanceTo(timeReached(elapsed_, duration_) ? duration_ : elapsed_);
}

bool FiniteTimeAction::isDone() const
{
    // Without stepped_, a zero-length action would count as done before its first step.
    return stepped_ && timeReached(elapsed_, duration_);
}

void ActionInterval::advanceTo(double time)
{
    const double duration = getDuration();
    update(duration <= 0.0 || timeReached(time, duration) ? 1.f : static_cast<float>(time / duration));
}

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::advanceTo(double /*time*/)
{
    if (done_) return;
    done_ = true;
    execute();
}

} // namespace eng
