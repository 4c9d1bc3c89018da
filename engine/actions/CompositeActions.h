// Actions made of actions: one after another (Sequence), side by side (Spawn), a number of
// times (Repeat) or for ever (RepeatForever). They drive their children by time, not by
// fractions, so the time left over when one step ends goes to the next in the same frame,
// and a step ends exactly on the frame its own summed time reaches its duration.
// Children are retained; null children are dropped with an error.
#pragma once

#include "engine/actions/Action.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace eng {

class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> steps);
    static Sequence* create(const std::vector<FiniteTimeAction*>& steps);
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    /// Finishes every step the time has passed, then moves the current one; a sequence only
    /// goes forward, so an ease that swings back holds it where it is.
    void advanceTo(double time) override;
    void update(float t) override { advanceTo(t * static_cast<double>(getDuration())); }
    void stop() override;
    Sequence* clone() const override;
    Sequence* reverse() const override;

private:
    explicit Sequence(std::vector<FiniteTimeAction*> steps);

    std::vector<FiniteTimeAction*> steps_;
    std::vector<double> starts_;  // start time of each step
    size_t current_ = 0;
    bool currentStarted_ = false;
};

class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;

    void startWithTarget(Node* target) override;
    void advanceTo(double time) override;
    void update(float t) override { advanceTo(t * static_cast<double>(getDuration())); }
    void stop() override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

private:
    explicit Spawn(std::vector<FiniteTimeAction*> actions);

    std::vector<FiniteTimeAction*> actions_;
    std::vector<bool> finished_;
};

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* inner, unsigned times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void advanceTo(double time) override;
    void update(float t) override { advanceTo(t * static_cast<double>(getDuration())); }
    void stop() override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

private:
    Repeat(FiniteTimeAction* inner, unsigned times);

    FiniteTimeAction* inner_;
    unsigned times_;
    unsigned completed_ = 0;
};

/// Restarts its inner action whenever it ends, carrying the left-over time; never done.
/// An inner action of zero length runs once per frame.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* inner);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

private:
    explicit RepeatForever(FiniteTimeAction* inner);

    FiniteTimeAction* inner_;
    double loopTime_ = 0.0;  // time into the current loop, kept small for precision
};

} // namespace eng
