// The game screen's own behaviour: its build, the coin fly-in pool, the amazing-mode look,
// the bars' lock with the rating rule, the touch-bonus button, the double-up return, the
// events it handles and the back key.
#include "ScreenFixture.h"

#include "core/ExitDialog.h"
#include "flow/ZKFlowMgr.h"
#include "screen/GameBottomView.h"
#include "screen/GameFlow.h"
#include "screen/GameTopView.h"
#include "screen/SpinBtn.h"
#include "widgets/ZKAtlasNumber.h"
#include "widgets/ZKImage.h"
#include "widgets/ZKAudioTools.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/input/KeypadDispatcher.h"

#include <algorithm>

using testsupport::EventRecorder;
using screentest::ScreenTest;

namespace {

class GameMainViewTest : public ScreenTest {
protected:
    /// Plays every queued sound and returns the effects the device was asked for since the
    /// last call.
    std::vector<std::string> playedEffects()
    {
        while (ZKAudioTools::getInst()->pendingCount() > 0) frames(1);
        std::vector<std::string> names = audio->effectNames();
        audio->clear();
        return names;
    }
};

int flyingCoins(const GameMainView* view)
{
    const auto& coins = view->getCoinSprites();
    return static_cast<int>(std::count_if(coins.begin(), coins.end(), [](const ZKImage* coin) {
        return coin->isVisible() && coin->getNumberOfRunningActions() > 0;
    }));
}

TEST_F(GameMainViewTest, BuildsTheLevelAndRegistersItsFlow)
{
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
    for (const Case c : {Case{2.0f, 10}, Case{0.2f, 3}, Case{50.0f, 20}, Case{0.0f, 0}}) {
        frames(180); // every coin of the previous case has landed
        view->addCoinEffect(c.bets * bet);
        frames(1);
        EXPECT_EQ(flyingCoins(view), c.coins) << c.bets << " bets";
    }
    const std::vector<std::string> sounds = playedEffects();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "audio/coin_fly.mp3"), 3);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "audio/drop_coin.mp3"), 3);

    // A coin lands next to the coin counter and fades out there.
    view->addCoinEffect(2.0f * bet);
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
    const float coins = user()->getCoins();
    view->refreshLastWin(150);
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
    EXPECT_EQ(events.ticks[58], 0);
    EXPECT_EQ(events.ticks[59], 1) << "the frame that completes the first second";
    EXPECT_EQ(events.ticks[119], 2);
    EXPECT_NEAR(view->getElapsed(), 121.0f / 60.0f, 1e-4f);

    SEventParameters coins;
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
    eng::KeypadDispatcher::instance().dispatchBackKey();
    EXPECT_EQ(dialogs(), 1);
}

} // namespace
