// The ball game on a live game screen: the slots' prizes for the game's bet, taps dropping
// balls, each ball adding the prize of the slot it is seen to land in, the ten extra balls
// bought once (and kept by a game taken up again) and refused without the gems, and the
// prize paid once when the game ends.
#include "BonusFixture.h"

#include "bonus/FreeBonusGame.h"
#include "bonus/FreeBonusGameView.h"
#include "bonus/RigidSprite.h"
#include "core/MessageBoxPopView.h"
#include "data/FeatureHold.h"
#include "dialogs/StorePopView.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/input/TouchDispatcher.h"

#include <map>
#include <set>

using bonustest::BonusTest;

namespace {

// The share of the bet each slot pays, left to right: a fifth, a tenth, all, a tenth, a fifth.
constexpr float kSlotShare[] = {0.2f, 0.1f, 1.0f, 0.1f, 0.2f};
constexpr float kLevelOneBet = 500.f; // level 1's first bet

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

    /// Taps `count` times across the board, a second apart, and runs the frames until every
    /// ball has landed. Each ball is followed on the board frame by frame; when it leaves,
    /// the slot under where it was last seen must have added its share of the bet to the
    /// prize. Returns what the balls added.
    float dropBalls(int count)
    {
        const float before = board()->getScore();
        for (int i = 0; i < count; ++i) {
            eng::TouchDispatcher::instance().tap(eng::Vec2(100.f + 97.f * static_cast<float>(i), 400.f));
            for (int frame = 0; frame < 60; ++frame) frameFollowingBalls();
        }
        for (int frame = 0; frame < 60 * 30 && board()->getBoard().ballCount() > 0; ++frame) frameFollowingBalls();
        EXPECT_EQ(board()->getBoard().ballCount(), 0) << "every ball landed";
        frameFollowingBalls();
        EXPECT_TRUE(falling.empty());
        return board()->getScore() - before;
    }

    /// One frame; every ball gone from the board in it is scored against its slot's prize.
    void frameFollowingBalls()
    {
        const float scoreBefore = board()->getScore();
        frames(1);
        std::set<const eng::Node*> present;
        for (eng::Node* child : board()->getChildren()) {
            auto* ball = dynamic_cast<RigidSprite*>(child);
            if (!ball || !ball->getBody() || pegs.count(ball)) continue;
            present.insert(ball);
            falling[ball] = ball->getPositionX();
        }
        float owed = 0.f;
        for (auto ball = falling.begin(); ball != falling.end();) {
            if (present.count(ball->first)) {
                ++ball;
                continue;
            }
            const int slot = board()->getBoard().slotOf(ball->second);
            landedSlots.insert(slot);
            owed += kSlotShare[slot] * kLevelOneBet;
            ball = falling.erase(ball);
        }
        EXPECT_FLOAT_EQ(board()->getScore() - scoreBefore, owed) << "the slots the balls left by pay their prizes";
    }

    /// The pegs, told apart from the balls that are dropped later.
    void notePegs()
    {
        pegs.clear();
        for (eng::Node* child : board()->getChildren()) {
            if (dynamic_cast<RigidSprite*>(child)) pegs.insert(child);
        }
    }

    GameMainView* view = nullptr;
    std::set<const eng::Node*> pegs;
    std::map<const eng::Node*, float> falling; ///< balls on the board, by where they were last seen
    std::set<int> landedSlots;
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
    EXPECT_FLOAT_EQ(FreeBonusGame::slotPrize(1, 25.f), 2.5f) << "the label cuts the fraction, the prize does not";
    EXPECT_FLOAT_EQ(FreeBonusGame::slotPrize(2, 100.f), 100.f);
    EXPECT_FLOAT_EQ(FreeBonusGame::slotPrize(0, 100.f), 20.f);
    board()->onHide();
}

