// The frame scheduler: update order, timers, pause / resume, time scale and changes made
// from inside callbacks.
#include "EngineFixture.h"

#include "engine/actions/IntervalActions.h"

#include <gtest/gtest.h>

namespace {

using enginetest::EngineTest;
using enginetest::ProbeNode;
using eng::kRepeatForever;

using SchedulerTest = EngineTest;

// Distinct addresses to stand for non-node targets.
int targetA, targetB, targetC, targetD;

TEST_F(SchedulerTest, UpdatesRunByPriorityThenRegistration)
{
    std::vector<std::string> order;
    // Each callback keeps its own name but refers to the local vector, so it must be unscheduled
    // before the test returns.
    auto record = [&](const char* name) { return [&order, name](float) { order.push_back(name); }; };
    scheduler().scheduleUpdate(&targetA, 5, false, record("a5"));
    scheduler().scheduleUpdate(&targetB, -1, false, record("b-1"));
    scheduler().scheduleUpdate(&targetC, 5, false, record("c5"));
    scheduler().scheduleUpdate(&targetD, 0, false, record("d0"));
    frames(1);
    // Lower priorities run first; a5 and c5 share one and keep the order they were registered in.
    EXPECT_EQ(order, (std::vector<std::string>{"b-1", "d0", "a5", "c5"}));

    // Re-scheduling with the same priority keeps the place; another priority moves it.
    order.clear();
    scheduler().scheduleUpdate(&targetA, 5, false, record("a5"));
    scheduler().scheduleUpdate(&targetB, 9, false, record("b9"));
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"d0", "a5", "c5", "b9"}));
    // The scheduler is shared by all tests and these targets are not nodes, so no scene clean-up
    // removes them.
    for (const int* t : {&targetA, &targetB, &targetC, &targetD}) scheduler().unscheduleUpdate(t);
}

TEST_F(SchedulerTest, NodeUpdateReceivesTheFrameTime)
{
    ProbeNode* node = ProbeNode::create("n", &journal_);
    scene_->addChild(node);
    journal_.clear();
    node->scheduleUpdate();
    frames(3);
    EXPECT_EQ(journal_, (std::vector<std::string>(3, "n:update")));
    node->unscheduleUpdate();
    frames(2);
    EXPECT_EQ(journal_.size(), 3u);
}

// repeat counts the firings after the first, so 2 means three in all. A non-zero delay sets the
// time of the first firing; without one the first comes after a full interval.
struct TimerCase {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    std::vector<int> expectedFrames;  // within the first 100 frames
};

class TimerFrames : public EngineTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerFrames, FireOnTheFrameTheirTimeIsReached)
{
    const TimerCase& c = GetParam();
    std::vector<int> fired;
    // The callback captures this variable by reference and the loop below advances it, so each
    // firing records its own 1-based frame.
    int frame = 0;
    scene_->schedule("t", [&](float) { fired.push_back(frame); }, c.interval, c.repeat, c.delay);
    for (frame = 1; frame <= 100; ++frame) frames(1);
    EXPECT_EQ(fired, c.expectedFrames);
    // A timer with a finite count removes itself after its last firing; only an endless one is
    // still scheduled.
    EXPECT_EQ(scene_->isScheduled("t"), c.repeat == kRepeatForever);
    scene_->unschedule("t");
}

// Frames are seconds × 60. In "delayed_repeat" the delay of 0.1 s gives frame 6, and each interval
// of 0.5 s adds 30: 36, 66, 96. The next one, 126, lies past the 100 frames watched.
INSTANTIATE_TEST_SUITE_P(
    Table, TimerFrames,
    ::testing::Values(TimerCase{"once_half_second", 0.f, 0, 0.5f, {30}},
                      TimerCase{"once_now", 0.f, 0, 0.f, {1}},
                      TimerCase{"quarter_three_times", 0.25f, 2, 0.f, {15, 30, 45}},
                      TimerCase{"delayed_repeat", 0.5f, kRepeatForever, 0.1f, {6, 36, 66, 96}},
                      TimerCase{"every_frame_twice", 0.f, 1, 0.f, {1, 2}},
                      TimerCase{"odd_interval", 0.7f, kRepeatForever, 0.f, {42, 84}}),
    [](const auto& info) { return std::string(info.param.name); });

// The second call takes over the key and its own delay, firing at frame 15. Had the first timer
// survived, it would have fired at frame 30, well within the 60 run.
TEST_F(SchedulerTest, OnceFiresOnceAndSameKeyReplaces)
{
    int first = 0, second = 0;
    scene_->scheduleOnce("k", [&](float) { ++first; }, 0.5f);
    scene_->scheduleOnce("k", [&](float) { ++second; }, 0.25f);
    frames(60);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(scene_->isScheduled("k"));
}

