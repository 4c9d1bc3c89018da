// The game screen's own behaviour: its build, the coin fly-in pool, the amazing-mode look,
// the bars' lock with the rating rule, the touch-bonus button, the double-up return, the
// events it handles and the back key.
#include "ScreenFixture.h"

#include "CoinAudit.h"

#include "core/ExitDialog.h"
#include "flow/ZKFlowMgr.h"
#include "screen/GameBottomView.h"
#include "screen/GameFlow.h"
#include "screen/GameSlotMachine.h"
#include "screen/GameTopView.h"
#include "screen/SpinBtn.h"
#include "widgets/ZKAtlasNumber.h"
#include "widgets/ZKImage.h"
#include "widgets/ZKAudioTools.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/input/KeypadDispatcher.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

using testsupport::EventRecorder;
using screentest::ScreenTest;

namespace {

// Opens levels on a live game screen, calls the view or sends it touches, events and keys, and
// checks what the player would see and hear. Most checks step frames first, because coins, labels
// and queued sounds advance with time; playedEffects() drains the sound queue, and flyingCoins()
// counts the coins still moving. The payout test builds its own winning grids with gridPaying(),
// writes them into the shared slot data and compares the profile, the level data and the labels
// with the independently priced win.
class GameMainViewTest : public ScreenTest {
protected:
    /// Plays every queued sound and returns the effects the device was asked for since the
    /// last call.
    std::vector<std::string> playedEffects()
    {
        while (ZKAudioTools::getInst()->pendingCount() > 0) frames(1);
        // The loop above has emptied the queue, so the log is complete here. Clearing it
        // afterwards lets the next call report only newer sounds.
        std::vector<std::string> names = audio->effectNames();
        audio->clear();
        return names;
    }
};

// Both conditions are needed: the sprites are pooled and stay in the list after landing, and a
// landed coin has no action left to run.
int flyingCoins(const GameMainView* view)
{
    const auto& coins = view->getCoinSprites();
    return static_cast<int>(std::count_if(coins.begin(), coins.end(), [](const ZKImage* coin) {
        return coin->isVisible() && coin->getNumberOfRunningActions() > 0;
    }));
}

// A level-2 grid (3 x 5, symbols 1 to 9) whose lines pay a win `wanted` accepts at `bet`,
// priced by the audit's own code and searched with a generator of the test's own.
struct PricedGrid {
    std::vector<uint8_t> cells;
    double win = 0.0;
};
// The fixed seed makes the search find the same grid on each run. Only the first 15 cells are
// drawn, each from 1 to 9, and the rest stay 0 for the audit. If no grid is accepted, the test is
// marked failed and the result is empty with a win of 0.
PricedGrid gridPaying(const std::function<bool(double)>& wanted, double bet)
{
    const audit::LevelRules rules = audit::LevelRules::shipped(2);
    unsigned short state[3] = {1, 2, 3};
    for (int attempt = 0; attempt < 200000; ++attempt) {
        std::array<uint8_t, kGridCells> grid{};
        for (int cell = 0; cell < 15; ++cell) grid[static_cast<size_t>(cell)] = static_cast<uint8_t>(1 + nrand48(state) % 9);
        const double win = audit::priceOf(rules, audit::runsOf(rules, grid), bet, 1);
        if (wanted(win)) return {{grid.begin(), grid.begin() + 15}, win};
    }
    ADD_FAILURE() << "no such grid";
    return {};
}

// "200:533": whole coins in groups of three, as the coin label's glyphs read.
std::string grouped(long long coins)
{
    std::string digits = std::to_string(coins);
    // Works from the right, so an insertion does not shift the places still to come: 1234567
    // becomes 1234:567 and then 1:234:567. Stopping above 0 keeps 200533 from gaining a leading
    // colon.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ":");
    return digits;
}

// Level 2 spreads its 500 over 30 lines: 60 multipliers pay exactly 1000 (999.99994 in
// floats), 16 pay 266.67. LAST WIN shows what the coin label moved by, fractions of coins
// carried along, and that is what the double-up would stake.
TEST_F(GameMainViewTest, LastWinShowsTheWholeCoinsTheBalanceLabelMovedBy)
{
    GameMainView* view = openLevel(2);
    // The small allowance keeps a sum that lands a hair below a whole coin from losing that coin.
    auto whole = [](double coins) { return std::floor(coins + 1e-6); };
    // A fraction above 0.6 decides both fractional cases. A win of 266.67 on a balance ending in
    // .5 crosses 267 whole coins, because .5 + .67 passes 1; on a whole balance it crosses only
    // 266.
    auto fractional = [](double win) { return win - std::floor(win) > 0.6; };
    struct Case {
        const char* what;
        double fraction; ///< of a coin the balance holds before the win
        std::function<bool(double)> win;
    };
    const Case cases[] = {
        {"a whole win", 0.0, [](double win) { return win == 1000.0; }},
        {"a fraction that carries", 0.5, fractional},
        {"a fraction that does not", 0.0, fractional},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(user()->addCoins(std::floor(user()->getCoins()) + c.fraction - user()->getCoins(), ECoinSource::Gift));
        const PricedGrid grid = gridPaying(c.win, 500.0);
        // Puts the chosen grid in place of a spin's outcome. The records must be rebuilt before
        // displayWinEffect(), or it would work from those of the earlier grid.
        std::copy(grid.cells.begin(), grid.cells.end(), data()->getSlotMachineData()->getSlotsArray());
        data()->getSlotMachineData()->analyzeResult();
        const double before = user()->getCoins();
        // Clears the previous case's amount, so the value checked below has to come from this win.
        data()->getLevelData()->setLastWin(0.0);
        view->getSlotMachine()->displayWinEffect();
        frames(60 * 3);
        view->getSlotMachine()->stopWinEffect();
        EXPECT_DOUBLE_EQ(user()->getCoins(), before + grid.win);
        const double moved = whole(before + grid.win) - whole(before);
        EXPECT_EQ(moved, c.fraction > 0.0 ? std::floor(grid.win) + 1.0 : std::floor(grid.win));
        EXPECT_EQ(view->getBottomView()->getLastWinLabel()->getValue(), moved);
        EXPECT_EQ(data()->getLevelData()->getLastWin(), moved);
        EXPECT_EQ(view->getTopView()->getCoinLabel()->getString(), grouped(static_cast<long long>(whole(before + grid.win))));
    }
}

TEST_F(GameMainViewTest, BuildsTheLevelAndRegistersItsFlow)
{
    // The recorder has to exist before the level opens, or it would miss the events sent while the
    // screen is built.
    EventRecorder events;
    GameMainView* view = openLevel(4);
    EXPECT_EQ(view->getTopView()->getPositionY(), 562.0f);
    EXPECT_EQ(view->getSlotMachine()->getPosition(), eng::Vec2(645.0f, 82.0f));
    EXPECT_EQ(view->getPopLayer()->getParent(), view);
    eng::Node* effects = view->getChildByTag(GameMainView::kEffectLayerTag);
    ASSERT_NE(effects, nullptr);
    EXPECT_GT(view->getChildren().size(), 5u);
    EXPECT_FALSE(view->getTouchBonusButton()->isVisible());
    EXPECT_EQ(flyingCoins(view), 0);
    EXPECT_FALSE(view->isNotDisturb());
    EXPECT_NE(std::find(events.names.begin(), events.names.end(), "enter_main_menu"), events.names.end());
    EXPECT_NE(ZKFlowMgr::getInst()->getFlowByName(GameFlow::kSlotFlow, view->getFlowDelegate()), nullptr);
    const auto& requests = audio->requests();
    auto music = std::find_if(requests.begin(), requests.end(),
                              [](const eng::AudioRequest& r) { return r.kind == eng::AudioRequest::Kind::PlayMusic; });
    ASSERT_NE(music, requests.end());
    EXPECT_EQ(music->name, "theme/4/bgm.mp3");
    EXPECT_TRUE(music->loop);

    // Kept only as a lookup key: once another level is open, this test passes the pointer to the
    // flow manager and does not call through it.
    GameFlow* oldFlow = view->getFlowDelegate();
    GameMainView* fall = openLevel(2);
    EXPECT_EQ(fall->getSlotMachine()->getPosition(), eng::Vec2(167.0f, 82.0f));
    EXPECT_EQ(ZKFlowMgr::getInst()->getFlowByName(GameFlow::kSlotFlow, oldFlow), nullptr) << "left screens unlist their flow";
    EXPECT_NE(ZKFlowMgr::getInst()->getFlowByName(GameFlow::kFallSlotFlow, fall->getFlowDelegate()), nullptr);
}

TEST_F(GameMainViewTest, CoinFlyInCountsFiveCoinsPerBetBetweenThreeAndTwenty)
{
    GameMainView* view = openLevel(1);
    const float bet = data()->getLevelData()->getBet();
    struct Case {
        float bets;
        int coins;
    };
    // Two bets give 2 * 5 = 10 coins. A fifth of a bet would give 1 and is raised to 3; fifty
    // would give 250 and are cut to 20. A zero win skips the minimum and sends none.
    for (const Case c : {Case{2.0f, 10}, Case{0.2f, 3}, Case{50.0f, 20}, Case{0.0f, 0}}) {
        frames(180); // every coin of the previous case has landed
        view->addCoinEffect(c.bets * bet);
        frames(1);
        EXPECT_EQ(flyingCoins(view), c.coins) << c.bets << " bets";
    }
    const std::vector<std::string> sounds = playedEffects();
    // Three of the four cases had a win, so each sound plays once per call, not once per coin, and
    // a zero win is silent.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "audio/coin_fly.mp3"), 3);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "audio/drop_coin.mp3"), 3);

    // A coin lands next to the coin counter and fades out there.
    view->addCoinEffect(2.0f * bet);
    // 2.1 s is 126 frames, so 130 leaves a few to spare.
    frames(130); // the longer path lasts 2.1 s
    const ZKImage* coin = view->getCoinSprites()[0];
    EXPECT_NEAR(coin->getPositionX(), 135.0f, 0.5f);
    EXPECT_NEAR(coin->getPositionY(), 603.0f, 0.5f);
    EXPECT_EQ(coin->getOpacity(), 0);
}

TEST_F(GameMainViewTest, LevelFiveWinsOnlyDropCoinSound)
{
    GameMainView* view = openLevel(5);
    (void)playedEffects();
    // Ten bets would send the full 20 coins on level 1; here only the sound remains. The sounds of
    // opening the level were drained above.
    view->addCoinEffect(10.0f * data()->getLevelData()->getBet());
    frames(1);
    EXPECT_EQ(flyingCoins(view), 0);
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"audio/drop_coin.mp3"});
}

