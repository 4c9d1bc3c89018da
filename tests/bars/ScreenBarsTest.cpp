// The bars on a real game screen: the spin button's tap reaches GameMainView::spin(), its
// hold switches the reels' auto-spin mode on and the next touch off, and the screen's
// not-disturb lock reaches both bars.
#include "BarsFixture.h"

#include "core/ViewMgr.h"
#include "screen/GameBottomView.h"
#include "screen/GameMainView.h"
#include "screen/GameSlotMachine.h"
#include "screen/GameTopView.h"
#include "screen/SpinBtn.h"
#include "widgets/ZKSimpleButton.h"

using namespace barstest;

namespace {

constexpr int kHoldFrames = 90; // 1.5 s

class ScreenBarsTest : public BarsTest {
protected:
    void SetUp() override
    {
        BarsTest::SetUp();
        screen_ = new GameMainView();
        screen_->createView();
        ViewMgr::getInst()->startMainView(screen_);
        frames(1); // the fixture's scene is running, so the screen's scene takes over now
        spinAt_ = centreOf(screen_->getBottomView()->getSpinBtn());
    }

    GameSlotMachine* reels() const { return screen_->getSlotMachine(); }

    GameMainView* screen_ = nullptr; // owned by the running scene
    eng::Vec2 spinAt_;
};

TEST_F(ScreenBarsTest, TapOnTheSpinButtonStartsASpin)
{
    ASSERT_EQ(reels()->getState(), ESlotMachineState(0));
    tap(spinAt_);
    EXPECT_NE(reels()->getState(), ESlotMachineState(0));
    EXPECT_FALSE(reels()->isAutoSpinMode());
}

TEST_F(ScreenBarsTest, HoldTurnsTheReelsAutoSpinModeOnAndTheNextTouchOff)
{
    press(spinAt_);
    frames(kHoldFrames + 1);
    EXPECT_TRUE(reels()->isAutoSpinMode());
    lift(spinAt_);
    EXPECT_NE(reels()->getState(), ESlotMachineState(0)); // the release spins too
    press(spinAt_);
    EXPECT_FALSE(reels()->isAutoSpinMode());
    lift(spinAt_);
}

TEST_F(ScreenBarsTest, NotDisturbReachesBothBars)
{
    screen_->setNotDisturb(true);
    EXPECT_FALSE(screen_->getBottomView()->getBetPlusBtn()->isEnabled());
    EXPECT_FALSE(screen_->getTopView()->getBuyCoinsBtn()->isEnabled());
    EXPECT_TRUE(screen_->getTopView()->getMoreGamesBtn()->isEnabled());
    screen_->setNotDisturb(false);
    EXPECT_TRUE(screen_->getBottomView()->getBetPlusBtn()->isEnabled());
    EXPECT_TRUE(screen_->getTopView()->getBuyCoinsBtn()->isEnabled());
}

} // namespace
