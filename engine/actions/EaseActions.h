// Easing: an interval action that runs another one with warped progress.
//   EaseIn(rate)   t^rate             (slow start for rate > 1)
//   EaseOut(rate)  t^(1/rate)         (slow end for rate > 1)
//   EaseBounceOut  the usual four-arc bounce settling on 1
// The wrapped action receives update(curve(t)); at t = 1 every curve gives exactly 1.
#pragma once

#include "engine/actions/Action.h"

namespace eng {

class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    /// The eased progress for `t`.
    virtual float curve(float t) const = 0;

protected:
    explicit ActionEase(ActionInterval* inner);
    /// The factories' door check: a null inner action is refused with an error.
    static bool acceptsInner(const ActionInterval* inner);

    ActionInterval* inner_;  // retained
};

class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* inner, float rate);
    float curve(float t) const override;
    EaseIn* clone() const override;
    ActionEase* reverse() const override;

private:
    EaseIn(ActionInterval* inner, float rate) : ActionEase(inner), rate_(rate) {}

    float rate_;
};

class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* inner, float rate);
    float curve(float t) const override;
    EaseOut* clone() const override;
    ActionEase* reverse() const override;

private:
    EaseOut(ActionInterval* inner, float rate) : ActionEase(inner), rate_(rate) {}

    float rate_;
};

class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* inner);
    float curve(float t) const override;
    EaseBounceOut* clone() const override;
    EaseBounceOut* reverse() const override;

private:
    explicit EaseBounceOut(ActionInterval* inner) : ActionEase(inner) {}
};

} // namespace eng
