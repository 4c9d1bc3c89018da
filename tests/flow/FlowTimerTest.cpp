// Flow timers at 60 frames per second: when they fire, where their trigger goes, and
// what happens to the timers of discarded travellers and unlisted flows.
#include "FlowTestSupport.h"

namespace {

// A timer of the given delay at "wait", whose dashed edge follows its trigger.
std::string timerFlow(int milliseconds)
{
    // The script's arguments are the delay in milliseconds and the trigger to send, "go", which is
    // also what the dashed edge out of "wait" listens for.
    return "start,embed.start\nwait,embed.createTimer|" + std::to_string(milliseconds) +
           "|go\nafter,fired\n_,_,start,wait\nw,dashed,wait,after,go\n";
}

// Each pair holds a delay in milliseconds and the frame, counted from 1, in which it must fire.
class FlowTimerFrameTest : public FlowTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(FlowTimerFrameTest, FiresInTheFirstFrameWhoseSummedTimeReachesTheDelay)
{
    const auto [milliseconds, frame] = GetParam();
    ZKFlow* flow = load(timerFlow(milliseconds));
    ZKFlowMgr::getInst()->runFlow("test.flow", &delegate);
    ASSERT_EQ(flow->getRoot()->getTimers().size(), 1u);
    // For a delay of 0 this advances no frames, so the check below then shows that running the
    // flow does not fire the timer by itself.
    advanceFrames(frame - 1);
    EXPECT_TRUE(delegate.scripts.empty()) << milliseconds << " ms fired before frame " << frame;
    advanceFrames(1);
    EXPECT_EQ(delegate.scripts, std::vector<std::string>{"fired"}) << milliseconds << " ms";
    // A fired timer leaves both lists, the traveller's and the manager's.
    EXPECT_TRUE(flow->getRoot()->getTimers().empty());
    EXPECT_TRUE(ZKTimerMgr::getInst()->getTimers().empty());
}

// 100 ms is exactly 6 frames of 1/60 s, and such even delays must not slip a frame through
// rounding in the summed time. 2010 ms is 10 ms more than 120 frames, so it fires in frame 121.
INSTANTIATE_TEST_SUITE_P(SixtyFps, FlowTimerFrameTest,
                         ::testing::Values(std::pair{0, 1}, std::pair{100, 6}, std::pair{600, 36}, std::pair{1000, 60},
                                           std::pair{1500, 90}, std::pair{2000, 120}, std::pair{2010, 121}));

TEST_F(FlowTest, TimerStartedByAFiringTimerWaitsForALaterFrame)
{
    // In frame 1 the trigger "one" moves the walk to "second", which adds a timer while the timers
    // are being updated. Though its delay is 0, it is left for frame 2; otherwise a loop of such
    // timers could keep one frame from ending.
    load("start,embed.start\nfirst,embed.createTimer|0|one\nsecond,embed.createTimer|0|two\nlast,done\n"
         "_,_,start,first\na,dashed,first,second,one\nb,dashed,second,last,two\n");
    ZKFlowMgr::getInst()->runFlow("test.flow", &delegate);
    advanceFrames(1);
    EXPECT_EQ(ZKTimerMgr::getInst()->getTimers().size(), 1u) << "the second timer is listed but not yet due";
    EXPECT_TRUE(delegate.scripts.empty());
    advanceFrames(1);
    EXPECT_EQ(delegate.scripts, std::vector<std::string>{"done"});
}

TEST_F(FlowTest, TimerTriggerReachesEveryFlowOfItsDelegate)
{
    load(timerFlow(100));
    load("start,embed.start\nw\nz,alsoWoken\n_,_,start,w\nx,dashed,w,z,go\n", nullptr, "other.flow");
    ZKFlowMgr::getInst()->runFlow("test.flow", &delegate);
    ZKFlowMgr::getInst()->runFlow("other.flow", &delegate);
    advanceFrames(6);
    // The trigger is not tied to the flow that started the timer: other.flow, which has no timer,
    // is woken too, after the flow listed before it.
    EXPECT_EQ(delegate.scripts, (std::vector<std::string>{"fired", "alsoWoken"}));
}

TEST_F(FlowTest, TimersOfADiscardedTravellerGoWithItOnTheNextFrame)
{
    // The first child starts two timers and waits; the second kills it.
    load("start,embed.start\nt1,embed.createTimer|50|go\nt2,embed.createTimer|50|go\nkill,embed.killOther\n"
         "after\nlate,neverReached\n"
         "_,_,start,t1\n_,_,start,kill\n_,_,t1,t2\n_,_,kill,after\nw,dashed,t2,late,go\n");
    ZKFlowMgr::getInst()->runFlow("test.flow", &delegate);
    // Creating a timer does not hold up the walk, so the first child starts both before the second
    // child kills it. They are still listed here because their traveller is only in the trash.
    EXPECT_EQ(ZKTimerMgr::getInst()->getTimers().size(), 2u);
    // Ten frames are about 167 ms, well past the 50 ms delays, so a timer that outlived its
    // traveller would have fired.
    advanceFrames(10);
    EXPECT_TRUE(ZKTimerMgr::getInst()->getTimers().empty());
    EXPECT_EQ(ZKFlowMgr::getInst()->getTrashCount(), 0u);
    EXPECT_TRUE(delegate.scripts.empty());
}

TEST_F(FlowTest, UnlistingAFlowDropsItsPendingTimers)
{
    ZKFlow* flow = load(timerFlow(100));
    ZKFlowMgr::getInst()->runFlow("test.flow", &delegate);
    ZKFlowMgr::getInst()->removeFlow(flow);
    // Here the timers go at once, without waiting for a frame as they do for a killed traveller.
    EXPECT_TRUE(ZKTimerMgr::getInst()->getTimers().empty());
    // A flow of the same delegate listed later is not woken by the old run's timer.
    load("start,embed.start\nw\nz,woken\n_,_,start,w\nx,dashed,w,z,go\n");
    ZKFlowMgr::getInst()->runFlow("test.flow", &delegate);
    // Runs past the old 100 ms delay while the new flow is waiting for the same trigger.
    advanceFrames(10);
    EXPECT_TRUE(delegate.scripts.empty());
}

TEST_F(FlowTest, TimerWithoutArgumentsFiresAnEmptyTriggerAtOnce)
{
    load("start,embed.start\nwait,embed.createTimer\n_,_,start,wait\n");
    ZKFlowMgr::getInst()->runFlow("test.flow", &delegate);
    // Missing arguments act as a delay of 0 and an empty trigger name. The timer is still listed
    // after the run and fires in the first frame.
    ASSERT_EQ(ZKTimerMgr::getInst()->getTimers().size(), 1u);
    EXPECT_EQ(ZKTimerMgr::getInst()->getTimers().front()->getName(), "");
    advanceFrames(1);
    EXPECT_TRUE(ZKTimerMgr::getInst()->getTimers().empty());
}

} // namespace
