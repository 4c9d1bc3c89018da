/*
 * Exercises the shared events manager through handlers that log into a journal, so each test can
 * compare one ordered list of calls. Events go out at once or wait in a queue that advances when
 * update is called with a time step, either by runFrames or, in the last test, by the scheduler.
 * All tests use the same manager instance, so recorders live no longer than their test, and event
 * names start with "test." to keep other traffic out.
 */
#include "base/EventsManager.h"

#include "engine/time/Scheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

/// A handler that logs what it receives into a shared journal and can run a reaction.
class Recorder : public IEventsHandler {
public:
    // Passing true to the base registers the recorder on construction, which is why most tests
    // never call addEventHandler; construction order is therefore call order.
    Recorder(std::string id, std::vector<std::string>& journal)
        : IEventsHandler(true)
        , id_(std::move(id))
        , journal_(journal)
    {
    }

    void onEvent(const char* name, const SEventParameters* params) override
    {
        // rfind with position 0 matches only at the start of the name, so this is a prefix test.
        if (std::string(name).rfind("test.", 0) != 0) return;
        std::string entry = id_ + ":" + name;
        // Null parameters leave the bare name, while a queued event posted with null arrives as
        // "(0,)"; the journal thus shows which path an event took.
        if (params) entry += "(" + std::to_string(params->value) + "," + params->text + ")";
        journal_.push_back(entry);
        // Runs after the entry is logged, so whatever a nested dispatch logs follows this
        // handler's own line.
        if (reaction) reaction(name);
    }

    std::function<void(const char*)> reaction;

private:
    std::string id_;
    // Held by reference: the journal must outlive the recorder, so tests declare it first.
    std::vector<std::string>& journal_;
};

CEventsManager* manager()
{
    return CEventsManager::getInst();
}

void runFrames(int frames)
{
    // One frame is about 0.0167 s and two are 0.0333 s; the delays in the tests are chosen around
    // these sums.
    for (int i = 0; i < frames; ++i) manager()->update(1.0f / 60.0f);
}

// Tables of the manager's own handling for the test below; they stay added for the rest of
// the process and answer only these names.
std::vector<std::string>* g_ownJournal = nullptr;

void noteOwn(const char* entry)
{
    // The rows stay added after their test, so a null journal must turn a late call into a no-op.
    if (g_ownJournal) g_ownJournal->push_back(entry);
}

constexpr SOwnHandling kFirstTable[] = {
    {"test.own", [](const SEventParameters*) { noteOwn("first:test.own"); }},
};
// Repeats "test.own" from the first table to show which row wins, and adds a name that only this
// table answers.
constexpr SOwnHandling kSecondTable[] = {
    {"test.own", [](const SEventParameters*) { noteOwn("second:test.own"); }},
    {"test.ownSecond", [](const SEventParameters*) { noteOwn("second:test.ownSecond"); }},
};

