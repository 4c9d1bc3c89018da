// Starting the game and the host's lifecycle: the splash hands over to level 2, the
// background freezes time, the foreground tells the game in its fixed order, and a second
// start or a restored drawing context leaves the game as it was.
#include "ScreenFixture.h"

#include "lobby/LoadingMainView.h"

#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"

#include <array>
#include <cstdlib>

using testsupport::EventRecorder;
using screentest::ScreenTest;

namespace {

using StartupTest = ScreenTest;

// The main view inside the running scene (looking through a fade), or null.
eng::Node* shownView(const eng::App& app)
{
    eng::Scene* scene = app.getRunningScene();
    // The emptiness check has to come before front(), which is undefined on an empty container.
    if (!scene || scene->getChildren().empty()) return nullptr;
    return scene->getChildren().front();
}

// The game generator's 48-bit state, read without moving it.
std::array<unsigned short, 3> generatorState()
{
    unsigned short probe[3] = {0, 0, 0};
    // seed48 has no read-only form: it installs the zeros of probe and returns a pointer to the
    // library's own buffer holding the previous state.
    const unsigned short* current = ::seed48(probe);
    // Copied out before the next seed48, which overwrites that same buffer. The second call then
    // puts the saved state back, so the sequence goes on where it stood.
    std::array<unsigned short, 3> state = {current[0], current[1], current[2]};
    ::seed48(state.data());
    return state;
}

TEST_F(StartupTest, SplashOpensLevelTwoHalfASecondLaterThroughAFade)
{
    ASSERT_NE(dynamic_cast<LoadingMainView*>(ViewMgr::getInst()->getCurrentMainView()), nullptr);
    EXPECT_EQ(shownView(*app), ViewMgr::getInst()->getCurrentMainView());

    const int handOver = frameWhen([] { return dynamic_cast<GameMainView*>(ViewMgr::getInst()->getCurrentMainView()); });
    EXPECT_EQ(handOver, 30) << "0.5 s at 60 frames per second";
    EXPECT_EQ(data()->getLevelData()->getCurLevel(), 2);
    frames(1);
    auto* fade = dynamic_cast<eng::TransitionFade*>(app->getRunningScene());
    ASSERT_NE(fade, nullptr) << "the splash fades over";
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);

    auto* screen = ViewMgr::getInst()->getCurrentMainView();
    // A fade of 1 s is 60 frames at this rate and one has already run, so the bounds below allow a
    // few frames either way instead of pinning the exact one.
    const int shown = frameWhen([this, screen] { return shownView(*app) == screen; });
    EXPECT_GE(shown, 55);
    EXPECT_LE(shown, 62);
}

TEST_F(StartupTest, BackgroundFreezesTimeAndForegroundPostsActiveThenForeground)
{
    openLevel(2);
    frames(90);
    EventRecorder events;
    // Due after 0.1 s, which is 6 frames. The 120 frames run in the background would deliver it
    // many times over if time still moved.
    CEventsManager::getInst()->dispatchEvent("probe", nullptr, 0.1f);
    // Emptied here so that front() and back() below are the first and last requests of the trip to
    // the background and back.
    audio->clear();

    app->applicationDidEnterBackground();
    EXPECT_EQ(eng::Scheduler::shared().timeScale(), 0.0f);
    const int64_t framesBefore = app->getFrameCount();
    frames(120);
    EXPECT_EQ(app->getFrameCount(), framesBefore) << "no frame is drawn in the background";
    EXPECT_TRUE(events.names.empty()) << "the delayed event waits for the return";
    EXPECT_TRUE(events.ticks.empty());

    app->applicationWillEnterForeground();
    // Comparing the whole list checks the order and also that the probe has not slipped in before
    // the game is told of its return.
    EXPECT_EQ(events.names, (std::vector<std::string>{"active", "foreground"}));
    EXPECT_EQ(eng::Scheduler::shared().timeScale(), 1.0f);
    ASSERT_GE(audio->requests().size(), 2u);
    EXPECT_EQ(audio->requests().front().kind, eng::AudioRequest::Kind::PauseMusic);
    EXPECT_EQ(audio->requests().back().kind, eng::AudioRequest::Kind::ResumeMusic);

    // Ten frames are about 0.17 s, enough for the full 0.1 s delay even if none of it had elapsed
    // before the pause.
    frames(10);
    EXPECT_EQ(events.names.back(), "probe");
    ASSERT_FALSE(events.ticks.empty());
    EXPECT_EQ(events.ticks.front(), 0) << "the seconds count restarts after the return";
}

TEST_F(StartupTest, SecondStartAndRestoredContextKeepTheGame)
{
    GameMainView* view = openLevel(3);
    ASSERT_TRUE(user()->addCoins(123.0f, ECoinSource::GameWin));
    const double coins = user()->getCoins();

    const std::array<unsigned short, 3> generator = generatorState();
    EXPECT_EQ(GameApp::startGame(eng::Size(800.0f, 480.0f)), nullptr);
    EXPECT_EQ(GameApp::startGame(eng::Size(800.0f, 480.0f), 5), nullptr);
    EXPECT_EQ(generatorState(), generator) << "a refused start reseeded the running game";
    EXPECT_EQ(app->seed(), kSeed);
    app->restoreContext();
    frames(1);
    EXPECT_EQ(ViewMgr::getInst()->getCurrentMainView(), view);
    EXPECT_EQ(data()->getLevelData()->getCurLevel(), 3);
    EXPECT_FLOAT_EQ(user()->getCoins(), coins);
    // Still the fixture's width, not the 800 passed to both refused starts.
    EXPECT_EQ(app->getFrameSize().width, 1136.0f);
}

} // namespace
