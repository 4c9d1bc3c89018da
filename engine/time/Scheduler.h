// The frame scheduler: per-frame updates ordered by priority, one-shot and repeating
// timers keyed by target + name, pause and resume per target, and the global time scale.
// It owns the ActionManager and steps it after updates and timers. Targets are plain
// addresses and are not retained: a target unschedules itself before it dies (Node does so
// in cleanup and in its destructor).
//
// Anything scheduled during a frame waits in a pending list and first runs in the next
// frame; unscheduling only marks entries dead and they are swept at the end of the frame,
// so callbacks may add and remove freely. Vectors are reused: a steady frame allocates nothing.
#pragma once

#include "engine/actions/ActionManager.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// Repeat count of a timer that repeats until unscheduled.
inline constexpr unsigned kRepeatForever = 0xffffffffu;

class Scheduler {
public:
    using Callback = std::function<void(float)>;

    /// The process-wide scheduler that App::tick drives.
    static Scheduler& shared();

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Calls `callback(dt)` once per frame; lower priorities first, equal ones in the order
    /// they were scheduled. A target has at most one update: scheduling it again with another
    /// priority replaces it, with the same priority does nothing.
    void scheduleUpdate(const void* target, int priority, bool paused, Callback callback);
    /// Stops the per-frame update of `target`.
    void unscheduleUpdate(const void* target);
    /// True when `target` has a live per-frame update.
    bool hasUpdate(const void* target) const;

    /// Calls `callback` first after `delay` seconds (after `interval` when delay is 0), then
    /// every `interval` seconds, `repeat` more times (kRepeatForever: until unscheduled).
    /// An interval of 0 fires once per frame. The callback receives the interval (the frame
    /// time when the interval is 0). The same target + key replaces the earlier timer.
    void schedule(const void* target, std::string_view key, Callback callback, float interval,
                  unsigned repeat, float delay, bool paused);
    /// One call after `delay` seconds.
    void scheduleOnce(const void* target, std::string_view key, Callback callback, float delay,
                      bool paused);
    /// Removes the timer `key` of `target`.
    void unschedule(const void* target, std::string_view key);
    /// True when `target` has a live timer named `key`.
    bool isScheduled(const void* target, std::string_view key) const;
    /// Removes the update and every timer of `target` (its actions stay).
    void unscheduleAllForTarget(const void* target);

    /// Freezes the update and timers of `target` (its actions are paused by ActionManager).
    void pauseTarget(const void* target);
    /// Lets the update and timers of `target` run again.
    void resumeTarget(const void* target);

    /// Multiplies every frame time; 0 freezes updates, timers and actions entirely.
    void setTimeScale(float scale) { timeScale_ = scale < 0.f ? 0.f : scale; }
    float timeScale() const { return timeScale_; }

    /// One frame: updates by priority, then timers, then actions, all with dt * time scale.
    void update(double dt);
    /// Frames run so far.
    uint64_t frame() const { return frame_; }

    ActionManager& actionManager() { return actions_; }

private:
    struct UpdateEntry {
        const void* target;
        int priority;
        bool paused;
        bool dead;
        Callback callback;
    };
    struct TimerEntry {
        const void* target;
        std::string key;
        Callback callback;
        double interval;
        double delay;
        unsigned repeat;
        unsigned fired;
        double elapsed;
        bool paused;
        bool dead;
    };

    void mergePending();
    void runTimer(TimerEntry& timer, double dt);
    void sweepDead();

    std::vector<UpdateEntry> updates_;
    std::vector<UpdateEntry> pendingUpdates_;
    std::vector<TimerEntry> timers_;
    std::vector<TimerEntry> pendingTimers_;
    ActionManager actions_;
    float timeScale_ = 1.f;
    uint64_t frame_ = 0;
};

} // namespace eng