TEST(EventsManager, ImmediateDispatchReachesHandlersInRegistrationOrder)
{
    std::vector<std::string> journal;
    Recorder a("a", journal), b("b", journal);
    manager()->addEventHandler(&a); // a second registration leaves one entry
    manager()->dispatchEvent("test.now", nullptr, 0.0f);
    SEventParameters params;
    params.value = 5;
    params.setText("x");
    // A negative delay dispatches at once like zero: no update runs before the journal is
    // compared.
    manager()->dispatchEvent("test.neg", &params, -1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:test.now", "b:test.now", "a:test.neg(5,x)", "b:test.neg(5,x)"}));
}

TEST(EventsManager, OwnHandlingRunsBeforeEveryHandlerAndOnlyItsFirstMatchingRow)
{
    std::vector<std::string> journal;
    g_ownJournal = &journal;
    Recorder a("a", journal);
    manager()->addOwnHandling(kFirstTable);
    manager()->addOwnHandling(kSecondTable);
    manager()->addOwnHandling(kFirstTable); // added again: still searched once, first
    manager()->dispatchEvent("test.own");
    manager()->dispatchEvent("test.ownSecond");
    // Cleared before the local journal goes out of scope, since the added rows could still reach
    // it through this pointer.
    g_ownJournal = nullptr;
    EXPECT_EQ(journal, (std::vector<std::string>{"first:test.own", "a:test.own", "second:test.ownSecond",
                                                 "a:test.ownSecond"}));
}

TEST(EventsManager, DelayedEventsFireInPostingOrderOnceTheDelayIsPassed)
{
    std::vector<std::string> journal;
    Recorder a("a", journal);
    SEventParameters params;
    params.value = 9;
    manager()->dispatchEvent("test.first", &params, 0.02f);
    params.value = 10; // the queue holds a copy
    manager()->dispatchEvent("test.second", nullptr, 0.02f);
    runFrames(1);
    // After one frame 0.0167 s has passed, less than 0.02, so neither event may fire yet; the
    // second frame brings 0.0333.
    EXPECT_TRUE(journal.empty());
    runFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:test.first(9,)", "a:test.second(0,)"}));
    EXPECT_EQ(manager()->pendingCount(), 0u);
}

TEST(EventsManager, TimeScaleZeroHoldsTheQueue)
{
    std::vector<std::string> journal;
    Recorder a("a", journal);
    manager()->dispatchEvent("test.later", nullptr, 0.01f);
    // A zero step takes nothing off the delay, however often the queue is walked.
    for (int i = 0; i < 100; ++i) manager()->update(0.0f);
    EXPECT_TRUE(journal.empty());
    runFrames(1);
    EXPECT_EQ(journal.size(), 1u);
}

// The inner delay of 0.02 drops to about 0.0033 in the very walk that queued it, and the next
// frame passes it. Were it first visited one walk later, 0.0033 would still remain after the
// second frame and the journal would hold only the outer event.
TEST(EventsManager, EventsQueuedDuringTheWalkAreVisitedInTheSameWalk)
{
    std::vector<std::string> journal;
    Recorder a("a", journal);
    a.reaction = [](const char* name) {
        if (std::string(name) == "test.outer") manager()->dispatchEvent("test.inner", nullptr, 0.02f);
    };
    manager()->dispatchEvent("test.outer", nullptr, 0.01f);
    runFrames(1); // outer fires; inner is queued and already reduced by this frame
    runFrames(1); // 0.0333 > 0.02 since posting: inner fires on the second frame
    EXPECT_EQ(journal, (std::vector<std::string>{"a:test.outer(0,)", "a:test.inner(0,)"}));
}

// The inner event is dispatched from inside a's onEvent, so both handlers see it before b receives
// the outer one.
TEST(EventsManager, ReentrantDispatchCompletesBeforeTheOuterOneContinues)
{
    std::vector<std::string> journal;
    Recorder a("a", journal), b("b", journal);
    a.reaction = [](const char* name) {
        if (std::string(name) == "test.outer") manager()->dispatchEvent("test.inner");
    };
    manager()->dispatchEvent("test.outer");
    EXPECT_EQ(journal, (std::vector<std::string>{"a:test.outer", "a:test.inner", "b:test.inner", "b:test.outer"}));
}

// Destroying a recorder also unregisters it, even in the middle of a dispatch. The walk must
// neither call c, skip d because entries before it went away, nor miss the handler added at the
// end.
TEST(EventsManager, HandlersRemovedOrAddedDuringDispatch)
{
    std::vector<std::string> journal;
    auto a = std::make_unique<Recorder>("a", journal);
    auto b = std::make_unique<Recorder>("b", journal);
    auto c = std::make_unique<Recorder>("c", journal);
    std::unique_ptr<Recorder> late;
    // b destroys a (already called) and c (not yet called), then a newcomer joins.
    b->reaction = [&](const char*) {
        // Limits the change to the first call; a further event would otherwise replace the
        // newcomer.
        if (late) return;
        a.reset();
        c.reset();
        late = std::make_unique<Recorder>("late", journal);
    };
    // Created before the dispatch, so it is registered ahead of the newcomer and is called before
    // it.
    auto d = std::make_unique<Recorder>("d", journal);
    manager()->dispatchEvent("test.e");
    EXPECT_EQ(journal, (std::vector<std::string>{"a:test.e", "b:test.e", "d:test.e", "late:test.e"}));
}

TEST(EventsManager, LongNamesAndTextsAreCutTo127Characters)
{
    std::vector<std::string> journal;
    Recorder a("a", journal);
    std::string longName = "test." + std::string(200, 'n');
    SEventParameters params;
    params.setText(std::string(300, 't').c_str());
    EXPECT_EQ(std::string(params.text).size(), 127u);
    // The small positive delay sends the event through the queue. The name has 205 characters and
    // arrives as "test." plus 122 letters.
    manager()->dispatchEvent(longName.c_str(), &params, 0.001f);
    runFrames(1);
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0], "a:" + longName.substr(0, 127) + "(0," + std::string(127, 't') + ")");
}

} // namespace

namespace {

// Nothing here calls the manager's update directly: the frames reach the queue through the shared
// scheduler, multiplied by its time scale.
TEST(EventsManager, SchedulerDrivesTheQueueWithTheScaledFrameTime)
{
    std::vector<std::string> journal;
    Recorder a("a", journal);
    eng::Scheduler& scheduler = eng::Scheduler::shared();
    manager()->dispatchEvent("test.scheduled", nullptr, 0.02f);
    scheduler.setTimeScale(0.0f); // the background pause
    for (int i = 0; i < 10; ++i) scheduler.update(1.0 / 60.0);
    EXPECT_TRUE(journal.empty());
    // Also puts the shared scheduler back to normal speed for whatever runs next. The ten paused
    // frames counted for nothing, so two full ones are needed to pass 0.02 s.
    scheduler.setTimeScale(1.0f);
    scheduler.update(1.0 / 60.0);
    scheduler.update(1.0 / 60.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:test.scheduled(0,)"}));
}

} // namespace
