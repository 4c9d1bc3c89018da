// Time-driven composition of actions.
#include "engine/actions/CompositeActions.h"

#include "engine/base/Log.h"
#include "engine/time/FrameTime.h"

#include <algorithm>

namespace eng {

namespace {

// Retains the non-null actions, logging the holes.
std::vector<FiniteTimeAction*> retainAll(const std::vector<FiniteTimeAction*>& actions, const char* who)
{
    // The returned list owns one reference per entry, which the composite's destructor gives back
    // through releaseAll.
    std::vector<FiniteTimeAction*> kept;
    kept.reserve(actions.size());
    for (FiniteTimeAction* a : actions) {
        if (!a) {
            logMessage(LogLevel::Error, "%s: null action dropped", who);
            continue;
        }
        a->retain();
        kept.push_back(a);
    }
    return kept;
}

// The pointers stay in the list after their references are gone, so this suits a list that is
// about to be destroyed.
void releaseAll(std::vector<FiniteTimeAction*>& actions)
{
    for (FiniteTimeAction* a : actions) a->release();
}

// Clones (or reverses) every action of a list, autoreleased.
template <class Fn>
std::vector<FiniteTimeAction*> mapActions(const std::vector<FiniteTimeAction*>& actions, Fn fn)
{
    // This list takes no references of its own; the composite's create() retains the entries
    // through retainAll.
    std::vector<FiniteTimeAction*> out;
    out.reserve(actions.size());
    for (FiniteTimeAction* a : actions) out.push_back(fn(a));
    return out;
}

float totalDuration(const std::vector<FiniteTimeAction*>& steps)
{
    // Summed in double so that many short steps do not pile up float rounding.
    double sum = 0.0;
    for (FiniteTimeAction* s : steps) sum += s->getDuration();
    return static_cast<float>(sum);
}

float longestDuration(const std::vector<FiniteTimeAction*>& actions)
{
    // An empty list gives 0.
    float longest = 0.f;
    for (FiniteTimeAction* a : actions) longest = std::max(longest, a->getDuration());
    return longest;
}

// Moves `inner` to `time` and, when that reaches its end, stops it. True when it ended.
bool driveTo(FiniteTimeAction& inner, double time)
{
    // The action is never driven past its own duration: at the end it gets exactly that value,
    // then stop(). Working out the left-over time is up to the caller, who must not stop the
    // action again after a true result.
    const double duration = inner.getDuration();
    if (!timeReached(time, duration)) {
        inner.advanceTo(std::max(0.0, time));  // rounding may land a hair before a step's start
        return false;
    }
    inner.advanceTo(duration);
    inner.stop();
    return true;
}

} // namespace

// ---- Sequence ----

Sequence::Sequence(std::vector<FiniteTimeAction*> steps)
    : ActionInterval(totalDuration(steps)), steps_(std::move(steps))
{
    // The base class has already taken the total from the list before it was moved into steps_.
    // Durations 1, 0.5 and 2 give starts 0, 1 and 1.5.
    double start = 0.0;
    for (FiniteTimeAction* s : steps_) {
        starts_.push_back(start);
        start += s->getDuration();
    }
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> steps)
{
    return create(std::vector<FiniteTimeAction*>(steps));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& steps)
{
    return autoreleased(new Sequence(retainAll(steps, "Sequence")));
}

Sequence::~Sequence()
{
    releaseAll(steps_);
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // No step is started here. advanceTo() starts each one when its turn comes, so it sees the
    // node as the step before left it.
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::advanceTo(double time)
{
    Node* target = target_;
    // One call can finish several steps. With durations 1 and 0.5, time 1.2 ends the first step,
    // starts the second and drives it to 0.2. Zero-length steps are passed in the same loop, and
    // an empty sequence does nothing.
    while (current_ < steps_.size()) {
        FiniteTimeAction& step = *steps_[current_];
        if (!currentStarted_) {
            step.startWithTarget(target);
            currentStarted_ = true;
        }
        if (!driveTo(step, time - starts_[current_])) return;
        ++current_;
        currentStarted_ = false;
    }
}

void Sequence::stop()
{
    // Only the step in progress needs stopping: driveTo() has stopped the earlier ones, and the
    // later ones were never started.
    if (current_ < steps_.size() && currentStarted_) steps_[current_]->stop();
    ActionInterval::stop();
}

Sequence* Sequence::clone() const
{
    return create(mapActions(steps_, [](FiniteTimeAction* a) { return a->clone(); }));
}

Sequence* Sequence::reverse() const
{
    std::vector<FiniteTimeAction*> reversed = mapActions(steps_, [](FiniteTimeAction* a) { return a->reverse(); });
    // Both the steps and their order are turned round: A, B becomes reversed B, then reversed A.
    std::reverse(reversed.begin(), reversed.end());
    return create(reversed);
}

// ---- Spawn ----

Spawn::Spawn(std::vector<FiniteTimeAction*> actions)
    : ActionInterval(longestDuration(actions)), actions_(std::move(actions)), finished_(actions_.size(), false)
{
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    return autoreleased(new Spawn(retainAll(actions, "Spawn")));
}

Spawn::~Spawn()
{
    releaseAll(actions_);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    for (size_t i = 0; i < actions_.size(); ++i) {
        // Clearing the flag lets the same Spawn be run again after it has ended.
        finished_[i] = false;
        actions_[i]->startWithTarget(target);
    }
}

void Spawn::advanceTo(double time)
{
    // All children share one clock. With durations 1 and 3, the first is stopped at 1 and skipped
    // from then on, while the second goes on to 3.
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) finished_[i] = driveTo(*actions_[i], time);
}

void Spawn::stop()
{
    // A finished child was already stopped by driveTo(), so only the others are stopped here.
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    ActionInterval::stop();
}

Spawn* Spawn::clone() const
{
    return create(mapActions(actions_, [](FiniteTimeAction* a) { return a->clone(); }));
}

Spawn* Spawn::reverse() const
{
    return create(mapActions(actions_, [](FiniteTimeAction* a) { return a->reverse(); }));
}

// ---- Repeat ----

Repeat::Repeat(FiniteTimeAction* inner, unsigned times)
    : ActionInterval(static_cast<float>(static_cast<double>(inner->getDuration()) * times))
    , inner_(inner)
    , times_(times)
{
    inner_->retain();
}

Repeat* Repeat::create(FiniteTimeAction* inner, unsigned times)
{
    // Checked first because the constructor reads the inner action's duration.
    if (!inner) {
        logMessage(LogLevel::Error, "Repeat: null action");
        return nullptr;
    }
    return autoreleased(new Repeat(inner, times));
}

Repeat::~Repeat()
{
    inner_->release();
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    // With zero times the inner action is never started, and the same comparison keeps advanceTo()
    // and stop() away from it.
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::advanceTo(double time)
{
    const double loop = inner_->getDuration();
    while (completed_ < times_) {
        // Each pass gets the time since its own start. With a 0.5 s inner action and 3 times, time
        // 1.2 completes two passes and drives the third to 0.2.
        if (!driveTo(*inner_, time - loop * completed_)) return;
        // No restart after the last pass, so the inner action stays stopped once completed_ equals
        // times_.
        if (++completed_ < times_) inner_->startWithTarget(target_);
    }
}

void Repeat::stop()
{
    // While passes remain the inner action is running; after the last one it has already been
    // stopped.
    if (completed_ < times_) inner_->stop();
    ActionInterval::stop();
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }
Repeat* Repeat::reverse() const { return create(inner_->reverse(), times_); }

// ---- RepeatForever ----

RepeatForever::RepeatForever(FiniteTimeAction* inner) : inner_(inner)
{
    inner_->retain();
}

RepeatForever* RepeatForever::create(FiniteTimeAction* inner)
{
    if (!inner) {
        logMessage(LogLevel::Error, "RepeatForever: null action");
        return nullptr;
    }
    return autoreleased(new RepeatForever(inner));
}

RepeatForever::~RepeatForever()
{
    inner_->release();
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    // The inner action starts right away, so step() can drive it without a started flag.
    loopTime_ = 0.0;
    inner_->startWithTarget(target);
}

void RepeatForever::step(double dt)
{
    loopTime_ += dt;
    const double loop = inner_->getDuration();
    // A long frame may complete several loops. With a 0.5 s loop, going from 0.4 to 0.7 ends one
    // loop and drives the next to 0.2.
    while (driveTo(*inner_, loopTime_)) {
        // Held at zero in case the end was accepted slightly before the full loop time.
        loopTime_ = std::max(0.0, loopTime_ - loop);
        // Restarting before the zero-length return leaves the inner action running between frames,
        // which is why stop() can stop it without a check.
        inner_->startWithTarget(target_);
        if (loop <= kTimeEpsilon) return;  // a zero-length loop: once per frame
    }
}

void RepeatForever::stop()
{
    inner_->stop();
    Action::stop();
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }
RepeatForever* RepeatForever::reverse() const { return create(inner_->reverse()); }

} // namespace eng
