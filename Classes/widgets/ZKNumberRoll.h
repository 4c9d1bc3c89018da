// The roll of a number label from one value to another, shared by both label families
// (ZKAtlasNumber and ZKLabelNumber, both with double values).
//
// A change-by roll adds `amount` over its duration, linearly. Each step first carries
// along whatever somebody else did to the label since the roll's last step (startValue
// moves by it), so a direct setValue during a roll is kept and the rest of the roll lands
// on top of it. A change-to roll works out its amount when it starts.
//
// Every roll runs under kNumberRollTag, and a label carries at most one: the label's
// effect operations below stop the running one first.
#pragma once

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

/// The action tag of a number label's roll.
inline constexpr int kNumberRollTag = 100;

template <class Label, class Value>
class ZKNumberRollBy : public eng::ActionInterval {
public:
    /// An autoreleased roll adding `amount` over `duration` seconds.
    static ZKNumberRollBy* create(float duration, Value amount)
    {
        return eng::autoreleased(new ZKNumberRollBy(duration, amount));
    }

    void startWithTarget(eng::Node* target) override
    {
        ActionInterval::startWithTarget(target);
        if (const Label* label = getTarget()) startValue_ = lastValue_ = label->getValue();
    }

    void update(float t) override
    {
        Label* label = getTarget();
        if (!label) return;
        startValue_ += label->getValue() - lastValue_;
        const Value v = startValue_ + static_cast<Value>(t) * amount_;
        label->setValue(v);
        lastValue_ = v;
    }

    /// The label the roll runs on, or null.
    Label* getTarget() const { return dynamic_cast<Label*>(target_); }
    /// Where the roll ends: startValue + amount.
    Value getFinishValue() const { return startValue_ + amount_; }

    ZKNumberRollBy* clone() const override { return create(getDuration(), amount_); }
    ZKNumberRollBy* reverse() const override { return create(getDuration(), -amount_); }

protected:
    ZKNumberRollBy(float duration, Value amount) : ActionInterval(duration), amount_(amount) {}

    Value amount_;
    Value startValue_ = 0;
    Value lastValue_ = 0;
};

template <class Label, class Value>
class ZKNumberRollTo : public ZKNumberRollBy<Label, Value> {
public:
    /// An autoreleased roll to `endValue` over `duration` seconds.
    static ZKNumberRollTo* create(float duration, Value endValue)
    {
        return eng::autoreleased(new ZKNumberRollTo(duration, endValue));
    }

    void startWithTarget(eng::Node* target) override
    {
        ZKNumberRollBy<Label, Value>::startWithTarget(target);
        if (const Label* label = this->getTarget()) this->amount_ = endValue_ - label->getValue();
    }

    ZKNumberRollTo* clone() const override { return create(this->getDuration(), endValue_); }

private:
    ZKNumberRollTo(float duration, Value endValue) : ZKNumberRollBy<Label, Value>(duration, 0), endValue_(endValue) {}

    Value endValue_;
};

/// The labels' effect operations, written once for both families.
namespace zknumberroll {

/// Stops the running roll, then `label.setValue(v)`.
template <class Label, class Value>
void immediatelySetValue(Label& label, Value v)
{
    label.stopActionByTag(kNumberRollTag);
    label.setValue(v);
}

/// Lands a running roll on its finish value, then rolls by `amount`.
template <class Label, class Value>
void addValueEffect(Label& label, Value amount, float duration)
{
    using RollBy = ZKNumberRollBy<Label, Value>;
    if (auto* running = dynamic_cast<eng::ActionInterval*>(label.getActionByTag(kNumberRollTag))) {
        if (auto* roll = dynamic_cast<RollBy*>(running)) label.setValue(roll->getFinishValue());
        label.stopAction(running);
    }
    RollBy* roll = RollBy::create(duration, amount);
    roll->setTag(kNumberRollTag);
    label.runAction(roll);
}

/// Stops a running roll where it is, then rolls to `target`.
template <class Label, class Value>
void setValueEffect(Label& label, Value target, float duration)
{
    using RollTo = ZKNumberRollTo<Label, Value>;
    if (auto* running = dynamic_cast<eng::ActionInterval*>(label.getActionByTag(kNumberRollTag))) {
        label.stopAction(running);
    }
    RollTo* roll = RollTo::create(duration, target);
    roll->setTag(kNumberRollTag);
    label.runAction(roll);
}

} // namespace zknumberroll