TEST_F(GameMainViewTest, AmazingLookStacksAndEndsClean)
{
    GameMainView* view = openLevel(1);
    ZKImage* background = view->getBackground();
    view->startAmazingMode();
    view->startAmazingMode();
    // Each start adds two actions of its own, even when the look is already running. One end has
    // to remove them all and restore the colour and position they were changing.
    EXPECT_EQ(background->getNumberOfRunningActions(), 4u);
    frames(20);
    view->endAmazingMode();
    EXPECT_EQ(background->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(background->getColor(), (eng::Color3B{255, 255, 255}));
    EXPECT_EQ(background->getPosition(), eng::Vec2(0.0f, 0.0f));
    const std::vector<std::string> sounds = playedEffects();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "theme/1/speed_up.mp3"), 2);
}

TEST_F(GameMainViewTest, UnlockingMovesTheRatingPromptOnAtLevelThreeOnly)
{
    GameMainView* view = openLevel(2);
    struct Case {
        int lv;
        int rateBefore;
        int rateAfter;
    };
    // The cases run in rising level order because the loop below can only raise the level. At
    // level 3 an unlock moves state 0 to 1, while state 2 is left alone.
    for (const Case c : {Case{2, 0, 0}, Case{3, 0, 1}, Case{3, 2, 2}}) {
        while (user()->getLV() < c.lv) {
            user()->addExp(data()->getCommonData()->getLevelUpNeedExp(user()->getLV() + 1));
        }
        user()->setRateState(c.rateBefore);
        view->setNotDisturb(true);
        EXPECT_EQ(user()->getRateState(), c.rateBefore) << "locking leaves it";
        EXPECT_FALSE(view->getBottomView()->getBetPlusBtn()->isEnabled());
        view->setNotDisturb(false);
        EXPECT_EQ(user()->getRateState(), c.rateAfter) << "level " << c.lv;
        EXPECT_TRUE(view->getBottomView()->getBetPlusBtn()->isEnabled());
    }
}

