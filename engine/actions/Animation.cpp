// Frame lists and the action that steps through them.
#include "engine/actions/Animation.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/time/FrameTime.h"

#include <algorithm>
#include <cmath>

namespace eng {

// Keeps a retained list of frames with a delay and loop count, and plays it by turning elapsed
// time into a frame index. Starting looks for the frame interface on the node and remembers the
// frame it shows; advancing touches the node only when the index changes. Stopping can put the
// remembered frame back, then lets it go.
Animation::Animation(std::vector<Ref*> frames, float delay, unsigned loops)
    : frames_(std::move(frames)), delay_(delay < 0.f ? 0.f : delay), loops_(loops)
{
    for (Ref* frame : frames_) frame->retain();
}

Animation* Animation::create(const std::vector<Ref*>& frames, float delay, unsigned loops)
{
    // Nulls must go before construction, since the constructor and destructor call through each
    // pointer.
    std::vector<Ref*> kept;
    std::copy_if(frames.begin(), frames.end(), std::back_inserter(kept), [](Ref* f) { return f != nullptr; });
    if (kept.size() != frames.size()) logMessage(LogLevel::Error, "Animation: null frames dropped");
    return autoreleased(new Animation(std::move(kept), delay, loops));
}

Animation::~Animation()
{
    for (Ref* frame : frames_) frame->release();
}

float Animation::getDuration() const
{
    // Multiplied in double, so only the final result is narrowed: 4 frames of 0.25 s over 2 loops
    // give 2 s.
    return static_cast<float>(static_cast<double>(delay_) * static_cast<double>(frames_.size()) * loops_);
}

Animate::Animate(Animation* animation) : ActionInterval(animation->getDuration()), animation_(animation)
{
    animation_->retain();
}

Animate* Animate::create(Animation* animation)
{
    // This check has to come before the constructor, which reads the animation's duration.
    if (!animation) {
        logMessage(LogLevel::Error, "Animate: null animation");
        return nullptr;
    }
    return autoreleased(new Animate(animation));
}

Animate::~Animate()
{
    if (originalFrame_) originalFrame_->release();
    animation_->release();
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // No frame has index -1, so the first advance shows a frame even when the action is run again.
    shownIndex_ = -1;
    frameTarget_ = dynamic_cast<AnimationFrameTarget*>(target);
    if (!frameTarget_) {
        logMessage(LogLevel::Warning, "Animate: target %p cannot show frames", static_cast<void*>(target));
        return;
    }
    assignRetained(originalFrame_, frameTarget_->currentAnimationFrame());
}

void Animate::advanceTo(double time)
{
    const auto& frames = animation_->getFrames();
    if (!frameTarget_ || frames.empty()) return;
    const double delay = animation_->getDelayPerUnit();
    const long count = static_cast<long>(frames.size());
    const long total = count * static_cast<long>(animation_->getLoops());
    // The slot whose start the time has reached; the end shows the last frame, not a wrap.
    long slot = delay > 0.0 ? static_cast<long>(std::floor((time + kTimeEpsilon) / delay)) : total;
    // With 3 frames, 2 loops and a delay of 0.25, time 0.8 gives slot 3 and so frame 0 of the
    // second loop; time 1.5 gives slot 6, held at 5, the last frame. A zero delay goes straight to
    // the last frame, and zero loops give slot 0.
    slot = std::clamp(slot, 0L, std::max(0L, total - 1));
    const long index = slot % count;
    if (index == shownIndex_) return;
    shownIndex_ = index;
    frameTarget_->showAnimationFrame(frames[static_cast<size_t>(index)]);
}

void Animate::stop()
{
    // Restoring needs both the target and the retained frame, so it comes before they are dropped.
    if (frameTarget_ && animation_->getRestoreOriginalFrame() && originalFrame_)
        frameTarget_->showAnimationFrame(originalFrame_);
    assignRetained(originalFrame_, static_cast<Ref*>(nullptr));
    frameTarget_ = nullptr;
    ActionInterval::stop();
}

Animate* Animate::clone() const
{
    // The copy shares the same Animation and holds its own reference to it.
    return create(animation_);
}

Animate* Animate::reverse() const
{
    std::vector<Ref*> frames(animation_->getFrames().rbegin(), animation_->getFrames().rend());
    Animation* reversed = Animation::create(frames, animation_->getDelayPerUnit(), animation_->getLoops());
    // A new Animation starts with this flag off, so it has to be carried over by hand.
    reversed->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(reversed);
}

} // namespace eng
