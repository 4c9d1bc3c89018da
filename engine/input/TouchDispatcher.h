// The one touch dispatcher. Targeted handlers are asked in priority order (lower number
// first; equal priorities in the order they were added) whether they claim a new touch;
// a claiming handler that swallows ends the search. A handler that is a Node is skipped
// while it or any ancestor is invisible. Handlers may be added and removed at any time,
// also from inside a call: a removed one gets nothing more, an added one joins with the
// next touch. Handlers are not owned; each removes itself before it dies.
#pragma once

#include "engine/input/Touch.h"

#include <vector>

namespace eng {

class TouchDispatcher {
public:
    /// The process-wide dispatcher.
    static TouchDispatcher& instance();

    /// Adds `handler` at `priority`; `swallows`: a touch it claims goes to nobody after it.
    /// Adding a handler that is already there changes its priority and swallowing.
    void addTargetedHandler(TouchHandler* handler, int priority, bool swallows);
    void removeHandler(TouchHandler* handler);
    void removeAllHandlers();
    bool hasHandler(const TouchHandler* handler) const;

    /// A finger goes down, moves, lifts or is taken away (positions in design points).
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    /// One finger down and up at `location` (tests and the headless harness).
    void tap(Vec2 location, int id = 0);

    /// Turns dispatching off (touches are dropped) and on again.
    void setDispatchEvents(bool enabled) { enabled_ = enabled; }

private:
    struct Entry {
        TouchHandler* handler;
        int priority;
        bool swallows;
        unsigned long order;
    };
    struct ActiveTouch {
        Touch touch;
        std::vector<TouchHandler*> claimedBy; // null slots: removed since
    };
    enum class Phase { Moved, Ended, Cancelled };

    TouchDispatcher() = default;
    void follow(Phase phase, int id, Vec2 location);
    void mergePending();
    ActiveTouch* findTouch(int id);
    static bool takesTouches(const TouchHandler* handler);

    std::vector<Entry> handlers_;   // sorted by priority, then order
    std::vector<Entry> pending_;    // added during a dispatch
    std::vector<ActiveTouch> touches_;
    unsigned long nextOrder_ = 0;
    int dispatching_ = 0;
    bool enabled_ = true;
};

} // namespace eng
