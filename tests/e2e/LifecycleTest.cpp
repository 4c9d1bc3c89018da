// The host sends the game to the background and brings it back: nothing moves in between,
// not even a delayed event, and the return posts "active" and then "foreground".
#include "E2eSupport.h"

#include "screen/GameMainView.h"
#include "screen/GameSlotIcon.h"
#include "screen/GameSlotItem.h"
#include "screen/GameSlotMachine.h"

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/time/Scheduler.h"

namespace e2e {
namespace {

// Probe for reel motion: the Y of the first reel's first icon changes between frames only while
// that reel runs.
float firstIconY(GameHarness& game)
{
    return game.reels()->getItems().front()->getIcon(0)->getPositionY();
}

// Counts over everything recorded so far, so an expected 1 also rules out a repeated pause or
// resume request.
int musicRequests(const GameHarness& game, eng::AudioRequest::Kind kind)
{
    int count = 0;
    for (const eng::AudioRequest& request : game.sounds().requests()) count += request.kind == kind ? 1 : 0;
    return count;
}

TEST(Lifecycle, BackgroundFreezesTimeAndForegroundPostsActiveThenForeground)
{
    GameHarness game(onLevel(1, 21));
    ASSERT_TRUE(game.waitForGameScreen());
    game.advance(2.5);
    game.tap(*game.spinButton());
    game.frames(30); // the reels are running
    EventRecorder events({"active", "foreground", "e2e_probe"});
    // The 0.1 s delay is still pending when the game goes to the background, and the 3 s spent
    // there would outlast it if time ran.
    CEventsManager::getInst()->dispatchEvent("e2e_probe", nullptr, 0.1f);

    const float iconY = firstIconY(game);
    const float elapsed = game.gameScreen()->getElapsed();
    // The count must be well above zero here, or the later check for a restart at 0 would prove
    // nothing.
    ASSERT_GT(elapsed, 2.0f);
    game.background();
    EXPECT_EQ(musicRequests(game, eng::AudioRequest::Kind::PauseMusic), 1);
    EXPECT_EQ(eng::Scheduler::shared().timeScale(), 0.0f);
    game.advance(3.0);
    EXPECT_FLOAT_EQ(firstIconY(game), iconY) << "a reel moved in the background";
    EXPECT_FLOAT_EQ(game.gameScreen()->getElapsed(), elapsed) << "the screen's clock ran in the background";
    EXPECT_TRUE(events.names.empty()) << "an event was posted while in the background";

    game.foreground();
    // Comparing the whole list checks the order and also that the overdue probe did not slip in
    // with the return.
    EXPECT_EQ(events.names, (std::vector<std::string>{"active", "foreground"}));
    EXPECT_EQ(musicRequests(game, eng::AudioRequest::Kind::ResumeMusic), 1);
    EXPECT_EQ(eng::Scheduler::shared().timeScale(), 1.0f);
    // Read before any further frame runs, since the next one would move the count off zero.
    EXPECT_FLOAT_EQ(game.gameScreen()->getElapsed(), 0.0f) << "\"foreground\" restarts the seconds count";

    // At 60 frames a second, seven frames last about 0.117 s, just past the probe's 0.1 s delay.
    game.frames(7);
    EXPECT_EQ(events.names.back(), "e2e_probe") << "the delayed event did not come after the return";
    EXPECT_NE(firstIconY(game), iconY) << "the reels did not go on after the return";
    expectHealthy(game);
}

} // namespace
} // namespace e2e
