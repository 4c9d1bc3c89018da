// Reference-counted base of every engine object (nodes, actions, timers' targets).
// Ownership: an object is born with one reference owned by its creator; autorelease()
// hands that reference to the frame's pool, which releases it after the frame renders.
// Depends on nothing.
#pragma once

namespace eng {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    /// Takes one more reference.
    void retain();
    /// Drops one reference; the object is deleted when none is left.
    void release();
    /// Hands one reference to the current autorelease pool, released when it drains.
    Ref* autorelease();
    /// References currently held, the pool's included.
    int referenceCount() const { return refs_; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    int refs_ = 1;
};

/// Retains `value`, releases the old pointee and stores the new one: the one-liner for
/// members that hold a counted reference.
template <class T>
void assignRetained(T*& slot, T* value)
{
    if (slot == value) return;
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

/// Autoreleases `object` and returns it with its own type: the body of every `create()`.
template <class T>
T* autoreleased(T* object)
{
    object->autorelease();
    return object;
}

} // namespace eng
