// Level 1 played as --autoplay plays it: a spin that shows three bonus symbols opens the
// ball game, the balls are dropped one by one by touches over the board, the question for
// ten more balls is answered by a touch, the prize is paid and auto-spin goes on afterwards;
// a picture of the board with balls in flight is left for a person.
#include "E2eSupport.h"
#include "RealFrame.h"
#include "Steering.h"

#include "AutoPlay.h"
#include "base/PlayCounters.h"
#include "bonus/FreeBonusGame.h"
#include "bonus/FreeBonusGameView.h"
#include "data/CoinMeters.h"
#include "screen/GameMainView.h"

namespace e2e {
namespace {

constexpr double kMostSeconds = 1500.0;

TEST(BallGameRun, AutoplayDropsEveryBallAnswersTheQuestionAndPlaysOn)
{
    GameHarness game(onLevel(1, 5));
    ASSERT_TRUE(game.waitForGameScreen());
    PlayCounters::getInst()->reset();
    AutoPlay autoPlay;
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
            if (!pictured && board && board->isVisible() && board->getBoard().ballCount() > 0) {
                game.advance(0.8); // the first ball on its way down
                EXPECT_TRUE(game.drawFrame());
                EXPECT_TRUE(realframe::isRealFrame(game.lastFrame()));
                EXPECT_TRUE(game.saveScreenshot(GameHarness::screenshotDir() + "/ball_game.png"));
                pictured = true;
                spinsAtGame = game.spinCount();
            }
            return PlayCounters::getInst()->count(EPlayedFeature::BallGames) > 0 &&
                   game.spinCount() > spinsAtGame + 2;
        },
        kMostSeconds);
    ASSERT_TRUE(done) << PlayCounters::getInst()->describe();
    EXPECT_TRUE(steered);
    EXPECT_TRUE(pictured);
    const std::string features = PlayCounters::getInst()->describe();
    EXPECT_NE(features.find("ball-games 1"), std::string::npos) << features;
    const CoinMeters::Totals after = CoinMeters::read();
    const auto features_ = static_cast<size_t>(ECoinMeter::Features);
    EXPECT_GT(after[features_], before[features_]) << "the prize is booked as a feature win";
    expectHealthy(game);
}

} // namespace
} // namespace e2e