// The timer needs 30 frames. It has 20 behind it when paused, the 100 paused frames add nothing,
// and it fires on the tenth frame after the resume.
TEST_F(SchedulerTest, PauseKeepsElapsedTimeUntilResume)
{
    int fired = 0;
    scene_->scheduleOnce("k", [&](float) { ++fired; }, 0.5f);
    frames(20);
    scheduler().pauseTarget(scene_);
    frames(100);
    EXPECT_EQ(fired, 0);
    scheduler().resumeTarget(scene_);
    frames(9);
    EXPECT_EQ(fired, 0);
    frames(1);
    EXPECT_EQ(fired, 1);
}

// The first 15 frames use 0.25 s of the timer and move the node to x = 15. At scale zero the
// update callback is not called at all, rather than called with a zero time.
TEST_F(SchedulerTest, TimeScaleZeroFreezesUpdatesTimersAndActions)
{
    int updates = 0, fired = 0;
    scheduler().scheduleUpdate(&targetA, 0, false, [&](float) { ++updates; });
    scene_->scheduleOnce("k", [&](float) { ++fired; }, 0.5f);
    eng::Node* node = eng::Node::create();
    scene_->addChild(node);
    node->runAction(eng::MoveBy::create(1.f, {60, 0}));
    frames(15);

    scheduler().setTimeScale(0.f);
    frames(300);
    EXPECT_EQ(updates, 15);
    EXPECT_EQ(fired, 0);
    EXPECT_FLOAT_EQ(node->getPositionX(), 15.f);

    // Double speed: the remaining 0.25 s of the timer takes 7.5 → 8 frames.
    scheduler().setTimeScale(2.f);
    frames(7);
    EXPECT_EQ(fired, 0);
    frames(1);
    EXPECT_EQ(fired, 1);
    // Updates run once a frame whatever the speed: 15 before the freeze and 8 after it, not 16.
    EXPECT_EQ(updates, 23);
    scheduler().unscheduleUpdate(&targetA);
}

// Removal takes effect at once, even for a target whose turn is still to come, but an addition
// waits for the next frame. So d, despite its priority of -5, first runs in frame two, ahead of b.
TEST_F(SchedulerTest, CallbacksMayAddAndRemoveDuringTheFrame)
{
    std::vector<std::string> order;
    scheduler().scheduleUpdate(&targetA, 0, false, [&](float) {
        order.push_back("a");
        scheduler().unscheduleUpdate(&targetA);  // itself
        scheduler().unscheduleUpdate(&targetC);  // a later one: skipped already this frame
        scheduler().scheduleUpdate(&targetD, -5, false, [&](float) { order.push_back("d"); });
    });
    scheduler().scheduleUpdate(&targetB, 1, false, [&](float) { order.push_back("b"); });
    scheduler().scheduleUpdate(&targetC, 2, false, [&](float) { order.push_back("c"); });
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "d", "b"}));
    scheduler().unscheduleUpdate(&targetB);
    scheduler().unscheduleUpdate(&targetD);
}

TEST_F(SchedulerTest, TimerMayRescheduleItsOwnKey)
{
    std::vector<int> fired;
    int frame = 0;
    // A named std::function, because the callback has to pass itself on when it reschedules.
    std::function<void(float)> again = [&](float) {
        fired.push_back(frame);
        // Uses the key of the timer that is firing right now. Ending that one-shot must not take
        // the new timer with it, or the chain would stop after frame 6.
        if (fired.size() < 3) scene_->scheduleOnce("k", again, 0.1f);
    };
    scene_->scheduleOnce("k", again, 0.1f);
    for (frame = 1; frame <= 30; ++frame) frames(1);
    EXPECT_EQ(fired, (std::vector<int>{6, 12, 18}));
}

// Updates must not feed timers within one frame: a timer with no delay, created by an update
// callback, still waits for the next tick.
TEST_F(SchedulerTest, ScheduledInAFrameFirstRunsInTheNext)
{
    int calls = 0;
    scheduler().scheduleUpdate(&targetA, 0, false, [&](float) {
        // Without this the callback would schedule the timer again in the second frame.
        scheduler().unscheduleUpdate(&targetA);
        scene_->scheduleOnce("now", [&](float) { ++calls; }, 0.f);
    });
    frames(1);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
}

} // namespace
