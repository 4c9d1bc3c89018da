// Easing curves and the wrapper that feeds them to the inner action.
#include "engine/actions/EaseActions.h"

#include "engine/base/Log.h"

#include <cmath>

namespace eng {

namespace {

// A non-positive rate would turn the curve into a division by zero; 1 means "no easing".
float safeRate(float rate)
{
    // Written as a test for greater than zero, so NaN also becomes 1.
    return rate > 0.f ? rate : 1.f;
}

} // namespace

bool ActionEase::acceptsInner(const ActionInterval* inner)
{
    // The factories call this before construction, because the constructor reads the inner
    // action's duration.
    if (!inner) logMessage(LogLevel::Error, "ease: null action");
    return inner != nullptr;
}

ActionEase::ActionEase(ActionInterval* inner) : ActionInterval(inner->getDuration()), inner_(inner)
{
    // The ease lasts as long as the action it wraps; only the progress inside that time is warped.
    inner_->retain();
}

ActionEase::~ActionEase()
{
    inner_->release();
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // The inner action needs its own start to record the node's state before update() reaches it.
    inner_->startWithTarget(target);
}

void ActionEase::update(float t)
{
    // The end bypasses the curve, so rounding in it cannot leave the inner action short of its
    // final value.
    inner_->update(t >= 1.f ? 1.f : curve(t));
}

void ActionEase::stop()
{
    inner_->stop();
    ActionInterval::stop();
}

EaseIn* EaseIn::create(ActionInterval* inner, float rate)
{
    return acceptsInner(inner) ? autoreleased(new EaseIn(inner, safeRate(rate))) : nullptr;
}

// With rate 2, halfway through the time gives 0.25 of the progress.
float EaseIn::curve(float t) const { return std::pow(t, rate_); }
EaseIn* EaseIn::clone() const { return create(inner_->clone(), rate_); }
ActionEase* EaseIn::reverse() const { return EaseOut::create(inner_->reverse(), rate_); }

EaseOut* EaseOut::create(ActionInterval* inner, float rate)
{
    return acceptsInner(inner) ? autoreleased(new EaseOut(inner, safeRate(rate))) : nullptr;
}

// With rate 2, a quarter of the time already gives 0.5 of the progress.
float EaseOut::curve(float t) const { return std::pow(t, 1.f / rate_); }
EaseOut* EaseOut::clone() const { return create(inner_->clone(), rate_); }
ActionEase* EaseOut::reverse() const { return EaseIn::create(inner_->reverse(), rate_); }

EaseBounceOut* EaseBounceOut::create(ActionInterval* inner)
{
    return acceptsInner(inner) ? autoreleased(new EaseBounceOut(inner)) : nullptr;
}

float EaseBounceOut::curve(float t) const
{
    // Four parabolic arcs of falling height, each touching 1 where it starts and ends.
    constexpr float k = 7.5625f;
    // k is d squared, so the first arc reaches 1 at t = 1/d. The later arcs are centred on their
    // low points 0.75, 0.9375 and 0.984375. For t = 0.5 the second branch shifts t to about -0.045
    // and returns about 0.766.
    constexpr float d = 2.75f;
    if (t < 1.f / d) return k * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

EaseBounceOut* EaseBounceOut::clone() const { return create(inner_->clone()); }
// The inner action is reversed but the curve is not, so the bounce still comes at the end.
EaseBounceOut* EaseBounceOut::reverse() const { return create(inner_->reverse()); }

} // namespace eng
