// Screen switching: the first start, replacing at once, the 1.0 s fade, the transition name
// nobody uses, "main_view_changed" seen with the new view already current, and a current
// view that the engine frees.
#include "ViewsFixture.h"

#include "base/EventsManager.h"

#include "engine/scene/TransitionFade.h"

#include <cstring>

using namespace viewstest;

namespace {

// Notes which main view was current each time "main_view_changed" arrived.
class ViewChangeWatcher : public IEventsHandler {
public:
    ViewChangeWatcher() : IEventsHandler(true) {}
    void onEvent(const char* name, const SEventParameters*) override
    {
        if (std::strcmp(name, "main_view_changed") == 0) currentAtEvent.push_back(ViewMgr::getInst()->getCurrentMainView());
    }
    std::vector<BaseMainView*> currentAtEvent;
};

TEST_F(ViewsTest, StartRunsTheViewAsTheFirstScene)
{
    EXPECT_EQ(ViewMgr::getInst()->getCurrentMainView(), nullptr);
    TestScreen* screen = startScreen();
    EXPECT_EQ(ViewMgr::getInst()->getCurrentMainView(), screen);
    ASSERT_NE(app_->getRunningScene(), nullptr);
    EXPECT_EQ(screen->getParent(), app_->getRunningScene());
    EXPECT_TRUE(screen->isRunning());
}

struct ReplaceCase {
    const char* name;
    str_replaceView_param param;
    int framesBeforeSwitch;  // frames during which the old scene (or the fade) is still shown
};

class ViewReplace : public ViewsTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(ViewReplace, NewViewIsCurrentAtOnceAndOnScreenAfterTheTransition)
{
    startScreen(&oldScreenDestroyed_);
    ViewChangeWatcher watcher;
    TestScreen* newScreen = TestScreen::make();
    ViewMgr::getInst()->replaceMainView(newScreen, GetParam().param);

    EXPECT_EQ(ViewMgr::getInst()->getCurrentMainView(), newScreen);
    EXPECT_EQ(watcher.currentAtEvent, std::vector<BaseMainView*>{newScreen});

    eng::Scene* target = static_cast<eng::Scene*>(newScreen->getParent());
    int frame = 0;
    while (app_->getRunningScene() != target && frame < 600) {
        frames(1);
        ++frame;
    }
    EXPECT_EQ(frame, GetParam().framesBeforeSwitch + 1);
    EXPECT_TRUE(newScreen->isRunning());
    EXPECT_TRUE(oldScreenDestroyed_) << "the old view is released once the switch is over";
}

// The fade enters on the first frame and counts its second from the next one; the frame
// after its second is full swaps the new scene in. At once means on the next frame.
INSTANTIATE_TEST_SUITE_P(Transitions, ViewReplace,
                         ::testing::Values(ReplaceCase{"AtOnce", {"Fade", 0.f}, 0},
                                           ReplaceCase{"Fade", {"Fade", 1.f}, 61},
                                           ReplaceCase{"UnknownNameReplacesAtOnce", {"Slide", 1.f}, 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ViewsTest, DuringTheFadeTheNewViewRunsWhileTheOldOneIsStillDrawn)
{
    startScreen(&oldScreenDestroyed_);
    TestScreen* newScreen = TestScreen::make();
    ViewMgr::getInst()->replaceMainView(newScreen, {"Fade", 1.f});
    frames(30);
    auto* fade = dynamic_cast<eng::TransitionFade*>(app_->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.f);
    EXPECT_TRUE(newScreen->isRunning());
    EXPECT_FALSE(oldScreenDestroyed_);
}

TEST_F(ViewsTest, ACurrentViewFreedByTheEngineIsForgotten)
{
    startScreen();
    app_.reset();
    eng::AutoreleasePool::instance().drain();
    EXPECT_EQ(ViewMgr::getInst()->getCurrentMainView(), nullptr);
}

} // namespace