TEST_F(BallGameTest, TenMoreBallsAreBoughtOnceAndThePrizeIsPaidOnceAtTheEnd)
{
    user()->addGems(20.f - user()->getGems());
    const double coins = user()->getCoins();
    balls()->show();
    frames(31); // slid in
    EXPECT_EQ(board()->getPosition(), eng::Vec2(0.f, 0.f));
    ASSERT_TRUE(FeatureHold::findOpen(FeatureHold::kBall, 1)) << "the game is in the profile from its start";
    notePegs();

    const float firstPrize = dropBalls(10);
    EXPECT_GE(landedSlots.size(), 3u) << "the balls reached slots of different prizes";
    eng::TouchDispatcher::instance().tap(eng::Vec2(500.f, 400.f));
    EXPECT_EQ(board()->getBoard().ballCount(), 0) << "no ball is left to drop";
    frames(1);
    ASSERT_NE(question(), nullptr) << "the balls are used up: ten more are offered";
    EXPECT_GT(firstPrize, 0.f);
    EXPECT_FLOAT_EQ(FeatureHold::findOpen(FeatureHold::kBall, 1)->held, firstPrize) << "the prize so far is kept";

    eng::TouchDispatcher::instance().tap(centreOf(question()->getOkButton()));
    frames(1);
    EXPECT_EQ(user()->getGems(), 10.f);
    EXPECT_EQ(board()->getLives(), 10);
    EXPECT_EQ(balls()->getRetryCount(), 1);
    EXPECT_EQ(user()->getCoins(), coins) << "nothing paid before the end";

    const float prize = firstPrize + dropBalls(10);
    frames(2);
    EXPECT_EQ(question(), nullptr) << "no second offer";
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
    notePegs();
    const float prize = dropBalls(10);
    frames(1);
    ASSERT_NE(question(), nullptr);
    eng::TouchDispatcher::instance().tap(centreOf(question()->getOkButton()));
    frames(2);
    EXPECT_EQ(user()->getGems(), 4.f);
    EXPECT_EQ(balls()->getRetryCount(), 0);
    EXPECT_NE(question(), nullptr) << "the question stays open";
    BuyGemPopView* store = findPop<BuyGemPopView>(view);
    ASSERT_NE(store, nullptr) << "the gem store opened";

    const double coins = user()->getCoins();
    // The store on top takes every touch: the question beneath it does not answer.
    eng::TouchDispatcher::instance().tap(centreOf(question()->getCancelButton()));
    frames(2);
    EXPECT_NE(question(), nullptr);
    EXPECT_FLOAT_EQ(user()->getCoins(), coins);
    eng::TouchDispatcher::instance().tap(centreOf(store->getCloseButton()));
    frames(2);
    eng::TouchDispatcher::instance().tap(centreOf(question()->getCancelButton()));
    frames(2);
    EXPECT_FLOAT_EQ(user()->getCoins(), coins + prize) << "next time: the game ends and pays";
}

// A game whose ten extra balls were bought, taken up again by a new game screen (as after a
// restart): the ten balls are there, the prize so far too, no retry is offered again, and
// the whole prize is paid once.
TEST_F(BallGameTest, AGameTakenUpAfterItsRetryWasBoughtKeepsItsBallsAndOffersNoOther)
{
    user()->addGems(20.f - user()->getGems());
    const double coins = user()->getCoins();
    balls()->show();
    frames(31);
    notePegs();
    const float firstPrize = dropBalls(10);
    frames(1);
    ASSERT_NE(question(), nullptr);
    eng::TouchDispatcher::instance().tap(centreOf(question()->getOkButton()));
    frames(1);
    ASSERT_EQ(user()->getGems(), 10.f);

    view = openLevel(1);
    frames(31);
    ASSERT_TRUE(board()->isVisible()) << "the kept game is taken up";
    EXPECT_EQ(board()->getLives(), 10) << "the ten balls bought";
    EXPECT_FLOAT_EQ(board()->getScore(), firstPrize);
    EXPECT_EQ(user()->getCoins(), coins) << "nothing paid before the end";
    notePegs();
    const float prize = firstPrize + dropBalls(10);
    frames(2);
    EXPECT_EQ(question(), nullptr) << "the retry was bought once";
    EXPECT_EQ(user()->getGems(), 10.f);
    EXPECT_FLOAT_EQ(user()->getCoins(), coins + prize);
    EXPECT_FALSE(FeatureHold::findOpen(FeatureHold::kBall, 1)) << "the record is closed";
}

} // namespace
