// The lamps of a falling level on a live game screen: lighting and its sounds, clearing,
// the don't-ask period, and the question with its price, check box and gems.
#include "BonusFixture.h"

#include "base/ZKSceneTools.h"
#include "bonus/LightAskPop.h"
#include "bonus/LightView.h"
#include "widgets/ZKLabel.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/input/MenuItem.h"

using bonustest::BonusTest;

namespace {

constexpr int kFallingLevel = 2;
// At the 60 frames a second that the other bonus tests count with, 30 frames are half a second of
// entrance.
constexpr int kPopInFrames = 30; // the question's entrance has settled

class LightGameTest : public BonusTest {
protected:
    // The picture of the lamps, their count, the combo, the free spin and the don't-ask period are
    // separate pieces of state, so each is reset by its own call. The period ends only on an
    // update that goes past its limit, not on one that just reaches it, hence the loop around
    // update(). A failed ASSERT in here keeps the test body from running.
    void SetUp() override
    {
        BonusTest::SetUp();
        view = openLevel(kFallingLevel);
        ASSERT_NE(lamps()->getView(), nullptr);
        ASSERT_EQ(lamps()->getView()->getParent(), view->getSlotMachine()) << "the reels build the lamps";
        lamps()->clearLight();
        lamps()->clearLightNum();
        lamps()->clearCombo();
        lamps()->setFreeOnce(false);
        while (lamps()->isInDontAskState()) lamps()->update(LightGame::kDontAskSeconds);
        // Comes last because clearLight() plays light_off when a lamp was lit, and the tests
        // compare the full list of effects.
        audio->clear();
    }

    // Sets the balance by adding the difference, which is negative when the player holds more:
    // from 10 gems, setGems(3) adds -7. The ASSERT inside leaves only this helper, not the calling
    // test.
    void setGems(float gems) { ASSERT_TRUE(user()->addGems(gems - user()->getGems())); }

    /// Opens the question and lets its entrance finish.
    LightAskPop* ask()
    {
        lamps()->popAskMenu();
        LightAskPop* pop = findPop<LightAskPop>(view);
        // The frames run only if a question opened; otherwise the result is null. Once a tap has
        // answered the question the pointer is stale, so tests look again with findPop.
        if (pop) frames(kPopInFrames);
        return pop;
    }
    // The touch goes through the dispatcher at the node's centre instead of calling a handler, and
    // one frame then runs before the caller checks the outcome.
    void tap(eng::Node* node)
    {
        eng::TouchDispatcher::instance().tap(centreOf(node));
        frames(1);
    }

    // Reads the pictures in lamp order from the view, not the count from getLightNum(): the two
    // can differ, and the tests rely on seeing both.
    std::vector<bool> litLamps() const
    {
        std::vector<bool> lit;
        for (const LightView* lamp : lamps()->getView()->getLamps()) lit.push_back(lamp->isLight());
        return lit;
    }

