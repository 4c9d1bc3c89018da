// Interpolation of node properties for the interval actions.
#include "engine/actions/IntervalActions.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace eng {

namespace {

// Animates a node's position, scale, rotation, opacity and colour. Starting an action records the
// node's current value, and each update computes the new value from that start and the progress t
// rather than from the previous frame, so errors do not build up and the start must come first.
// Some actions also work out their change or end value at the start, once the node's state is
// known. Copies are built from the parameters, not from the progress of a running action.
float lerp(float from, float to, float t)
{
    return from + (to - from) * t;
}

uint8_t lerpByte(uint8_t from, uint8_t to, float t)
{
    // An ease may pass progress outside 0 to 1, and converting an out-of-range float to a byte is
    // undefined, so the value is limited first. From 200 to 255 at t = 1.2 gives 266, stored as
    // 255.
    const float v = std::round(lerp(from, to, t));
    return static_cast<uint8_t>(v < 0.f ? 0.f : (v > 255.f ? 255.f : v));
}

} // namespace

// ---- move ----

MoveBy* MoveBy::create(float duration, const Vec2& delta)
{
    return autoreleased(new MoveBy(duration, delta));
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read at start rather than at creation, so a move inside a sequence begins where the step
    // before ended.
    start_ = target->getPosition();
}

void MoveBy::update(float t)
{
    target_->setPosition(start_ + delta_ * t);
}

MoveBy* MoveBy::clone() const { return create(getDuration(), delta_); }
MoveBy* MoveBy::reverse() const { return create(getDuration(), -delta_); }

MoveTo* MoveTo::create(float duration, const Vec2& position)
{
    return autoreleased(new MoveTo(duration, position));
}

void MoveTo::startWithTarget(Node* target)
{
    MoveBy::startWithTarget(target);
    // The base call has just set start_. Working out the difference on each start lets the same
    // action run again from another position.
    delta_ = end_ - start_;
}

MoveTo* MoveTo::clone() const { return create(getDuration(), end_); }
// The starting position is unknown until the action runs, so there is no way back to build; the
// reverse is the same move.
MoveTo* MoveTo::reverse() const { return clone(); }

// ---- jump ----

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps)
{
    return autoreleased(new JumpBy(duration, delta, height, jumps));
}

void JumpBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpBy::update(float t)
{
    // Each hop is the parabola 4h·f·(1−f) over its share f of the time: zero at both ends.
    const float f = std::fmod(t * static_cast<float>(jumps_), 1.f);
    // With 2 jumps and height 40, t = 0.25 gives f = 0.5 and a hop of 40, while t = 0.5 gives f =
    // 0 and touches down. At t = 1 f is 0 again, so the node lands exactly on start plus delta.
    const float hop = height_ * 4.f * f * (1.f - f);
    target_->setPosition(start_ + delta_ * t + Vec2(0.f, hop));
}

JumpBy* JumpBy::clone() const { return create(getDuration(), delta_, height_, jumps_); }
JumpBy* JumpBy::reverse() const { return create(getDuration(), -delta_, height_, jumps_); }

// ---- scale ----

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = Vec2(target->getScaleX(), target->getScaleY());
}

void ScaleTo::update(float t)
{
    target_->setScale(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t));
}

ScaleTo* ScaleTo::clone() const { return create(getDuration(), end_.x, end_.y); }
ScaleTo* ScaleTo::reverse() const { return clone(); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY)
{
    return autoreleased(new ScaleBy(duration, factorX, factorY));
}

void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    // The base has just read start_; the end scale follows from it, so scale 2 with factor 1.5
    // ends at 3. clone() passes factor_ because end_ belongs to one run.
    end_ = Vec2(start_.x * factor_.x, start_.y * factor_.y);
}

ScaleBy* ScaleBy::clone() const { return create(getDuration(), factor_.x, factor_.y); }

ScaleBy* ScaleBy::reverse() const
{
    // A zero factor cannot be undone; keep the scale rather than divide by zero.
    const auto inverse = [](float f) { return f == 0.f ? 1.f : 1.f / f; };
    // Each axis is inverted on its own: factors 2 and 0.5 become 0.5 and 2.
    return create(getDuration(), inverse(factor_.x), inverse(factor_.y));
}

// ---- rotate ----

RotateBy* RotateBy::create(float duration, float degrees)
{
    return autoreleased(new RotateBy(duration, degrees));
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t)
{
    target_->setRotation(start_ + delta_ * t);
}

RotateBy* RotateBy::clone() const { return create(getDuration(), delta_); }
RotateBy* RotateBy::reverse() const { return create(getDuration(), -delta_); }

RotateTo* RotateTo::create(float duration, float degrees)
{
    return autoreleased(new RotateTo(duration, degrees));
}

void RotateTo::startWithTarget(Node* target)
{
    RotateBy::startWithTarget(target);
    // Takes the shorter way round. fmod keeps the sign and leaves less than a full turn, and the
    // two tests bring the result within -180 to 180. From 350 to 10 the difference is -340, which
    // becomes 20, so the node finishes at 370, the same angle as 10. A half turn keeps its sign.
    float delta = std::fmod(end_ - start_, 360.f);
    if (delta > 180.f) delta -= 360.f;
    if (delta < -180.f) delta += 360.f;
    delta_ = delta;
}

RotateTo* RotateTo::clone() const { return create(getDuration(), end_); }
RotateTo* RotateTo::reverse() const { return clone(); }

// ---- fade and tint ----

FadeTo* FadeTo::create(float duration, uint8_t opacity)
{
    return autoreleased(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t)
{
    target_->setOpacity(lerpByte(start_, end_, t));
}

FadeTo* FadeTo::clone() const { return create(getDuration(), end_); }
// The opacity before the fade is known only at run time, so the reverse repeats the same fade.
FadeTo* FadeTo::reverse() const { return clone(); }

FadeIn* FadeIn::create(float duration)
{
    return autoreleased(new FadeIn(duration));
}

FadeTo* FadeIn::reverse() const
{
    // Unlike a general fade, this one has a fixed opposite, so it can be reversed without knowing
    // the node's opacity.
    return FadeOut::create(getDuration());
}

FadeOut* FadeOut::create(float duration)
{
    return autoreleased(new FadeOut(duration));
}

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b)
{
    return autoreleased(new TintTo(duration, Color3B{r, g, b}));
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t)
{
    // Each channel is interpolated and rounded separately.
    target_->setColor({lerpByte(start_.r, end_.r, t), lerpByte(start_.g, end_.g, t),
                       lerpByte(start_.b, end_.b, t)});
}

TintTo* TintTo::clone() const { return create(getDuration(), end_.r, end_.g, end_.b); }
TintTo* TintTo::reverse() const { return clone(); }

// ---- delay ----

DelayTime* DelayTime::create(float duration)
{
    return autoreleased(new DelayTime(duration));
}

DelayTime* DelayTime::clone() const { return create(getDuration()); }
// A pause has no direction, so in a reversed sequence it keeps its length and only changes place.
DelayTime* DelayTime::reverse() const { return clone(); }

} // namespace eng
