// The headless autoplay's watchdog: when it calls a run stalled, and how the error describes
// the screen the run was stuck on.
#include "E2eSupport.h"

#include "ScreenReport.h"
#include "StallWatch.h"

#include "screen/GameMainView.h"
#include "screen/SpinHistoryPopView.h"
#include "widgets/ZKSimpleButton.h"

#include <string>

namespace e2e {
namespace {

struct SStallCase {
    const char* what;
    int stillFramesBefore; // frames without a change before the last event
    bool spinMoves;        // the last event stakes or settles a spin
    int stillFramesAfter;
    bool stalled;
};

class StallWatchLimit : public ::testing::TestWithParam<SStallCase> {};

// A 2 s watch (120 frames), fed frame by frame.
TEST_P(StallWatchLimit, CallsARunStalledOnlyAfterTheLimitWithoutASpinMoving)
{
    const SStallCase& c = GetParam();
    StallWatch watch(2.0);
    size_t finished = 0;
    bool inSpin = false;
    bool stalled = false;
    for (int i = 0; i < c.stillFramesBefore; ++i) stalled = watch.afterFrame(finished, inSpin) || stalled;
    if (c.spinMoves) {
        inSpin = true;
        stalled = watch.afterFrame(finished, inSpin) || stalled;
        inSpin = false;
        ++finished;
        stalled = watch.afterFrame(finished, inSpin) || stalled;
    }
    for (int i = 0; i < c.stillFramesAfter; ++i) stalled = watch.afterFrame(finished, inSpin) || stalled;
    EXPECT_EQ(stalled, c.stalled) << c.what << " (still for " << watch.secondsStill() << " s)";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StallWatchLimit,
    ::testing::Values(SStallCase{"one frame short of the limit", 119, false, 0, false},
                      SStallCase{"the limit reached", 120, false, 0, true},
                      SStallCase{"a spin just in time starts the count afresh", 119, true, 119, false},
                      SStallCase{"still for the limit after the last spin", 50, true, 120, true}));

TEST(StallWatch, SecondsStillCountsGameTimeSinceTheLastSpinMoved)
{
    StallWatch watch;
    for (int i = 0; i < 90; ++i) watch.afterFrame(0, false);
    EXPECT_DOUBLE_EQ(watch.secondsStill(), 1.5);
    watch.afterFrame(0, true);
    EXPECT_DOUBLE_EQ(watch.secondsStill(), 0.0);
}

// What the error says of the screen: the reels, the spin button, DOUBLE and the top dialog.
TEST(ScreenReport, SaysWhatTheGameScreenShowsAndWaitsFor)
{
    GameHarness game(onLevel(1, 7));
    ASSERT_TRUE(game.waitForGameScreen());
    EXPECT_EQ(describeScreen(game.session()),
              "the game screen: reels idle, spin button normal and taking taps, DOUBLE not offered, no dialog open");

    game.gameScreen()->refreshLastWin(400);
    SpinHistoryPopView* dialog = SpinHistoryPopView::showOnGameScreen();
    ASSERT_NE(dialog, nullptr);
    game.frames(30);
    EXPECT_EQ(describeScreen(game.session()), "the game screen: reels idle, spin button normal and taking taps, "
                                              "DOUBLE lit for a last win of 400, the dialog SpinHistoryPopView on top");
    game.tap(*dialog->getCloseButton());
    game.frames(30);

    ASSERT_TRUE(game.spinOnce());
    game.gameScreen()->refreshLastWin(400);
    game.tap(*game.spinButton());
    game.frames(1);
    // The win stays offered, locked, until the new result shows; a tap on SPIN stops the reels.
    EXPECT_EQ(describeScreen(game.session()), "the game screen: reels spinning, spin button normal and taking taps, "
                                              "DOUBLE offered but locked for a last win of 400, no dialog open");
    expectHealthy(game);
}

} // namespace
} // namespace e2e