    GameMainView* view = nullptr;
};

TEST_F(LightGameTest, SixLightsStopAtFiveWithOneSoundForEachLitLamp)
{
    lightLamps(6);
    EXPECT_EQ(lamps()->getLightNum(), 5);
    EXPECT_EQ(litLamps(), std::vector<bool>(5, true));
    // The list is compared whole, so a sixth light that played any sound would fail here even with
    // the count held at 5.
    EXPECT_EQ(audio->effectNames(), (std::vector<std::string>{"audio/light1.mp3", "audio/light2.mp3", "audio/light3.mp3",
                                                              "audio/light4.mp3", "audio/light5.mp3"}));
}

TEST_F(LightGameTest, LampsLightInOrderAndTheCountAndThePicturesClearApart)
{
    lightLamps(2);
    EXPECT_EQ(litLamps(), (std::vector<bool>{true, true, false, false, false}));
    // True with two lamps lit, so it means at least one, not exactly one.
    EXPECT_TRUE(lamps()->getView()->hasOneLight());

    lamps()->clearLightNum();
    EXPECT_EQ(lamps()->getLightNum(), 0);
    EXPECT_EQ(litLamps(), (std::vector<bool>{true, true, false, false, false})) << "pictures stay";

    audio->clear();
    lamps()->clearLight();
    EXPECT_EQ(litLamps(), std::vector<bool>(5, false));
    // Two lamps go out together but the sound is heard once.
    EXPECT_EQ(audio->effectNames(), std::vector<std::string>{"audio/light_off.mp3"});

    lightLamps(1);
    EXPECT_EQ(lamps()->getLightNum(), 1);
    lamps()->clearLight();
    EXPECT_EQ(lamps()->getLightNum(), 1) << "clearing the pictures keeps the count";

    audio->clear();
    lamps()->clearLight();
    EXPECT_TRUE(audio->effectNames().empty()) << "nothing lit, nothing heard";
}

TEST_F(LightGameTest, TheDontAskPeriodEndsOnTheFirstUpdateAfterNineHundredSeconds)
{
    // Outside a period update() must not gather time, or the next period would start partly used
    // up.
    lamps()->update(5.f);
    EXPECT_EQ(lamps()->getDontAskElapsed(), 0.f) << "no period, no time counted";

    // Raises the price from 2 to 4 first, so that the 2 expected below proves a reset.
    lamps()->combo();
    lamps()->startTimeDontAsk();
    EXPECT_TRUE(lamps()->isInDontAskState());
    EXPECT_EQ(lamps()->getRetryNeedGem(), 2) << "starting the period clears the combo";
    // Whole seconds add up exactly in a float, which allows the exact comparison with 900. At 900
    // the period still runs; the 901st update ends it and zeroes the time.
    for (int second = 0; second < 900; ++second) lamps()->update(1.f);
    EXPECT_TRUE(lamps()->isInDontAskState());
    EXPECT_EQ(lamps()->getDontAskElapsed(), 900.f);
    lamps()->update(1.f);
    EXPECT_FALSE(lamps()->isInDontAskState());
    EXPECT_EQ(lamps()->getDontAskElapsed(), 0.f);
}

TEST_F(LightGameTest, TheQuestionShowsThePriceOfTheNextExtraSpin)
{
    // The price is 2 gems plus 2 for each step of the combo: one step gives the 4 in the message.
    lamps()->combo();
    LightAskPop* pop = ask();
    ASSERT_NE(pop, nullptr);
    EXPECT_TRUE(pop->isModal());
    EXPECT_EQ(pop->getPosition(), ZKSceneTools::getMidPos(pop));
    EXPECT_EQ(pop->getMessage()->getString(),
              "You have lit 3 lamps. Do you want to use 4 gems to get one more spin? If you win, you will get 11 "
              "free spins, or 16 if all five lamps light up.");
    EXPECT_EQ(pop->getCheckBox()->getSelectedIndex(), 0u);
}

TEST_F(LightGameTest, ExtraSpinsInARowCostTwoThenFourGemsAndAWinBringsThePriceBack)
{
    setGems(10.f);
    // Buying takes the price and then raises the combo: 10 - 2 = 8 gems, then 8 - 4 = 4, and with
    // the combo at 2 the next price is 6.
    tap(ask()->getUseButton());
    EXPECT_EQ(user()->getGems(), 8.f);
    EXPECT_TRUE(lamps()->isFreeOnce());
    EXPECT_EQ(findPop<LightAskPop>(view), nullptr) << "the answered question closes";

    lamps()->setFreeOnce(false); // the next falling spin starts
    tap(ask()->getUseButton());
    EXPECT_EQ(user()->getGems(), 4.f);
    EXPECT_EQ(lamps()->getCombo(), 2);
    EXPECT_EQ(lamps()->getRetryNeedGem(), 6);

    lamps()->clearCombo(); // a winning spin
    EXPECT_EQ(lamps()->getRetryNeedGem(), 2);
    EXPECT_FALSE(lamps()->isInDontAskState());
}

TEST_F(LightGameTest, TooFewGemsBuyNothingButATickedBoxStillStartsThePeriod)
{
    setGems(3.f);
    lamps()->combo(); // the price is 4
    LightAskPop* pop = ask();
    ASSERT_NE(pop, nullptr);
    tap(pop->getCheckBox());
    EXPECT_EQ(pop->getCheckBox()->getSelectedIndex(), 1u);
    EXPECT_NE(findPop<LightAskPop>(view), nullptr) << "the box alone answers nothing";

    // With 3 gems against a price of 4 the button buys nothing, yet it still counts as an answer:
    // the question closes, and the tick starts the period, which clears the combo and so brings
    // the price back to 2.
    tap(pop->getUseButton());
    EXPECT_EQ(user()->getGems(), 3.f);
    EXPECT_FALSE(lamps()->isFreeOnce());
    EXPECT_TRUE(lamps()->isInDontAskState());
    EXPECT_EQ(lamps()->getRetryNeedGem(), 2);
    EXPECT_EQ(findPop<LightAskPop>(view), nullptr);
}

TEST_F(LightGameTest, ATickedBoxAndABoughtSpinStartThePeriodAndResetThePrice)
{
    setGems(10.f);
    LightAskPop* pop = ask();
    ASSERT_NE(pop, nullptr);
    tap(pop->getCheckBox());
    tap(pop->getUseButton());
    EXPECT_EQ(user()->getGems(), 8.f);
    EXPECT_TRUE(lamps()->isFreeOnce());
    EXPECT_TRUE(lamps()->isInDontAskState());
    // The purchase alone would leave the price at 4; starting the period clears the combo.
    EXPECT_EQ(lamps()->getRetryNeedGem(), 2);
}

TEST_F(LightGameTest, TheCloseButtonAnswersNoWithoutTakingGems)
{
    setGems(10.f);
    LightAskPop* pop = ask();
    ASSERT_NE(pop, nullptr);
    tap(pop->getCloseButton());
    EXPECT_EQ(user()->getGems(), 10.f);
    EXPECT_FALSE(lamps()->isFreeOnce());
    // The box was left unticked, so closing the question starts no period.
    EXPECT_FALSE(lamps()->isInDontAskState());
    EXPECT_EQ(findPop<LightAskPop>(view), nullptr);
}

// The next screen of a falling level is built before the one on show is replaced: from then
// on the lamps, and the question they ask, are that screen's.
TEST_F(LightGameTest, TheQuestionOpensOnTheScreenHoldingTheLampsNotOnTheOneOnShow)
{
    auto* next = new GameMainView();
    next->createView();
    // The test adds this screen to no parent, so it holds a reference of its own until the checks
    // are done.
    next->retain();
    // Building the second screen is enough to move the lamps to its reels; it need not be shown.
    ASSERT_EQ(lamps()->getView()->getParent(), next->getSlotMachine());
    lamps()->popAskMenu();
    EXPECT_NE(findPop<LightAskPop>(next), nullptr);
    EXPECT_EQ(findPop<LightAskPop>(view), nullptr) << "the screen on show holds no lamps any more";
    next->release();
}

} // namespace
