// Touch dispatch with tombstones: while a dispatch runs, removed handlers are nulled in
// place and new ones wait in a pending list, so the walk never sees the list move.
#include "engine/input/TouchDispatcher.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace eng {

// Delivers touches to handlers in priority order and remembers who claimed each one. touchBegan()
// offers a new touch to the sorted list and records the claims; follow() then sends later events
// to those claimants only. Handlers may change the registrations from inside a call, so both raise
// a nesting counter, and the list is compacted and sorted only when it returns to zero. Touches
// are looked up by id, and a lookup's pointer holds only until the touch list changes.
TouchDispatcher& TouchDispatcher::instance()
{
    static TouchDispatcher dispatcher;
    return dispatcher;
}

bool TouchDispatcher::takesTouches(const TouchHandler* handler)
{
    const Node* node = dynamic_cast<const Node*>(handler);
    // A handler that is not a node has no visibility and always qualifies. Only touchBegan() asks
    // this, so a node hidden in mid-touch still receives the rest of that touch.
    return !node || node->isVisibleInHierarchy();
}

void TouchDispatcher::addTargetedHandler(TouchHandler* handler, int priority, bool swallows)
{
    if (!handler) return;
    auto same = [handler](const Entry& e) { return e.handler == handler; };
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), same), pending_.end());
    // The old entry is dropped, so a handler has one registration at a time. Claims on active
    // touches are kept, which lets a handler change priority in the middle of a touch.
    for (Entry& entry : handlers_) {
        if (entry.handler == handler) entry.handler = nullptr;
    }
    // The fresh order number places a handler that registers again behind others of equal
    // priority.
    pending_.push_back(Entry{handler, priority, swallows, nextOrder_++});
    if (dispatching_ == 0) mergePending();
}

void TouchDispatcher::removeHandler(TouchHandler* handler)
{
    if (!handler) return;
    auto same = [handler](const Entry& e) { return e.handler == handler; };
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), same), pending_.end());
    for (Entry& entry : handlers_) {
        if (entry.handler == handler) entry.handler = nullptr;
    }
    for (ActiveTouch& active : touches_) {
        // Claims are cleared too, so a handler that is removed and later added again does not
        // receive the rest of an old touch.
        std::replace(active.claimedBy.begin(), active.claimedBy.end(), handler, static_cast<TouchHandler*>(nullptr));
    }
    if (dispatching_ == 0) mergePending();
}

void TouchDispatcher::removeAllHandlers()
{
    pending_.clear();
    for (Entry& entry : handlers_) entry.handler = nullptr;
    // The touches stay listed without claimants, so their later events reach nobody.
    for (ActiveTouch& active : touches_) active.claimedBy.clear();
    if (dispatching_ == 0) mergePending();
}

bool TouchDispatcher::hasHandler(const TouchHandler* handler) const
{
    auto same = [handler](const Entry& e) { return e.handler == handler; };
    return handler && (std::any_of(handlers_.begin(), handlers_.end(), same) ||
                       std::any_of(pending_.begin(), pending_.end(), same));
}

void TouchDispatcher::mergePending()
{
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [](const Entry& e) { return !e.handler; }),
                    handlers_.end());
    // Erasing keeps the remaining entries in order, so sorting is needed only when something is
    // added.
    if (pending_.empty()) return;
    handlers_.insert(handlers_.end(), pending_.begin(), pending_.end());
    pending_.clear();
    std::stable_sort(handlers_.begin(), handlers_.end(), [](const Entry& a, const Entry& b) {
        // Lower numbers come first and ties go by registration: (0, order 1), (-128, order 2), (0,
        // order 3) are served as orders 2, 1, 3.
        return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
    });
}

TouchDispatcher::ActiveTouch* TouchDispatcher::findTouch(int id)
{
    for (ActiveTouch& active : touches_) {
        if (active.touch.id == id) return &active;
    }
    return nullptr;
}

void TouchDispatcher::touchBegan(int id, Vec2 location)
{
    if (!enabled_) return;
    // An id that is still active means its end never arrived; cancelling it tells the old
    // claimants before the id is used again.
    if (findTouch(id)) touchCancelled(id, location);
    touches_.push_back(ActiveTouch{Touch{id, location, location, location}, {}});
    // A copy is passed on, because a handler that starts or ends touches can move the stored one.
    const Touch touch = touches_.back().touch;
    ++dispatching_;
    const size_t count = handlers_.size();
    for (size_t i = 0; i < count; ++i) {
        TouchHandler* handler = handlers_[i].handler;
        if (!handler || !takesTouches(handler)) continue;
        const bool swallows = handlers_[i].swallows;
        if (!handler->onTouchBegan(touch)) continue;
        // The handler may have removed itself, or the touch may have ended, inside the call.
        ActiveTouch* active = findTouch(id);
        // Without this check a claim could be written through a null pointer or recorded for a
        // handler that has just unregistered.
        if (!active || !hasHandler(handler)) continue;
        active->claimedBy.push_back(handler);
        // Only a claim swallows: a swallowing handler that returned false, or is hidden, lets the
        // touch go on to the next one.
        if (swallows) break;
    }
    if (--dispatching_ == 0) mergePending();
}

void TouchDispatcher::touchMoved(int id, Vec2 location)
{
    follow(Phase::Moved, id, location);
}

void TouchDispatcher::touchEnded(int id, Vec2 location)
{
    follow(Phase::Ended, id, location);
}

void TouchDispatcher::touchCancelled(int id, Vec2 location)
{
    follow(Phase::Cancelled, id, location);
}

void TouchDispatcher::follow(Phase phase, int id, Vec2 location)
{
    ActiveTouch* active = findTouch(id);
    if (!active) return;
    // The old location is saved before it is overwritten: a move from (10, 10) to (14, 10) gives a
    // delta of (4, 0).
    active->touch.previous = active->touch.location;
    active->touch.location = location;
    const Touch touch = active->touch;
    // Touch and claimants are copied because a callback may change touches_ and invalidate the
    // pointer.
    const std::vector<TouchHandler*> claimed = active->claimedBy;
    if (phase != Phase::Moved) {
        // A finished touch is erased before the calls, so a handler that starts a touch with the
        // same id does not cancel this one.
        touches_.erase(touches_.begin() + (active - touches_.data()));
    }
    ++dispatching_;
    for (TouchHandler* handler : claimed) {
        // The copied list can still name a handler that an earlier callback unregistered; it must
        // not be called.
        if (!handler || !hasHandler(handler)) continue;
        switch (phase) {
        case Phase::Moved: handler->onTouchMoved(touch); break;
        case Phase::Ended: handler->onTouchEnded(touch); break;
        case Phase::Cancelled: handler->onTouchCancelled(touch); break;
        }
    }
    if (--dispatching_ == 0) mergePending();
}

void TouchDispatcher::tap(Vec2 location, int id)
{
    // Both events carry the same point, so the claimants see a press and a lift with no move
    // between them.
    touchBegan(id, location);
    touchEnded(id, location);
}

} // namespace eng
