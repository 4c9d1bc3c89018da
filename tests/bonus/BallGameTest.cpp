// The ball game on a live game screen: the slots' prizes for the game's bet, taps dropping
// balls, the ten extra balls bought once and refused without the gems, and the prize paid
// once when the game ends.
#include "BonusFixture.h"

#include "bonus/FreeBonusGame.h"
#include "bonus/FreeBonusGameView.h"
#include "core/MessageBoxPopView.h"
#include "data/FeatureHold.h"
#include "dialogs/StorePopView.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/input/TouchDispatcher.h"

using bonustest::BonusTest;

namespace {

class BallGameTest : public BonusTest {
protected:
    void SetUp() override
    {
        BonusTest::SetUp();
        view = openLevel(1);
        frames(1);
    }

    static FreeBonusGame* balls() { return FreeBonusGame::getInst(); }
    static FreeBonusGameView* board() { return balls()->getView(); }
    MessageBoxPopView* question() const
    {
        return dynamic_cast<MessageBoxPopView*>(board()->getChildByTag(FreeBonusGameView::kQuestionTag));
    }

    /// Taps `count` times across the board, a second apart, and waits for every ball to land.
    void dropBalls(int count)
    {
        for (int i = 0; i < count; ++i) {
            eng::TouchDispatcher::instance().tap(eng::Vec2(100.f + 97.f * static_cast<float>(i), 400.f));
            frames(60);
        }
        ASSERT_NE(frameWhen([] { return board()->getBoard().ballCount() == 0; }, 60 * 30), 0) << "every ball landed";
    }

    GameMainView* view = nullptr;
};

TEST_F(BallGameTest, TheSlotsReadTheGamesBetAndABallPaysItsShareOfIt)
{
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(board()->getParent(), view->getPopLayer());
    board()->resetView(100.f);
    const float hundred[] = {20.f, 10.f, 100.f, 10.f, 20.f};
    for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(board()->slotLabelValue(slot), hundred[slot]) << slot;
    board()->resetView(25.f);
    const float quarter[] = {5.f, 2.f, 25.f, 2.f, 5.f};
    for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(board()->slotLabelValue(slot), quarter[slot]) << slot;
    EXPECT_FLOAT_EQ(FreeBonusGameView::slotPrize(1, 25.f), 2.5f) << "the label cuts the fraction, the prize does not";
    EXPECT_FLOAT_EQ(FreeBonusGameView::slotPrize(2, 100.f), 100.f);
    EXPECT_FLOAT_EQ(FreeBonusGameView::slotPrize(0, 100.f), 20.f);
    board()->onHide();
}

TEST_F(BallGameTest, TenMoreBallsAreBoughtOnceAndThePrizeIsPaidOnceAtTheEnd)
{
    user()->addGems(20.f - user()->getGems());
    const float coins = user()->getCoins();
    balls()->show();
    frames(31); // slid in
    EXPECT_EQ(board()->getPosition(), eng::Vec2(0.f, 0.f));
    ASSERT_TRUE(FeatureHold::findOpen(FeatureHold::kBall, 1)) << "the game is in the profile from its start";

    dropBalls(10);
    eng::TouchDispatcher::instance().tap(eng::Vec2(500.f, 400.f));
    EXPECT_EQ(board()->getBoard().ballCount(), 0) << "no ball is left to drop";
    frames(1);
    ASSERT_NE(question(), nullptr) << "the balls are used up: ten more are offered";
    const float firstPrize = board()->getScore();
    EXPECT_GT(firstPrize, 0.f);
    EXPECT_FLOAT_EQ(FeatureHold::findOpen(FeatureHold::kBall, 1)->held, firstPrize) << "the prize so far is kept";

    eng::TouchDispatcher::instance().tap(centreOf(question()->getOkButton()));
    frames(1);
    EXPECT_EQ(user()->getGems(), 10.f);
    EXPECT_EQ(board()->getLives(), 10);
    EXPECT_EQ(balls()->getRetryCount(), 1);
    EXPECT_EQ(user()->getCoins(), coins) << "nothing paid before the end";

    dropBalls(10);
    frames(2);
    EXPECT_EQ(question(), nullptr) << "no second offer";
    const float prize = board()->getScore();
    EXPECT_GT(prize, firstPrize) << "the prize grew from where it was";
    EXPECT_FLOAT_EQ(user()->getCoins(), coins + prize);
    EXPECT_FALSE(FeatureHold::findOpen(FeatureHold::kBall, 1)) << "the record is closed";
    frames(30);
    EXPECT_FALSE(board()->isVisible());
    EXPECT_FLOAT_EQ(user()->getCoins(), coins + prize) << "paid once";
}

TEST_F(BallGameTest, WithoutTheGemsTheGemStoreOpensOverTheQuestionAndNothingIsTaken)
{
    user()->addGems(4.f - user()->getGems());
    balls()->show();
    frames(31);
    dropBalls(10);
    frames(1);
    ASSERT_NE(question(), nullptr);
    eng::TouchDispatcher::instance().tap(centreOf(question()->getOkButton()));
    frames(2);
    EXPECT_EQ(user()->getGems(), 4.f);
    EXPECT_EQ(balls()->getRetryCount(), 0);
    EXPECT_NE(question(), nullptr) << "the question stays open";
    EXPECT_NE(findPop<BuyGemPopView>(view), nullptr) << "the gem store opened";

    const float coins = user()->getCoins();
    const float prize = board()->getScore();
    eng::TouchDispatcher::instance().tap(centreOf(question()->getCancelButton()));
    frames(2);
    EXPECT_FLOAT_EQ(user()->getCoins(), coins + prize) << "next time: the game ends and pays";
}

} // namespace
