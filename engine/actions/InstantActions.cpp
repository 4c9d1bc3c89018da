// Call-backs and one-shot visibility / removal.
#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"

namespace eng {

// Runs one-shot work on the target node: a stored call-back, a visibility change or removal from
// the parent. The call-back variants wrap their function in one common signature, so a single
// execute() serves them all.
CallFunc::CallFunc(Invoke invoke, Ref* object) : invoke_(std::move(invoke)), object_(object)
{
    if (object_) object_->retain();
}

CallFunc::~CallFunc()
{
    if (object_) object_->release();
}

CallFunc* CallFunc::create(std::function<void()> fn)
{
    // An empty function is accepted and does nothing, as the wrapper tests it before the call.
    return autoreleased(new CallFunc([fn = std::move(fn)](Node*, Ref*) { if (fn) fn(); }, nullptr));
}

CallFunc* CallFunc::clone() const
{
    // The result is a plain CallFunc even for the variants; the copied wrapper keeps their
    // behaviour, and the copy retains the object itself.
    return autoreleased(new CallFunc(invoke_, object_));
}

void CallFunc::execute()
{
    invoke_(target_, object_);
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn)
{
    return autoreleased(new CallFuncN([fn = std::move(fn)](Node* target, Ref*) { if (fn) fn(target); }, nullptr));
}

CallFuncO* CallFuncO::create(std::function<void(Ref*)> fn, Ref* object)
{
    return autoreleased(new CallFuncO([fn = std::move(fn)](Node*, Ref* obj) { if (fn) fn(obj); }, object));
}

Show* Show::create() { return autoreleased(new Show()); }
ActionInstant* Show::reverse() const { return Hide::create(); }
void Show::execute() { target_->setVisible(true); }

Hide* Hide::create() { return autoreleased(new Hide()); }
void Hide::execute() { target_->setVisible(false); }

RemoveSelf* RemoveSelf::create() { return autoreleased(new RemoveSelf()); }
void RemoveSelf::execute() { target_->removeFromParentAndCleanup(true); }

} // namespace eng
