// Level 2 played as --autoplay plays it: auto-spin through the flow, the sword's last piece
// won by a spin, its wheel dropping in, the wheel's button pressed by a touch, the prize
// paid, and auto-spin going on afterwards; a picture of the wheel is left for a person.
#include "E2eSupport.h"
#include "RealFrame.h"

#include "AutoPlay.h"
#include "app/GameApp.h"
#include "base/PlayCounters.h"
#include "bonus/WheelGame.h"
#include "data/CoinMeters.h"
#include "data/SettingsKeys.h"
#include "screen/GameMainView.h"

#include "engine/store/SettingsStore.h"

namespace e2e {
namespace {

constexpr double kMostSeconds = 1200.0;

TEST(SwordWheelRun, AutoplayWinsTheLastPieceSpinsTheWheelAndPlaysOn)
{
    TempDir dir;
    const std::string profile = dir.file("profile.db");
    eng::SettingsStore::openFile(profile)->setInt(SettingsKeys::kSwordPieces, 9);
    GameHarness::Options options = onLevel(2, 21);
    options.profilePath = profile;
    GameHarness game(options);
    ASSERT_TRUE(game.waitForGameScreen());
    PlayCounters::getInst()->reset();
    AutoPlay autoPlay;
    bool pictured = false;
    size_t spinsAtWheel = 0;
    const bool done = game.runUntil(
        [&] {
            autoPlay.update(game.session());
            GameMainView* screen = game.gameScreen();
            if (!pictured && screen && screen->getChildByTag(WheelGame::kTag)) {
                // The wheel has dropped in: one drawn frame for the picture.
                game.advance(1.3);
                EXPECT_TRUE(game.drawFrame());
                EXPECT_TRUE(realframe::isRealFrame(game.lastFrame()));
                EXPECT_TRUE(game.saveScreenshot(GameHarness::screenshotDir() + "/wheel.png"));
                pictured = true;
                spinsAtWheel = game.spinCount();
            }
            return PlayCounters::getInst()->count(EPlayedFeature::Wheels) > 0 && game.spinCount() > spinsAtWheel + 2;
        },
        kMostSeconds);
    ASSERT_TRUE(done) << PlayCounters::getInst()->describe();
    EXPECT_TRUE(pictured);
    const std::string features = PlayCounters::getInst()->describe();
    EXPECT_NE(features.find(", wheels 1,"), std::string::npos) << features;
    // The tenth piece went into the wheel; pieces won after it start a new sword.
    const int32_t pieces = PlayCounters::getInst()->count(EPlayedFeature::SwordPieces);
    EXPECT_GE(pieces, 1);
    EXPECT_EQ(game.profile().getInt(SettingsKeys::kSwordPieces), pieces - 1);
    const CoinMeters::Totals meters = CoinMeters::read();
    EXPECT_GT(meters[static_cast<size_t>(ECoinMeter::Features)], 0.0) << "the prize is booked as a feature win";
    expectHealthy(game);
}

} // namespace
} // namespace e2e
