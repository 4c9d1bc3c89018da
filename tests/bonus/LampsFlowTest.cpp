// The lamps question through the real "FallSlotFlow.flow": the flow asks at three lamps
// and waits; "chooseYes" plays the bought spin at once without a stake and with the lamps
// kept, "chooseNo" (too few gems) ends the spin.
#include "BonusFixture.h"

#include "bonus/LightAskPop.h"
#include "widgets/ZKSimpleButton.h"

using bonustest::BonusTest;

namespace {

// Reaches the lamps question by playing real spins, then answers it through its use button with
// enough or too few gems. The tests share one path: SetUp opens the level and ends any don't-ask
// period, spinUntilAsked() plays until the question is up, and the gems are set only then. What
// follows the tap is read from the profile, the lamps and the reels.
constexpr int kFallingLevel = 2;
constexpr int kMostSpins = 400;

class LampsFlowTest : public BonusTest {
protected:
    void SetUp() override
    {
        BonusTest::SetUp();
        // Hundreds of spins pass player level 3, where the rating prompt would open over the
        // spin button; this player has answered it already.
        user()->setRateState(ERateState::Finished);
        view = openLevel(kFallingLevel);
        spinButton = centreOf(view->getBottomView()->getSpinBtn());
        while (lamps()->isInDontAskState()) lamps()->update(LightGame::kDontAskSeconds);
    }

    /// Spins (starting any free-spin run won on the way) until the flow asks the lamps
    /// question; null when it never did.
    LightAskPop* spinUntilAsked()
    {
        for (int spin = 0; spin < kMostSpins; ++spin) {
            eng::TouchDispatcher::instance().tap(spinButton);
            LightAskPop* question = nullptr;
            frameWhen(
                [&] {
                    // A run won on the way would wait for this button forever, so it is tapped
                    // here and the same wait goes on until the run is over.
                    if (view->getTouchBonusButton()->isVisible()) {
                        eng::TouchDispatcher::instance().tap(centreOf(view->getTouchBonusButton()));
                    }
                    // Looked up again on every check, so the pointer is null unless the question
                    // is open at that moment. The reels are not idle while the flow waits for an
                    // answer.
                    question = findPop<LightAskPop>(view);
                    return question || view->getSlotMachine()->getState() == ESlotMachineIdle;
                },
                60 * 120);
            if (question) return question;
        }
        return nullptr;
    }

    // addGems() takes a change, not a balance: going from 8 to 10 adds 2. A failed assertion
    // leaves this helper but not the test that called it.
    void setGems(float gems) { ASSERT_TRUE(user()->addGems(gems - user()->getGems())); }
    bool reelsIdle() const { return view->getSlotMachine()->getState() == ESlotMachineIdle; }

    GameMainView* view = nullptr;
    eng::Vec2 spinButton;
};

TEST_F(LampsFlowTest, TheFlowAsksAtThreeLampsAndABoughtSpinStartsAtOnceKeepingTheLamps)
{
    LightAskPop* question = spinUntilAsked();
    ASSERT_NE(question, nullptr) << "no spin ended with three lamps";
    EXPECT_EQ(lamps()->getLightNum(), 3);
    frames(60);
    EXPECT_NE(findPop<LightAskPop>(view), nullptr) << "the flow waits for the answer";
    EXPECT_FALSE(reelsIdle());

    setGems(10.f);
    const double coins = user()->getCoins();
    eng::TouchDispatcher::instance().tap(centreOf(question->getUseButton()));
    EXPECT_EQ(findPop<LightAskPop>(view), nullptr);
    EXPECT_EQ(user()->getGems(), 8.f);
    EXPECT_EQ(user()->getCoins(), coins) << "the bought spin takes no stake";
    EXPECT_TRUE(lamps()->isFreeOnce());
    EXPECT_EQ(lamps()->getLightNum(), 3) << "the bought spin keeps the lamps";
    EXPECT_NE(view->getSlotMachine()->getActionByTag(GameSlotMachine::kSpinSequenceTag), nullptr)
        << "the bought spin's reels start inside the answer";
}

TEST_F(LampsFlowTest, TooFewGemsAnswerNoAndTheSpinEnds)
{
    LightAskPop* question = spinUntilAsked();
    ASSERT_NE(question, nullptr) << "no spin ended with three lamps";
    setGems(1.f);
    const double coins = user()->getCoins();
    eng::TouchDispatcher::instance().tap(centreOf(question->getUseButton()));
    EXPECT_EQ(user()->getGems(), 1.f);
    EXPECT_FALSE(lamps()->isFreeOnce());
    EXPECT_NE(frameWhen([this] { return reelsIdle(); }, 60), 0) << "\"chooseNo\" leads to the end";
    EXPECT_EQ(user()->getCoins(), coins) << "no extra spin";
}

} // namespace