TEST_F(GameMainViewTest, TouchBonusButtonStartsTheFreeSpinMusic)
{
    GameMainView* view = openLevel(1);
    view->showFreeSpinBtn(true);
    EXPECT_TRUE(view->getTouchBonusButton()->isVisible());
    EXPECT_FALSE(view->getBottomView()->getSpinBtn()->isEnable());

    audio->clear();
    eng::TouchDispatcher::instance().tap(centreOf(view->getTouchBonusButton()));
    EXPECT_FALSE(view->getTouchBonusButton()->isVisible());
    ASSERT_FALSE(audio->requests().empty());
    EXPECT_EQ(audio->requests().front().name, "theme/1/freespin.mp3");

    view->onClick(view->getBottomView()->getSpinBtn());
    EXPECT_FALSE(view->getTouchBonusButton()->isVisible()) << "other senders are ignored";
}

// The double-up pays its prize with its own record (DoubleGameTest); the screen shows what
// came of the game and pays nothing a second time.
TEST_F(GameMainViewTest, DoubleUpReturnShowsTheResultAndPaysNothingItself)
{
    GameMainView* view = openLevel(1);
    const double coins = user()->getCoins();
    view->refreshLastWin(150);
    // The first argument is an outcome, not a factor: 2 shows twice the stake, 2 * 150 = 300,
    // while 1 shows 0 and not 150. The balance stays the same either way.
    view->onDoubleGameOver(2, 150.0f);
    EXPECT_FLOAT_EQ(user()->getCoins(), coins);
    EXPECT_EQ(view->getBottomView()->getLastWinLabel()->getValue(), 300.0);
    EXPECT_EQ(data()->getLevelData()->getLastWin(), 300.0f);
    EXPECT_FALSE(view->getBottomView()->getCanDouble());
    view->onDoubleGameOver(1, 150.0f);
    EXPECT_EQ(view->getBottomView()->getLastWinLabel()->getValue(), 0.0);
    EXPECT_EQ(data()->getLevelData()->getLastWin(), 0.0f);
    EXPECT_FLOAT_EQ(user()->getCoins(), coins);
    const std::vector<std::string> sounds = playedEffects();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "audio/back_game.mp3"), 2);
}

