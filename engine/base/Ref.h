// Reference-counted base of every engine object (nodes, actions, timers' targets).
// Ownership: an object is born with one reference owned by its creator; autorelease()
// hands that reference to the frame's pool, which releases it after the frame renders.
// A WeakRef points at an object without owning it and reads null from the moment the
// object's last reference is dropped, so whoever merely watches a node (a process-wide
// game object and the view of the current screen) needs no unhook call from it.
// Depends on nothing. Like the counts, weak references belong to the frame thread.
#pragma once

namespace eng {

template <class T>
class WeakRef;

/// What an object shares with its weak references: whether it still lives, and how many
/// of the object and its weak references still hold this block (the last frees it).
struct RefLiveness {
    bool alive = true;
    int holders = 1;
};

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
    template <class T>
    friend class WeakRef;

    /// The liveness block, made when the first weak reference is taken.
    RefLiveness* liveness();
    /// Weak references read null from now on.
    void expire();

    int refs_ = 1;
    RefLiveness* liveness_ = nullptr;
};

/// A non-owning pointer to a Ref object that reads null once the object's last reference
/// has been dropped (before its destructor runs). Copies watch the same object.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    /// Watches `object` (null: watches nothing).
    WeakRef(T* object) : object_(object), liveness_(object ? static_cast<Ref*>(object)->liveness() : nullptr)
    {
        if (liveness_) ++liveness_->holders;
    }
    WeakRef(const WeakRef& other) : WeakRef(other.get()) {}
    WeakRef& operator=(const WeakRef& other)
    {
        if (this != &other) *this = other.get();
        return *this;
    }
    WeakRef& operator=(T* object)
    {
        WeakRef watching(object);
        drop();
        object_ = watching.object_;
        liveness_ = watching.liveness_;
        watching.liveness_ = nullptr;
        return *this;
    }
    ~WeakRef() { drop(); }

    /// The object while it lives, else null.
    T* get() const { return liveness_ && liveness_->alive ? object_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    /// Watches nothing any more.
    void reset() { drop(); }

private:
    void drop()
    {
        if (liveness_ && --liveness_->holders == 0) delete liveness_;
        liveness_ = nullptr;
        object_ = nullptr;
    }

    T* object_ = nullptr;
    RefLiveness* liveness_ = nullptr;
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
