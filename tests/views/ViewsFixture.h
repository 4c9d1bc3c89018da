// Fixture of the view-framework tests: the component stage (StageTest) with a test screen
// that counts the touches reaching it and opens the exit dialog on the back key. A renderer
// can be attached for the tests that look at pixels.
#pragma once

#include "StageTest.h"

#include "base/ZKSceneTools.h"
#include "core/BasePopView.h"
#include "core/BaseView.h"
#include "core/ExitDialog.h"
#include "core/ViewMgr.h"

#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/render/OffscreenRenderer.h"

#include <gtest/gtest.h>

#include <memory>

namespace viewstest {

inline constexpr eng::Vec2 kScreenCentre{568.f, 320.f};

/// A full-screen view with one screen-wide button beneath everything else, at the priority of
/// an ordinary menu; `destroyed` (when given) turns true when the engine frees the view.
class TestScreen : public BaseMainView {
public:
    static TestScreen* make(bool* destroyed = nullptr)
    {
        auto* screen = new TestScreen();
        screen->destroyed = destroyed;
        screen->createView();
        return screen;
    }

    void setupRequestView() override
    {
        eng::MenuItem* everywhere = eng::MenuItem::create();
        everywhere->setAnchorPoint(eng::Vec2(0.f, 0.f));
        everywhere->setContentSize(getContentSize());
        everywhere->setCallback([this](eng::Ref*) { ++touchesBeneath; });
        addChild(eng::Menu::create({everywhere}));
    }

    void onBackKey() override { ExitDialog::backKeyOn(this); }

    int touchesBeneath = 0;

protected:
    ~TestScreen() override
    {
        if (destroyed) *destroyed = true;
    }

private:
    bool* destroyed = nullptr;
};

/// The plainest pop-up: the small dialog picture with a close button.
class TestPopView : public BasePopView {
public:
    void setupRequestView() override { setBgAndCloseBtn("common/dig_sm.png", true); }
};

class ViewsTest : public StageTest {
protected:
    /// Draws every following frame with the software renderer.
    void attachRenderer()
    {
        renderer_ = eng::OffscreenRenderer::create(1136, 640);
        ASSERT_TRUE(renderer_);
        app_->setRenderer(renderer_.get());
    }

    /// Starts a test screen through the view manager.
    TestScreen* startScreen(bool* destroyed = nullptr)
    {
        TestScreen* screen = TestScreen::make(destroyed);
        ViewMgr::getInst()->startMainView(screen);
        return screen;
    }

    /// The pattern every caller follows: build, add to the screen at z-order 10, centre.
    template <class Pop = TestPopView>
    Pop* openPopUp(eng::Node* parent, bool modal, EPopEffect effect = EPopEffect::PopIn)
    {
        auto* pop = new Pop();
        pop->createView(effect, modal);
        parent->addChild(pop, 10);
        pop->setPosition(ZKSceneTools::getMidPos(pop));
        return pop;
    }

    /// Taps the middle of `node` wherever it is on screen.
    static void tapOn(const eng::Node* node) { tap(centreOf(node)); }

    std::unique_ptr<eng::OffscreenRenderer> renderer_; // drawn into by app_, which goes first
    // A screen still on stage is freed by TearDown, after the test body has returned, so
    // the flag it sets on destruction lives in the fixture rather than on the test's stack.
    bool oldScreenDestroyed_ = false;
};

} // namespace viewstest
