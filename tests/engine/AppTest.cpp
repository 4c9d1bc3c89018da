// The application object: frame counting, the frame loop switch, metrics and scene changes.
#include "EngineFixture.h"

#include "engine/actions/IntervalActions.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Layer.h"

#include <gtest/gtest.h>

namespace {

using enginetest::EngineTest;
using enginetest::ProbeNode;

using AppTest = EngineTest;

// advance() turns seconds into a whole number of ticks by rounding seconds × 60, and returns that
// number. Zero and negative times give no tick. The calls add up to 60 + 30 + 7 = 97.
TEST_F(AppTest, AdvanceStepsRoundedSixtiethsAndCountsFrames)
{
    int updates = 0;
    // An interval of 0 fires on every tick, so updates must match the frame counter exactly.
    scene_->schedule("count", [&](float dt) {
        ++updates;
        EXPECT_FLOAT_EQ(dt, 1.f / 60.f);
    }, 0.f);
    EXPECT_EQ(app_->advance(1.0), 60);
    EXPECT_EQ(app_->advance(0.5), 30);
    EXPECT_EQ(app_->advance(0.124), 7);  // 7.44 frames round to 7
    EXPECT_EQ(app_->advance(0.0), 0);
    EXPECT_EQ(app_->advance(-1.0), 0);
    EXPECT_EQ(app_->getFrameCount(), 97);
    EXPECT_EQ(updates, 97);
}

// Time passed to advance() while the loop is stopped is dropped, not saved up: after the restart
// one second gives 60 updates, not 120.
TEST_F(AppTest, StoppedLoopTicksNothing)
{
    int updates = 0;
    scene_->schedule("count", [&](float) { ++updates; }, 0.f);
    app_->stopAnimation();
    app_->advance(1.0);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(app_->getFrameCount(), 0);
    app_->startAnimation();
    app_->advance(1.0);
    EXPECT_EQ(updates, 60);
    app_->end();
    EXPECT_TRUE(app_->isEnding());
}

TEST_F(AppTest, DesignAndFrameMetrics)
{
    EXPECT_EQ(app_->getWinSize(), eng::Size(1136, 640));
    EXPECT_EQ(scene_->getContentSize(), eng::Size(1136, 640));
    EXPECT_EQ(eng::Layer::create()->getContentSize(), eng::Size(1136, 640));
    EXPECT_EQ(eng::Layer::create()->getAnchorPoint(), eng::Vec2(0, 0));
    EXPECT_FLOAT_EQ(app_->getScaleX(), 1.f);  // no surface yet

    // Scale is frame size over design size on each axis: 2272 / 1136 = 2 and 960 / 640 = 1.5.
    app_->setFrameSize({2272, 960});
    EXPECT_FLOAT_EQ(app_->getScaleX(), 2.f);
    EXPECT_FLOAT_EQ(app_->getScaleY(), 1.5f);
    // x is 1136 / 2 = 568. y is 240 / 1.5 = 160 from the top, which is 640 - 160 = 480 from the
    // bottom.
    EXPECT_EQ(app_->frameToDesign({1136, 240}), eng::Vec2(568, 480));  // pixels are y-down

    app_->setDesignResolutionSize(0, 640, eng::ResolutionPolicy::ExactFit);  // refused
    EXPECT_EQ(app_->getWinSize(), eng::Size(1136, 640));
    app_->setAnimationInterval(0.0);  // refused
    EXPECT_DOUBLE_EQ(app_->getAnimationInterval(), 1.0 / 60.0);
}

TEST_F(AppTest, ReplaceSceneSwapsAtTheNextFrameWithExitBeforeEnter)
{
    bool oldDestroyed = false;
    ProbeNode* oldContent = ProbeNode::create("old", &journal_, &oldDestroyed);
    scene_->addChild(oldContent);
    // Ten seconds long, so the move is still in progress at the swap and the old scene has to be
    // cleaned up with a live action in it.
    oldContent->runAction(eng::MoveBy::create(10.f, {1, 0}));
    // One frame drains the pool, so the old nodes are then held by their owners alone and can be
    // destroyed at the swap.
    frames(1);
    journal_.clear();

    eng::Scene* first = eng::Scene::create();
    eng::Scene* second = eng::Scene::create();
    second->addChild(ProbeNode::create("new", &journal_));
    app_->replaceScene(first);
    app_->replaceScene(second);  // the last request wins
    // replaceScene() only records the request: the old scene stays current and no callback runs
    // before the next tick.
    EXPECT_EQ(app_->getRunningScene(), scene_);
    EXPECT_TRUE(journal_.empty());

    frames(1);
    EXPECT_EQ(app_->getRunningScene(), second);
    EXPECT_EQ(journal_, (std::vector<std::string>{"old:exit", "new:enter", "new:entered"}));
    EXPECT_TRUE(oldDestroyed);  // cleaned up and released with its scene
    // The old scene has been let go by the App, so the fixture's pointer must move on to the new
    // one.
    scene_ = second;
}

TEST_F(AppTest, TickDrawsTheRunningSceneWhenARendererIsSet)
{
    scene_->addChild(ProbeNode::create("sprite", &journal_));
    // Drops the enter lines that addChild() wrote, leaving only what the frames add.
    journal_.clear();
    frames(1);
    EXPECT_TRUE(journal_.empty());

    eng::NullRenderer renderer;
    app_->setRenderer(&renderer);
    frames(2);
    EXPECT_EQ(journal_, (std::vector<std::string>{"sprite:draw", "sprite:draw"}));
    // The renderer is a local that dies with the test body, while the App lives on until TearDown,
    // so it has to be detached here.
    app_->setRenderer(nullptr);
}

TEST_F(AppTest, EnteringAnAlreadyRunningSceneHappensOnce)
{
    // What a transition does: it enters the incoming scene itself, then hands over.
    eng::Scene* incoming = eng::Scene::create();
    incoming->addChild(ProbeNode::create("in", &journal_));
    // Writes "in:enter" by hand. The swap must then add only "in:entered"; a second enter would
    // show up as a third journal line.
    incoming->onEnter();
    app_->replaceScene(incoming);
    frames(1);
    EXPECT_EQ(journal_, (std::vector<std::string>{"in:enter", "in:entered"}));
    scene_ = incoming;
}

} // namespace
