// Instant actions: call-backs (plain, with the node, with a retained object argument) and
// the one-shot changes show, hide and remove-self. In a sequence they run in the frame the
// time reaches them.
#pragma once

#include "engine/actions/Action.h"

#include <functional>

namespace eng {

/// Calls a function when its turn comes. The N and O variants below only differ in what
/// the function receives; all three copy and reverse as themselves.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    ~CallFunc() override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override { return clone(); }

protected:
    using Invoke = std::function<void(Node* target, Ref* object)>;
    CallFunc(Invoke invoke, Ref* object);
    void execute() override;

private:
    Invoke invoke_;
    Ref* object_;  // retained, may be null
};

/// A call-back that receives the node the action runs on.
class CallFuncN : public CallFunc {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);

private:
    using CallFunc::CallFunc;
};

/// A call-back that receives `object`, retained until the action is gone.
class CallFuncO : public CallFunc {
public:
    static CallFuncO* create(std::function<void(Ref*)> fn, Ref* object);

private:
    using CallFunc::CallFunc;
};

class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override { return create(); }
    ActionInstant* reverse() const override;

protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override { return create(); }
    ActionInstant* reverse() const override { return Show::create(); }

protected:
    void execute() override;
};

/// Removes the node from its parent with clean-up (its other actions and timers stop).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    RemoveSelf* clone() const override { return create(); }
    RemoveSelf* reverse() const override { return create(); }

protected:
    void execute() override;
};

} // namespace eng
