// Level 1 played as --autoplay plays it: a spin that shows three bonus symbols opens the
// ball game, the balls are dropped one by one by touches over the board, the question for
// ten more balls is answered by a touch (bought with gems only when the player lets autoplay
// spend them), the prize is paid and auto-spin goes on afterwards; a picture of the board
// with balls in flight is left for a person.
#include "E2eSupport.h"
#include "RealFrame.h"
#include "Steering.h"

#include "AutoPlay.h"
#include "base/PlayCounters.h"
#include "bonus/CoinFlyLabel.h"
#include "bonus/FreeBonusGame.h"
#include "bonus/FreeBonusGameView.h"
#include "data/CoinMeters.h"
#include "screen/GameMainView.h"
#include "screen/GameSlotMachine.h"

namespace e2e {
namespace {

constexpr double kMostSeconds = 1500.0;

class BallGameRun : public ::testing::TestWithParam<bool> {};

TEST_P(BallGameRun, AutoplayDropsEveryBallAnswersTheQuestionAndPlaysOn)
{
    const bool spendsGems = GetParam();
    GameHarness game(onLevel(1, 5));
    ASSERT_TRUE(game.waitForGameScreen());
    PlayCounters::getInst()->reset();
    AutoPlay autoPlay;
    autoPlay.setSpendsGems(spendsGems);
    const double gems = game.user().getGems();
    bool steered = false;
    bool pictured = false;
    size_t spinsAtGame = 0;
    const CoinMeters::Totals before = CoinMeters::read();
    const bool done = game.runUntil(
        [&] {
            autoPlay.update(game.session());
            // The generator's counters exist once a spin has been drawn.
            if (!steered && game.spinCount() >= 1) steered = steering::steerToBonus();
            GameMainView* screen = game.gameScreen();
            auto* board = screen ? dynamic_cast<FreeBonusGameView*>(
                                       screen->getPopLayer()->getChildByTag(FreeBonusGame::kTag))
                                 : nullptr;
            if (!pictured && !spendsGems && board && board->isVisible() && board->getBoard().ballCount() > 0) {
                game.advance(0.8); // the first ball on its way down
                EXPECT_TRUE(game.drawFrame());
                EXPECT_TRUE(realframe::isRealFrame(game.lastFrame()));
                EXPECT_TRUE(game.saveScreenshot(GameHarness::screenshotDir() + "/ball_game.png"));
                pictured = true;
            }
            if (board && board->isVisible()) spinsAtGame = game.spinCount();
            return PlayCounters::getInst()->count(EPlayedFeature::BallGames) > 0 &&
                   game.spinCount() > spinsAtGame + 2;
        },
        kMostSeconds);
    ASSERT_TRUE(done) << PlayCounters::getInst()->describe();
    EXPECT_TRUE(steered);
    EXPECT_EQ(pictured, !spendsGems);
    // Ten more balls cost 10 gems, bought only when allowed, and noted for the summary.
    const int spent = spendsGems ? static_cast<int>(FreeBonusGame::kRetryGems) : 0;
    EXPECT_FLOAT_EQ(game.user().getGems(), gems - static_cast<float>(spent));
    EXPECT_EQ(autoPlay.gemSpending().ballRounds, spendsGems ? 1 : 0);
    EXPECT_EQ(autoPlay.gemSpending().ballGems, spent);
    const std::string features = PlayCounters::getInst()->describe();
    EXPECT_NE(features.find("ball-games 1"), std::string::npos) << features;
    const CoinMeters::Totals after = CoinMeters::read();
    const auto features_ = static_cast<size_t>(ECoinMeter::Features);
    EXPECT_GT(after[features_], before[features_]) << "the prize is booked as a feature win";
    expectHealthy(game);
}

// The prize banner closes the ball game: the spin that won the game waits for it to leave,
// so no spin of auto-spin can run under it.
TEST(BallGameEnd, TheWinningSpinEndsOnlyOnceThePrizeBannerHasGone)
{
    GameHarness game(onLevel(1, 5));
    ASSERT_TRUE(game.waitForGameScreen());
    ASSERT_TRUE(game.spinOnce()); // the generator's counters exist from the first spin on
    ASSERT_TRUE(steering::steerToBonus());
    game.tap(*game.spinButton());
    GameMainView* screen = game.gameScreen();
    const auto banner = [screen] {
        const eng::Node* shown = screen->getPopLayer()->getChildByTag(CoinFlyLabel::kTag);
        return shown && shown->isVisible();
    };
    ASSERT_TRUE(game.runUntil(
        [&] {
            AutoPlay::answerPrompts(*screen, AutoPlay::kFinger); // balls dropped, no balls bought
            return banner();
        },
        300.0));
    int bannerFrames = 0;
    while (banner() && bannerFrames < 60 * 10) {
        ASSERT_NE(game.reels()->getState(), ESlotMachineIdle) << "the spin ended under the banner";
        game.frames(1);
        ++bannerFrames;
    }
    EXPECT_GT(bannerFrames, 60 * 3) << "the banner showed its count-down";
    EXPECT_TRUE(game.runUntil([&] { return game.reels()->getState() == ESlotMachineIdle; }, 5.0))
        << "and the spin ends once it has gone";
}

INSTANTIATE_TEST_SUITE_P(Gems, BallGameRun, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "SpendingGems" : "KeepingGems"; });

} // namespace
} // namespace e2e
