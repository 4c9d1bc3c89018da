// Spins through the real flow files: spin()'s state rules, what one tap does to the
// profile and the reels, the level-up reward, auto-spin as the flow's own loop, and every
// level's flow reaching its end.
#include "ScreenFixture.h"

#include "CoinAudit.h"

#include "bonus/LightAskPop.h"
#include "screen/GameBottomView.h"
#include "screen/GameEffectMgr.h"
#include "screen/GameFlow.h"
#include "screen/GameSlotIcon.h"
#include "screen/GameSlotItem.h"
#include "screen/SpinBtn.h"
#include "slot/ZKTools.h"
#include "widgets/ZKImage.h"
#include "widgets/ZKSimpleButton.h"

#include <algorithm>
#include <array>

using screentest::ScreenTest;

namespace {

// Runs whole spins on a live screen, from the tap or call that starts them until the reels are
// idle again, and compares coins, experience and symbols before and after. Time is stepped with
// frameWhen(), whose result of 0 means that the condition was not met in time. Expected wins come
// from pricedByTable(), which prices the shared slot grid through the audit code, so it has to be
// called before another spin replaces that grid. Tests that need an exact balance use level 4,
// whose wins do not go to the balance.
class SpinTest : public ScreenTest {
protected:
    eng::Vec2 spinButton(GameMainView* view) const { return centreOf(view->getBottomView()->getSpinBtn()); }

    static float bet() { return data()->getLevelData()->getBet(); }

    /// What the current grid of `level` pays by the shipped pay table, priced without the
    /// game's own pricing.
    static double pricedByTable(int level, int boost)
    {
        const audit::LevelRules rules = audit::LevelRules::shipped(level);
        std::array<uint8_t, kGridCells> grid{};
        const uint8_t* cells = data()->getSlotMachineData()->getSlotsArray();
        std::copy(cells, cells + kGridCells, grid.begin());
        // The bet is read at the moment of the call, so the win has to be priced before the level
        // or the bet changes.
        return audit::priceOf(rules, audit::runsOf(rules, grid), bet(), boost);
    }

    /// True when every reel of `view` is at rest.
    static bool reelsAtRest(GameMainView* view)
    {
        const auto& items = view->getSlotMachine()->getItems();
        return std::all_of(items.begin(), items.end(), [](const GameSlotItem* item) { return item->getState() == 0; });
    }

    /// The symbols the reels of a normal level show, in grid order (the icon above the
    /// window left out).
    static std::vector<uint8_t> shownSymbols(GameMainView* view)
    {
        std::vector<uint8_t> shown;
        const int rows = data()->getSlotMachineData()->getRows();
        for (const GameSlotItem* item : view->getSlotMachine()->getItems()) {
            // Icon 0 sits above the window, so row 0 is icon 1. Going reel by reel and then down
            // the rows gives the same column-by-column order as the grid, and the two lists can be
            // compared directly.
            for (int row = 0; row < rows; ++row) shown.push_back(static_cast<uint8_t>(item->getIcon(row + 1)->getIndex()));
        }
        return shown;
    }

