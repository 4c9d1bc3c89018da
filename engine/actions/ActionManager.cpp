// Action bookkeeping per target: slots cleared on removal, compacted once a frame.
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace eng {

// Keeps one record per target, found through byTarget_ and stepped in records_ order. addAction()
// retains the action and stamps its slot with the current frame, so beginFrame() has to come
// before each update() or new actions would keep being skipped. Ended and removed actions leave
// through clearSlot(), and sweep() then recycles records left empty. Destruction releases what is
// still held, without calling stop().
ActionManager::~ActionManager()
{
    for (TargetActions* record : records_)
        for (size_t i = 0; i < record->slots.size(); ++i)
            if (record->slots[i].action) clearSlot(*record, i);
}

ActionManager::TargetActions* ActionManager::find(Node* target) const
{
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) {
        logMessage(LogLevel::Error, "addAction: null action or target");
        return;
    }
    if (action->managed_) {
        logMessage(LogLevel::Error, "addAction: action %p already runs; run a clone()", static_cast<void*>(action));
        return;
    }
    TargetActions* record = find(target);
    if (!record) {
        // pool_ owns the records and does not shrink, so the raw pointers in the other containers
        // stay valid while it grows. A new record is made only when no spare one is left.
        if (spare_.empty()) {
            pool_.push_back(std::make_unique<TargetActions>());
            spare_.push_back(pool_.back().get());
        }
        record = spare_.back();
        spare_.pop_back();
        record->target = target;
        record->paused = paused;
        records_.push_back(record);
        byTarget_.emplace(target, record);
    }
    action->retain();
    action->managed_ = true;
    record->slots.push_back({action, frame_});
    action->startWithTarget(target);
}

void ActionManager::clearSlot(TargetActions& record, size_t index)
{
    Action* action = record.slots[index].action;
    // The slot is emptied before release(), which may destroy the action; code run by that
    // destruction then finds no stale pointer here.
    record.slots[index].action = nullptr;
    action->managed_ = false;
    action->release();
}

void ActionManager::removeAction(Action* action)
{
    if (!action || !action->managed_) return;
    // The action's own target leads to its record, so a managed action has to stay bound; after
    // stop() the target is null and this lookup finds nothing.
    TargetActions* record = find(action->getTarget());
    if (!record) return;
    for (size_t i = 0; i < record->slots.size(); ++i) {
        if (record->slots[i].action == action) {
            clearSlot(*record, i);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    TargetActions* record = find(target);
    if (!record) return;
    for (size_t i = 0; i < record->slots.size(); ++i) {
        Action* action = record->slots[i].action;
        if (action && action->getTag() == tag) {
            clearSlot(*record, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    TargetActions* record = find(target);
    if (!record) return;
    for (size_t i = 0; i < record->slots.size(); ++i)
        if (record->slots[i].action) clearSlot(*record, i);
    // Forget the address now: a new node may be born at it before the sweep.
    byTarget_.erase(target);
    // Null makes update() pass over the record until it is swept.
    record->target = nullptr;
}

Action* ActionManager::getActionByTag(int tag, Node* target) const
{
    const TargetActions* record = find(target);
    if (!record) return nullptr;
    for (const Slot& slot : record->slots)
        if (slot.action && slot.action->getTag() == tag) return slot.action;
    return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(Node* target) const
{
    const TargetActions* record = find(target);
    if (!record) return 0;
    return static_cast<size_t>(std::count_if(record->slots.begin(), record->slots.end(),
                                             [](const Slot& s) { return s.action != nullptr; }));
}

size_t ActionManager::numberOfRunningActions() const
{
    size_t count = 0;
    for (const auto& [target, record] : byTarget_) count += numberOfRunningActionsInTarget(target);
    return count;
}

void ActionManager::pauseTarget(Node* target)
{
    if (TargetActions* record = find(target)) record->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    if (TargetActions* record = find(target)) record->paused = false;
}

void ActionManager::update(double dt)
{
    // Records are only appended during the loop and never freed before the sweep, so the
    // pointers and indices stay valid whatever the call-backs do.
    for (size_t r = 0; r < records_.size(); ++r) {
        TargetActions* record = records_[r];
        Node* target = record->target;
        if (!target || record->paused) continue;
        target->retain();
        // The size is read afresh on each turn because a step may append slots to this record.
        for (size_t i = 0; i < record->slots.size(); ++i) {
            Action* action = record->slots[i].action;
            // An action added in frame 7 is skipped for the rest of that frame and first stepped
            // in frame 8.
            if (!action || record->slots[i].bornFrame == frame_) continue;
            // This extra reference keeps the action valid for the checks below even if its step
            // removes it from the manager.
            action->retain();
            action->step(dt);
            // If the step already removed the action, its slot is null and the reference is gone;
            // the comparison prevents a second release.
            if (record->slots[i].action == action && action->isDone()) {
                action->stop();
                clearSlot(*record, i);
            }
            action->release();
            // The step may have stopped all actions of the target or paused it, so the remaining
            // slots must not advance in this frame.
            if (record->target != target || record->paused) break;
        }
        target->release();
    }
    sweep();
}

void ActionManager::sweep()
{
    // Erasing shifts slots, so it waits until no loop holds an index into them.
    for (TargetActions* record : records_)
        std::erase_if(record->slots, [](const Slot& s) { return s.action == nullptr; });
    std::erase_if(records_, [this](TargetActions* record) {
        if (!record->slots.empty()) return false;
        // A null target was unmapped earlier, and its old address may by now belong to another
        // record whose entry must stay.
        if (record->target) byTarget_.erase(record->target);
        record->target = nullptr;
        // The emptied vector keeps its capacity for the next target; addAction() sets target and
        // paused anew.
        spare_.push_back(record);
        return true;
    });
}

} // namespace eng
