// The action hierarchy's roots. An Action changes a node over frames; ActionManager steps it.
//   Action            tag, target, step(dt), isDone, stop, clone, reverse
//   FiniteTimeAction  a duration; sums frame time and moves to that point with advanceTo()
//   ActionInterval    maps time onto update(t), t in 0..1 — the base the game subclasses
//   ActionInstant     duration 0; does its work once, in the frame its turn comes
// Time is summed in double and compared with timeReached(), so an action ends on the first
// frame whose summed time reaches its duration, and update(1) is always its last call.
// Factories (`X::create`, clone(), reverse()) return autoreleased objects; running an action
// hands a reference to ActionManager.
#pragma once

#include "engine/base/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    /// Binds the action to `target` and captures its starting state.
    virtual void startWithTarget(Node* target) { target_ = target; }
    /// Advances by `dt` seconds of (scaled) frame time.
    virtual void step(double dt) = 0;
    /// True once the action has nothing more to do.
    virtual bool isDone() const = 0;
    /// Called once when the action ends; unbinds the target.
    virtual void stop() { target_ = nullptr; }
    /// A fresh, unstarted copy (autoreleased).
    virtual Action* clone() const = 0;
    /// The action that undoes this one (autoreleased); "to" actions have none and return a copy.
    virtual Action* reverse() const = 0;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    Node* target_ = nullptr;

private:
    friend class ActionManager;
    int tag_ = kInvalidTag;
    bool managed_ = false;  // held by ActionManager; one target at a time
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }

    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override;
    /// Moves the action to `time` seconds after its start (0..duration); composites drive
    /// their children through it so that time left over by one step flows into the next.
    virtual void advanceTo(double time) = 0;

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override = 0;

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration < 0.f ? 0.f : duration) {}

private:
    float duration_;
    double elapsed_ = 0.0;
    bool stepped_ = false;
};

class ActionInterval : public FiniteTimeAction {
public:
    /// Applies progress `t` in 0..1 (eased actions may pass values outside it).
    virtual void update(float t) = 0;
    /// Maps time onto update(t); exactly 1 at the end.
    void advanceTo(double time) override;

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}
};

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    /// Does the work once, however often the time moves.
    void advanceTo(double time) override;

    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override = 0;

protected:
    ActionInstant() : FiniteTimeAction(0.f) {}
    /// The instant's one effect on the target.
    virtual void execute() = 0;

private:
    bool done_ = false;
};

} // namespace eng