    static std::vector<uint8_t> gridSymbols()
    {
        const SlotMachineData* slot = data()->getSlotMachineData();
        const uint8_t* grid = slot->getSlotsArray();
        return std::vector<uint8_t>(grid, grid + slot->getRows() * slot->getCols());
    }
};

TEST_F(SpinTest, SpinStartsWhenIdleAndStopsEarlyOnlyOnNormalLevelsButFive)
{
    struct Case {
        int level;
        ESlotMachineState afterSecondTap;
    };
    // The second tap comes while the reels still turn. Levels 1 and 4 answer with an early stop;
    // level 5 and the fall level 2 keep spinning. In all four cases only the first tap takes a
    // stake.
    const Case cases[] = {{1, ESlotMachineStoppedEarly}, {4, ESlotMachineStoppedEarly}, {5, ESlotMachineSpinning},
                          {2, ESlotMachineSpinning}};
    for (const Case& c : cases) {
        GameMainView* view = openLevel(c.level);
        const double coins = user()->getCoins();
        view->spin();
        EXPECT_EQ(view->getSlotMachine()->getState(), ESlotMachineSpinning) << "level " << c.level;
        EXPECT_FLOAT_EQ(user()->getCoins(), coins - bet()) << "level " << c.level;
        view->spin();
        EXPECT_EQ(view->getSlotMachine()->getState(), c.afterSecondTap) << "level " << c.level;
        EXPECT_FLOAT_EQ(user()->getCoins(), coins - bet()) << "a second tap spends nothing";
        // Lets the spin finish, so that the next level is not opened in the middle of one.
        ASSERT_NE(frameWhen([view] { return view->getSlotMachine()->getState() == ESlotMachineIdle; }), 0);
    }
}

TEST_F(SpinTest, SpinWhileTheResultShowsDoesNothing)
{
    GameMainView* view = openLevel(1);
    view->getSlotMachine()->setState(ESlotMachineShowingResult);
    const double coins = user()->getCoins();
    view->spin();
    EXPECT_EQ(view->getSlotMachine()->getState(), ESlotMachineShowingResult);
    EXPECT_FLOAT_EQ(user()->getCoins(), coins);
}

TEST_F(SpinTest, ATapSpendsDecidesPaysAndAddsExperience)
{
    GameMainView* view = openLevel(1);
    const eng::Vec2 button = spinButton(view);
    int wins = 0;
    // Goes on until two spins have won, with 40 as the limit. Without the count checked after the
    // loop, a run of losses would pass without testing a payout.
    for (int spin = 0; spin < 40 && wins < 2; ++spin) {
        const double coins = user()->getCoins();
        const double exp = user()->getCurEXP();
        const int lv = user()->getLV();
        eng::TouchDispatcher::instance().tap(button);
        ASSERT_EQ(view->getSlotMachine()->getState(), ESlotMachineSpinning);
        EXPECT_FLOAT_EQ(user()->getCoins(), coins - bet()) << "the stake leaves at the tap";
        EXPECT_TRUE(view->isNotDisturb()) << "the bars are locked while the spin runs";
        const std::vector<uint8_t> decided = gridSymbols();
        EXPECT_TRUE(std::none_of(decided.begin(), decided.end(), [](uint8_t s) { return s == kSymbolEmpty; }))
            << "the grid is decided before the reels start";

        // The reels come to rest on the decided grid, before anything can change it.
        ASSERT_NE(frameWhen([view] { return reelsAtRest(view); }), 0);
        EXPECT_EQ(shownSymbols(view), decided);

        ASSERT_NE(frameWhen([view] { return view->getSlotMachine()->getState() == ESlotMachineIdle; }), 0);
        EXPECT_FALSE(view->isNotDisturb());
        const double win = pricedByTable(1, data()->getLevelData()->getBoost());
        // A level-up would add its reward to the coins and upset the sum checked below.
        ASSERT_EQ(user()->getLV(), lv) << "this profile is far from a level-up";
        EXPECT_FLOAT_EQ(user()->getCurEXP(), exp + bet());
        // With 1000 coins, a bet of 100 and a win of 250, the balance must end at 1150. The margin
        // allows for rounding between the game's sums and the audit's.
        EXPECT_NEAR(user()->getCoins(), coins - bet() + win, 0.05);
        if (win > 0.0) ++wins;
    }
    EXPECT_EQ(wins, 2) << "too few winning spins to check the payout";
}

TEST_F(SpinTest, AmazingModeOnLevelOneReRollsThreeTimesAndPaysTheLastGrid)
{
    GameMainView* view = openLevel(1);
    const eng::Vec2 button = spinButton(view);
    tapAndFinish(view, button); // the generator's counters exist from the first spin on
    RandomKindData* amazing = ZKTools::findRandomKind("amazing");
    RandomKindData* freeSpin = ZKTools::findRandomKind("freespin");
    ASSERT_NE(amazing, nullptr);
    ASSERT_NE(freeSpin, nullptr);
    // One below the threshold makes the next spin the one that brings amazing mode. The free-spin
    // counter goes to 0 so that a free-spin run does not come due on the same spin.
    amazing->counter = amazing->threshold - 1;
    freeSpin->counter = 0;
    const double coins = user()->getCoins();

    eng::TouchDispatcher::instance().tap(button);
    ASSERT_TRUE(data()->getSlotMachineData()->isAmazingMode());
    int reelRuns = 0;
    bool wasAtRest = true;
    bool shaking = false;
    ASSERT_NE(frameWhen([&] {
                  const bool atRest = reelsAtRest(view);
                  // Counts only changes from rest to motion, so a reel run counts once however
                  // many frames it lasts. Starting from "at rest" lets the paid spin count as the
                  // first of the four.
                  reelRuns += wasAtRest && !atRest ? 1 : 0;
                  wasAtRest = atRest;
                  // Two running actions are what a single start of the amazing look adds. The
                  // value is latched because the look is gone again by the time the reels are
                  // idle.
                  shaking = shaking || view->getBackground()->getNumberOfRunningActions() == 2;
                  return view->getSlotMachine()->getState() == ESlotMachineIdle;
              }),
              0);
    EXPECT_EQ(reelRuns, 4) << "the paid spin and three amazing steps";
    EXPECT_TRUE(shaking) << "the background showed amazing mode";
    EXPECT_EQ(view->getBackground()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(view->getFlowDelegate()->getAmazingCount(), 0);
    EXPECT_NEAR(user()->getCoins(), coins - bet() + pricedByTable(1, 1), 0.05) << "only the last grid pays";
}

TEST_F(SpinTest, ALevelUpPaysItsReward)
{
    GameMainView* view = openLevel(4);
    const int lv = user()->getLV();
    const float need = data()->getCommonData()->getLevelUpNeedExp(lv + 1);
    // Half a bet short of the next level, so the experience from this one spin crosses it.
    ASSERT_FALSE(user()->addExp(need - user()->getCurEXP() - bet() / 2.0f));
    const double coins = user()->getCoins();

    tapAndFinish(view, spinButton(view));
    ASSERT_EQ(user()->getLV(), lv + 1);
    float perLevel = 0.0f;
    int maxBets = 0;
    data()->getCommonData()->getLevelUpReward(lv + 1, perLevel, maxBets);
    // Level 4's win goes into the fight's pool: the balance only took the stake and the reward.
    EXPECT_FLOAT_EQ(user()->getCoins(), coins - bet() + static_cast<float>(lv + 1) * perLevel);
}

TEST_F(SpinTest, AutoSpinKeepsSpinningUntilItsButtonIsTouched)
{
    GameMainView* view = openLevel(4);
    SpinBtn* button = view->getBottomView()->getSpinBtn();
    const eng::Vec2 at = spinButton(view);
    eng::TouchDispatcher& touches = eng::TouchDispatcher::instance();
    const double start = user()->getCoins();

    touches.touchBegan(0, at);
    // Holds the button for 90 frames, 1.5 s, long enough to switch it to auto-spin.
    frames(90);
    ASSERT_EQ(button->getState(), SpinBtn::kStateAutoSpin);
    touches.touchEnded(0, at); // the release on the button starts the first spin
    // A fall of five bets needs at least five stakes, so the flow must have started further spins
    // by itself. The small slack absorbs rounding, and the limit is 7200 frames, or 120 s.
    const float stakes = 5.0f * bet();
    EXPECT_NE(frameWhen([&] { return start - user()->getCoins() >= stakes - 1e-3f; }, 60 * 120), 0)
        << "auto-spin stopped by itself";
    EXPECT_NE(view->getSlotMachine()->getState(), ESlotMachineIdle);

    touches.tap(at);
    EXPECT_EQ(button->getState(), SpinBtn::kStateNormal);
    // Leaving auto-spin does not cut off the spin in progress, so the balance is read only once
    // that spin has ended. The ten seconds that follow are far longer than either pause between
    // auto-spins.
    ASSERT_NE(frameWhen([view] { return view->getSlotMachine()->getState() == ESlotMachineIdle; }), 0);
    const double settled = user()->getCoins();
    frames(60 * 10);
    EXPECT_FLOAT_EQ(user()->getCoins(), settled) << "no spin after auto-spin ended";
    EXPECT_FALSE(view->isNotDisturb());
}

TEST_F(SpinTest, AutoSpinWaitsForTheCelebrationAndThenForItsPause)
{
    GameMainView* view = openLevel(4);
    const eng::Vec2 at = spinButton(view);
    // The first spin levels the player up; its celebration lasts 3.8 s, longer than both
    // pauses between auto-spins (0.5 s after a loss, 2 s after a win).
    const float need = data()->getCommonData()->getLevelUpNeedExp(user()->getLV() + 1);
    ASSERT_FALSE(user()->addExp(need - user()->getCurEXP() - bet() / 2.0f));
    eng::TouchDispatcher& touches = eng::TouchDispatcher::instance();
    touches.touchBegan(0, at);
    frames(90);
    touches.touchEnded(0, at); // auto-spin, and its first spin
    GameEffectMgr* effects = GameEffectMgr::getInst();
    ASSERT_NE(frameWhen([effects] { return effects->isBuzy(); }, 60 * 10), 0) << "no level-up celebration";
    // Read while the celebration still holds back the next spin, which would replace this result.
    // At 60 frames a second, 0.5 s is 30 frames and 2 s is 120.
    const int pauseFrames = data()->getSlotMachineData()->getResult().empty() ? 30 : 120;

    const double coins = user()->getCoins();
    bool stakedDuringCelebration = false;
    const int shown = frameWhen(
        [&] {
            // Latched on each frame, so a stake taken at any point of the celebration is still
            // known when it ends.
            stakedDuringCelebration = stakedDuringCelebration || user()->getCoins() < coins;
            return !effects->isBuzy();
        },
        60 * 10);
    ASSERT_NE(shown, 0);
    EXPECT_FALSE(stakedDuringCelebration) << "the next spin started under the celebration";
    // Counting starts on the frame the celebration ends. Had the pause run alongside it, the 3.8 s
    // would have used it up and the stake would follow almost at once; three extra frames are
    // allowed for the hand-over.
    const int untilStake = frameWhen([&] { return user()->getCoins() < coins; }, 60 * 10);
    EXPECT_GE(untilStake, pauseFrames) << "the pause comes after the celebration";
    EXPECT_LE(untilStake, pauseFrames + 3);
    touches.tap(at);
    ASSERT_NE(frameWhen([view] { return view->getSlotMachine()->getState() == ESlotMachineIdle; }), 0);
}

TEST_F(SpinTest, EveryLevelsFlowReachesItsEnd)
{
    // Where the flow waits for the player, the player answers: the lamps question with its
    // close button, a won free-spin run with the touch-bonus button (the run then plays out).
    auto answerWhileRunning = [this](GameMainView* view) {
        return frameWhen(
            [view] {
                if (view->getTouchBonusButton()->isVisible()) {
                    eng::TouchDispatcher::instance().tap(centreOf(view->getTouchBonusButton()));
                }
                for (eng::Node* child : view->getPopLayer()->getChildren()) {
                    if (auto* question = dynamic_cast<LightAskPop*>(child)) {
                        eng::TouchDispatcher::instance().tap(centreOf(question->getCloseButton()));
                        // Stops walking the children after the tap, since closing the question can
                        // change the list being walked.
                        break;
                    }
                }
                return view->getSlotMachine()->getState() == ESlotMachineIdle;
            },
            60 * 120);
    };
    for (int level = 1; level <= 5; ++level) {
        GameMainView* view = openLevel(level);
        const eng::Vec2 button = spinButton(view);
        for (int spin = 0; spin < 6; ++spin) {
            eng::TouchDispatcher::instance().tap(button);
            ASSERT_NE(answerWhileRunning(view), 0) << "the spin never reached \"end\" on level " << level;
            // The bars must be free again after each spin; a lock left behind would carry over
            // into the next of the six.
            EXPECT_FALSE(view->isNotDisturb()) << "level " << level;
        }
    }
}

} // namespace
