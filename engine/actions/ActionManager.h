// Runs the actions of every node, once per frame, after the scheduler's updates and timers.
// It retains each action while it runs and releases it when the action ends or is stopped.
// Targets are not retained between frames (a node stops its actions before it dies), only
// while their actions are being stepped, so a node that removes itself from a call-back
// survives until its own step is over.
//
// Actions added during a frame carry that frame's stamp and first advance in the next one.
// Removals only clear slots; the sweep at the end of update() compacts, so call-backs may
// add and remove actions of any node. Records and vectors are reused between frames.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

class Action;
class Node;

class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Retains `action`, starts it on `target` and runs it from the next frame on. `paused`
    /// applies when `target` has no running action yet (a node passes "not in the scene").
    void addAction(Action* action, Node* target, bool paused);
    /// Stops `action` wherever it runs; it is released, not told to finish.
    void removeAction(Action* action);
    /// Stops the first action of `target` carrying `tag`.
    void removeActionByTag(int tag, Node* target);
    /// Stops every action of `target`.
    void removeAllActionsFromTarget(Node* target);
    /// The first running action of `target` with `tag`, or null.
    Action* getActionByTag(int tag, Node* target) const;
    /// Actions running (or paused) on `target`.
    size_t numberOfRunningActionsInTarget(Node* target) const;
    /// Actions running on every target.
    size_t numberOfRunningActions() const;

    /// Freezes the actions of `target` until resumed.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    /// Starts a new frame: actions added from now on wait for the next one.
    void beginFrame() { ++frame_; }
    /// Steps every action not added during this frame by `dt` seconds.
    void update(double dt);

private:
    struct Slot {
        Action* action;
        uint64_t bornFrame;
    };
    struct TargetActions {
        Node* target = nullptr;  // null once all its actions were stopped: swept next
        bool paused = false;
        std::vector<Slot> slots;
    };

    TargetActions* find(Node* target) const;
    void clearSlot(TargetActions& record, size_t index);
    void sweep();

    std::vector<TargetActions*> records_;  // in order of first action; owned via pool_
    std::vector<std::unique_ptr<TargetActions>> pool_;
    std::vector<TargetActions*> spare_;
    std::unordered_map<Node*, TargetActions*> byTarget_;
    uint64_t frame_ = 0;
};

} // namespace eng
