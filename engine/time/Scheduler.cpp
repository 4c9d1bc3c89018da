// Frame scheduler: pending lists for additions, dead marks for removals, one sweep a frame.
#include "engine/time/Scheduler.h"

#include "engine/time/FrameTime.h"

#include <algorithm>

namespace eng {

namespace {

// Applies `fn` to every entry of both lists that belongs to `target` and is alive.
template <class Entry, class Fn>
void forTarget(std::vector<Entry>& live, std::vector<Entry>& pending, const void* target, Fn fn)
{
    // Both lists are searched because a new entry waits in the pending list until the next
    // mergePending(). `fn` may change flags but must not add entries, as that could move the
    // vectors being walked.
    for (Entry& e : live)
        if (!e.dead && e.target == target) fn(e);
    for (Entry& e : pending)
        if (!e.dead && e.target == target) fn(e);
}

template <class Entry, class Pred>
bool anyAlive(const std::vector<Entry>& live, const std::vector<Entry>& pending, Pred pred)
{
    auto alive = [&](const Entry& e) { return !e.dead && pred(e); };
    return std::any_of(live.begin(), live.end(), alive) ||
           std::any_of(pending.begin(), pending.end(), alive);
}

} // namespace

Scheduler& Scheduler::shared()
{
    // Never destroyed: nodes held by singletons unschedule themselves during static
    // destruction, whatever order that runs in.
    static Scheduler* scheduler = new Scheduler();
    return *scheduler;
}

// Keeps one live update per target. At the same priority the existing entry stays, with its own
// callback and paused flag, and the new arguments are dropped. At another priority the old entry
// is marked dead and a new one joins at the next update().
void Scheduler::scheduleUpdate(const void* target, int priority, bool paused, Callback callback)
{
    bool same = false;
    forTarget(updates_, pendingUpdates_, target, [&](UpdateEntry& e) {
        if (e.priority == priority) same = true;
        else e.dead = true;
    });
    if (same) return;
    pendingUpdates_.push_back({target, priority, paused, false, std::move(callback)});
}

void Scheduler::unscheduleUpdate(const void* target)
{
    forTarget(updates_, pendingUpdates_, target, [](UpdateEntry& e) { e.dead = true; });
}

bool Scheduler::hasUpdate(const void* target) const
{
    // Pending entries count, so this is true right after scheduleUpdate().
    return anyAlive(updates_, pendingUpdates_, [&](const UpdateEntry& e) { return e.target == target; });
}

void Scheduler::schedule(const void* target, std::string_view key, Callback callback, float interval,
                         unsigned repeat, float delay, bool paused)
{
    // Scheduling an existing key replaces its timer and restarts its time. The old entry is just
    // marked, so a key that points into it can still be copied below.
    unschedule(target, key);
    pendingTimers_.push_back({target, std::string(key), std::move(callback), std::max(0.f, interval),
                              std::max(0.f, delay), repeat, 0, 0.0, paused, false});
}

void Scheduler::scheduleOnce(const void* target, std::string_view key, Callback callback, float delay,
                             bool paused)
{
    // A repeat of 0 means one call; without a delay it comes in the next update() that advances
    // time.
    schedule(target, key, std::move(callback), 0.f, 0, delay, paused);
}

void Scheduler::unschedule(const void* target, std::string_view key)
{
    forTarget(timers_, pendingTimers_, target, [&](TimerEntry& e) {
        if (e.key == key) e.dead = true;
    });
}

bool Scheduler::isScheduled(const void* target, std::string_view key) const
{
    return anyAlive(timers_, pendingTimers_,
                    [&](const TimerEntry& e) { return e.target == target && e.key == key; });
}

// Covers the update and the timers of the target, leaving actions alone.
void Scheduler::unscheduleAllForTarget(const void* target)
{
    unscheduleUpdate(target);
    forTarget(timers_, pendingTimers_, target, [](TimerEntry& e) { e.dead = true; });
}

// Marks just the entries that exist now; ones scheduled later follow their own paused argument. A
// paused timer keeps its elapsed time and continues from there.
void Scheduler::pauseTarget(const void* target)
{
    forTarget(updates_, pendingUpdates_, target, [](UpdateEntry& e) { e.paused = true; });
    forTarget(timers_, pendingTimers_, target, [](TimerEntry& e) { e.paused = true; });
}

void Scheduler::resumeTarget(const void* target)
{
    forTarget(updates_, pendingUpdates_, target, [](UpdateEntry& e) { e.paused = false; });
    forTarget(timers_, pendingTimers_, target, [](TimerEntry& e) { e.paused = false; });
}

void Scheduler::update(double dt)
{
    ++frame_;
    actions_.beginFrame();
    // Merging happens before any callback, so entries added by a callback first run in the next
    // frame.
    mergePending();
    const double scaled = dt * timeScale_;
    // A time scale of 0 freezes updates, timers and actions alike, while pending entries have
    // still been merged.
    if (scaled <= 0.0) return;

    // Indices, not iterators: callbacks only append to the pending lists and mark entries
    // dead, so the live vectors keep their size and addresses until the sweep.
    const float frameDt = static_cast<float>(scaled);
    for (size_t i = 0; i < updates_.size(); ++i) {
        UpdateEntry& e = updates_[i];
        if (!e.dead && !e.paused) e.callback(frameDt);
    }
    for (size_t i = 0; i < timers_.size(); ++i) {
        TimerEntry& t = timers_[i];
        if (!t.dead && !t.paused) runTimer(t, scaled);
    }
    actions_.update(scaled);
    sweepDead();
}

void Scheduler::mergePending()
{
    for (UpdateEntry& e : pendingUpdates_) {
        if (e.dead) continue;
        // upper_bound places an entry after those of equal priority, so they run in the order they
        // were added; lower priorities run first.
        auto at = std::upper_bound(updates_.begin(), updates_.end(), e.priority,
                                   [](int p, const UpdateEntry& u) { return p < u.priority; });
        updates_.insert(at, std::move(e));
    }
    pendingUpdates_.clear();
    for (TimerEntry& t : pendingTimers_)
        if (!t.dead) timers_.push_back(std::move(t));
    pendingTimers_.clear();
}

// Adds the frame time and fires as often as it covers. With interval 0.1 and a frame of 0.25 the
// callback runs twice and 0.05 carries over.
void Scheduler::runTimer(TimerEntry& t, double dt)
{
    t.elapsed += dt;
    // Checked on each round because the callback may unschedule or pause its own timer.
    while (!t.dead && !t.paused) {
        // The delay replaces the interval for the first call: delay 0.25 with interval 1 fires at
        // 0.25, 1.25 and 2.25.
        const double due = (t.fired == 0 && t.delay > 0.0) ? t.delay : t.interval;
        if (!timeReached(t.elapsed, due)) return;
        // timeReached() allows slightly early firing, so the difference can fall just below zero
        // and is held at 0.
        t.elapsed = std::max(0.0, t.elapsed - due);
        // `repeat` counts the calls after the first: with 2, the third call raises `fired` to 3
        // and ends the timer.
        ++t.fired;
        // Marked before the call so the callback may schedule the same key afresh.
        if (t.repeat != kRepeatForever && t.fired > t.repeat) t.dead = true;
        t.callback(static_cast<float>(due > kTimeEpsilon ? due : dt));
        // A zero interval fires once per frame instead of looping for ever.
        if (due <= kTimeEpsilon) return;
    }
}

// Runs after the update, timer and action passes. Erasing during them would shift the indices and
// could destroy a callback while it is running.
void Scheduler::sweepDead()
{
    std::erase_if(updates_, [](const UpdateEntry& e) { return e.dead; });
    std::erase_if(timers_, [](const TimerEntry& t) { return t.dead; });
}

} // namespace eng