TEST_F(GameMainViewTest, TicksCountWholeSecondsAndHourBonusCoinsFlyIn)
{
    EventRecorder events;
    GameMainView* view = openLevel(3);
    frames(120);
    ASSERT_EQ(events.ticks.size(), 121u) << "one tick per frame of the screen";
    // Entry 58 belongs to the 59th frame, at 59/60 s, so it still reports 0; entry 59 completes
    // the 60th. The extra tick beyond the 120 frames stepped here comes from opening the level.
    EXPECT_EQ(events.ticks[58], 0);
    EXPECT_EQ(events.ticks[59], 1) << "the frame that completes the first second";
    EXPECT_EQ(events.ticks[119], 2);
    EXPECT_NEAR(view->getElapsed(), 121.0f / 60.0f, 1e-4f);

    SEventParameters coins;
    // Worth two bets, so the same five-per-bet rule gives the 10 coins expected below.
    coins.value = static_cast<int32_t>(2.0f * data()->getLevelData()->getBet());
    CEventsManager::getInst()->dispatchEvent("hour_bonus_coins", &coins);
    frames(1);
    EXPECT_EQ(flyingCoins(view), 10);
}

TEST_F(GameMainViewTest, BackKeyOpensTheExitDialogAndClosesItAgain)
{
    GameMainView* view = openLevel(1);
    auto dialogs = [view] {
        int count = 0;
        for (eng::Node* child : view->getChildren()) count += child->getTag() == ExitDialog::kTag ? 1 : 0;
        return count;
    };
    eng::KeypadDispatcher::instance().dispatchBackKey();
    EXPECT_EQ(dialogs(), 1);
    eng::KeypadDispatcher::instance().dispatchBackKey();
    EXPECT_EQ(dialogs(), 0);
    // The third press shows that closing leaves the screen able to open the dialog again. No frame
    // is stepped in between, so opening and closing take effect at once.
    eng::KeypadDispatcher::instance().dispatchBackKey();
    EXPECT_EQ(dialogs(), 1);
}

} // namespace
