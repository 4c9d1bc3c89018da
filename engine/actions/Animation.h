// Frame animation. An Animation is a list of frames shown for `delay` seconds each; the
// frames are opaque Ref objects (sprite frames, once rendering defines them). Animate shows
// them on any target that implements AnimationFrameTarget — Sprite does, with its own frame
// type — so this file needs to know nothing about textures.
#pragma once

#include "engine/actions/Action.h"

#include <vector>

namespace eng {

/// What a node must offer to be animated frame by frame.
class AnimationFrameTarget {
public:
    /// Shows `frame` (one of the Animation's items).
    virtual void showAnimationFrame(Ref* frame) = 0;
    /// The frame shown now, so an animation can put it back when it ends; may be null.
    virtual Ref* currentAnimationFrame() const = 0;

protected:
    ~AnimationFrameTarget() = default;
};

class Animation : public Ref {
public:
    /// An animation of `frames` (retained) shown `delay` seconds each, played `loops` times.
    static Animation* create(const std::vector<Ref*>& frames, float delay, unsigned loops = 1);
    ~Animation() override;

    const std::vector<Ref*>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delay_; }
    unsigned getLoops() const { return loops_; }
    /// Seconds for all loops.
    float getDuration() const;
    /// Whether Animate puts back the target's original frame when it ends.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

private:
    Animation(std::vector<Ref*> frames, float delay, unsigned loops);

    std::vector<Ref*> frames_;
    float delay_;
    unsigned loops_;
    bool restoreOriginalFrame_ = false;
};

class Animate : public ActionInterval {
public:
    /// Plays `animation` (retained) on the target; a target that cannot show frames logs once
    /// and is left alone.
    static Animate* create(Animation* animation);
    ~Animate() override;

    Animation* getAnimation() const { return animation_; }
    void startWithTarget(Node* target) override;
    /// Shows frame i from time i × delay on, counted in time so frames switch exactly on the
    /// frame their moment is reached.
    void advanceTo(double time) override;
    void update(float t) override { advanceTo(t * static_cast<double>(getDuration())); }
    void stop() override;
    Animate* clone() const override;
    Animate* reverse() const override;

private:
    explicit Animate(Animation* animation);

    Animation* animation_;
    AnimationFrameTarget* frameTarget_ = nullptr;
    Ref* originalFrame_ = nullptr;  // retained while running
    long shownIndex_ = -1;
};

} // namespace eng
