// The free-spin book-keeper on a live game screen: the bar's build and reset per screen,
// its slides, the counts and the truncated total, and the spin button during a run.
#include "BonusFixture.h"

#include "widgets/ZKAtlasNumber.h"

using bonustest::BonusTest;

namespace {

constexpr int kSlideFrames = 30;  // 0.5 s
constexpr int kPopInFrames = 30;  // the bar's entrance, run while it is still hidden

class FreeSpinGameTest : public BonusTest {
protected:
    void SetUp() override
    {
        BonusTest::SetUp();
        view = openLevel(1);
        bar = barOf(view);
        ASSERT_NE(bar, nullptr) << "the screen builds the bar";
        frames(kPopInFrames);
    }

    double shownTimes() const { return bar->getTimesNumber()->getValue(); }
    double shownTotal() const { return bar->getTotalNumber()->getValue(); }

    GameMainView* view = nullptr;
    FreeSpinGameView* bar = nullptr;
};

TEST_F(FreeSpinGameTest, ARunLeftHalfwayComesBackOnTheNextScreenOfItsLevelOnly)
{
    EXPECT_EQ(freeSpins()->getView(), bar);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(bar->getPosition(), eng::Vec2(0.f, FreeSpinGame::kHiddenY));
    EXPECT_FALSE(freeSpins()->hasRun());

    // Leave the level in the middle of a run, halfway through the bar's slide.
    freeSpins()->addFreeSpinTimes(11);
    freeSpins()->addTotalWin(300.f);
    freeSpins()->show();
    frames(kSlideFrames / 2);
    const double coins = user()->getCoins();

    // Another level has no run of its own.
    GameMainView* other = openLevel(2);
    FreeSpinGameView* otherBar = barOf(other);
    ASSERT_NE(otherBar, nullptr);
    frames(kPopInFrames);
    EXPECT_EQ(freeSpins()->getView(), otherBar);
    EXPECT_FALSE(freeSpins()->hasRun());
    EXPECT_EQ(freeSpins()->getFreeSpinTimes(), 0);
    EXPECT_EQ(freeSpins()->getTotalWin(), 0.f);
    EXPECT_FALSE(otherBar->isVisible());
    EXPECT_EQ(otherBar->getPosition(), eng::Vec2(0.f, FreeSpinGame::kHiddenY));
    EXPECT_TRUE(spinButtonEnabled(other));

    // Back on level 1 the run goes on: the total kept, the next free spin under way.
    GameMainView* back = openLevel(1);
    frames(kPopInFrames);
    EXPECT_TRUE(freeSpins()->hasRun());
    EXPECT_TRUE(freeSpins()->isShown());
    EXPECT_EQ(freeSpins()->getFreeSpinTimes(), 10);
    EXPECT_GE(freeSpins()->getTotalWin(), 300.f);
    EXPECT_FALSE(spinButtonEnabled(back));
    EXPECT_EQ(user()->getCoins(), coins) << "nothing paid before the run ends";

    // A second build on the same screen keeps its one bar.
    FreeSpinGameView* backBar = barOf(back);
    freeSpins()->createView(back);
    EXPECT_EQ(barOf(back), backBar);
    EXPECT_EQ(freeSpins()->getView(), backBar);
}

TEST_F(FreeSpinGameTest, ShowSlidesTheBarInOnceAndDisablesTheSpinButton)
{
    freeSpins()->addFreeSpinTimes(16);
    freeSpins()->show();
    EXPECT_TRUE(freeSpins()->isShown());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(spinButtonEnabled(view));
    EXPECT_EQ(shownTimes(), 16.0) << "the bar reads the spins granted before the first is used";

    frames(kSlideFrames / 2);
    const float halfway = bar->getPositionY();
    EXPECT_GT(halfway, FreeSpinGame::kHiddenY);
    EXPECT_LT(halfway, 0.f);
    freeSpins()->show(); // no second slide from here
    frames(kSlideFrames / 2 + 1);
    EXPECT_EQ(bar->getPosition(), eng::Vec2(0.f, 0.f));

    freeSpins()->onFreeSpin();
    EXPECT_EQ(freeSpins()->getFreeSpinTimes(), 15);
    EXPECT_EQ(shownTimes(), 15.0);
}

TEST_F(FreeSpinGameTest, HideClearsTheTotalSlidesTheBarOutAndGivesTheSpinButtonBack)
{
    freeSpins()->addFreeSpinTimes(11);
    freeSpins()->show();
    frames(kSlideFrames + 1);
    freeSpins()->addTotalWin(250.f);
    EXPECT_EQ(shownTotal(), 250.0);

    freeSpins()->hide();
    EXPECT_EQ(freeSpins()->getTotalWin(), 0.f);
    EXPECT_FALSE(freeSpins()->isShown());
    EXPECT_TRUE(spinButtonEnabled(view));
    frames(kSlideFrames - 1);
    EXPECT_TRUE(bar->isVisible()) << "still sliding";
    frames(2);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(bar->getPosition(), eng::Vec2(0.f, FreeSpinGame::kHiddenY));

    // Hiding a hidden bar changes nothing, the total included.
    freeSpins()->addTotalWin(40.f);
    freeSpins()->hide();
    EXPECT_EQ(freeSpins()->getTotalWin(), 40.f);
}

TEST_F(FreeSpinGameTest, TheBarShowsTheTotalTruncatedWhileTheGameKeepsTheFraction)
{
    freeSpins()->addTotalWin(0.6f);
    EXPECT_EQ(shownTotal(), 0.0);
    freeSpins()->addTotalWin(0.6f);
    EXPECT_FLOAT_EQ(freeSpins()->getTotalWin(), 1.2f);
    EXPECT_EQ(shownTotal(), 1.0);
    // Past the int range the bar shows the range's end on every processor (a plain
    // conversion gives INT_MIN on x86-64 and INT_MAX on arm64).
    freeSpins()->addTotalWin(3e9f);
    EXPECT_EQ(shownTotal(), 2147483647.0);
}

TEST_F(FreeSpinGameTest, ARunStartedWhileTheLastBarStillSlidesOutKeepsTheBarOnScreen)
{
    freeSpins()->show();
    frames(kSlideFrames + 1);
    freeSpins()->hide();
    frames(kSlideFrames / 2);
    freeSpins()->show();
    frames(2 * kSlideFrames);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->getPosition(), eng::Vec2(0.f, 0.f));
}

} // namespace
