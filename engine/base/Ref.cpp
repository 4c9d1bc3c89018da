// Reference counting, weak references' liveness and the frame's autorelease pool.
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace eng {

Ref::~Ref()
{
    expire();
}

RefLiveness* Ref::liveness()
{
    if (!liveness_) liveness_ = new RefLiveness();
    return liveness_;
}

void Ref::expire()
{
    if (!liveness_) return;
    liveness_->alive = false;
    if (--liveness_->holders == 0) delete liveness_;
    liveness_ = nullptr;
}

void Ref::retain()
{
    ++refs_;
}

void Ref::release()
{
    if (refs_ <= 0) {
        logMessage(LogLevel::Error, "release of a dead object %p", static_cast<void*>(this));
        return;
    }
    if (--refs_ != 0) return;
    // Watchers see the object gone before any destructor of it runs.
    expire();
    delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance()
{
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object)
{
    objects_.push_back(object);
}

void AutoreleasePool::drain()
{
    // Releasing may destroy objects whose destructors autorelease others; those wait for
    // the next drain instead of growing the list being walked.
    draining_.swap(objects_);
    for (Ref* object : draining_) object->release();
    draining_.clear();
}

} // namespace eng
