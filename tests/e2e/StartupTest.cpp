// Every start shows the splash, opens level 2 half a second after it appeared and fades
// over in one second; the player's level shortcut opens another level the same way.
#include "E2eSupport.h"

#include "core/ViewMgr.h"
#include "lobby/LoadingMainView.h"
#include "screen/GameMainView.h"

#include "engine/audio/RecordingAudioDevice.h"

namespace e2e {
namespace {

// Asked again for each check, because the splash is replaced by the game screen while a test runs.
BaseMainView* currentView()
{
    return ViewMgr::getInst()->getCurrentMainView();
}

// Searches the whole record of requests, so it tells that the looping track was asked for at some
// point, not that it is still playing.
bool musicRequested(const GameHarness& game, const std::string& name)
{
    for (const eng::AudioRequest& request : game.sounds().requests()) {
        if (request.kind == eng::AudioRequest::Kind::PlayMusic && request.name == name && request.loop) return true;
    }
    return false;
}

TEST(Startup, SplashThenLevelTwoHalfASecondLaterThroughAOneSecondFade)
{
    GameHarness game;
    ASSERT_TRUE(game.started());
    ASSERT_NE(dynamic_cast<LoadingMainView*>(currentView()), nullptr) << "the first screen is the splash";

    // At 60 frames a second, 29 frames are 0.48 s and the two after them make 0.52 s, so the
    // change must fall between those checks.
    game.frames(29);
    EXPECT_NE(dynamic_cast<LoadingMainView*>(currentView()), nullptr) << "the splash left before 0.5 s";
    game.frames(2);
    ASSERT_NE(dynamic_cast<GameMainView*>(currentView()), nullptr) << "no game screen 0.5 s after the splash";
    EXPECT_EQ(game.level().getCurLevel(), 2);
    // The level's view is already current here while the harness still reports no game screen, so
    // the frames counted from this point measure the fade.
    EXPECT_EQ(game.gameScreen(), nullptr) << "the game screen showed without its fade";

    const int64_t fadeStart = game.frameCount();
    ASSERT_TRUE(game.waitForGameScreen(2.0));
    // One second is 60 frames; 58 to 62 pass.
    EXPECT_NEAR(static_cast<double>(game.frameCount() - fadeStart), 60.0, 2.0) << "the fade is not 1.0 s";
    EXPECT_TRUE(musicRequested(game, "theme/2/bgm.mp3"));
    expectHealthy(game);
}

TEST(Startup, TheLevelShortcutOpensThatLevelAfterTheSplash)
{
    GameHarness game(onLevel(4));
    ASSERT_TRUE(game.started());
    EXPECT_NE(dynamic_cast<LoadingMainView*>(currentView()), nullptr);
    // The limit has to cover both the splash's half second and the one-second fade.
    ASSERT_TRUE(game.waitForGameScreen(2.0));
    EXPECT_EQ(game.level().getCurLevel(), 4);
    EXPECT_TRUE(musicRequested(game, "theme/4/bgm.mp3"));
    expectHealthy(game);
}

} // namespace
} // namespace e2e
