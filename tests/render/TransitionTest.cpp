// The fade between scenes: what is drawn when, who is entered when, the hand-over, and the
// pictures that go with the scene handed over.
#include "RenderFixture.h"

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"

using namespace eng;
using namespace rendertest;

namespace {

// Counts the two steps a scene goes through as it comes in, so a test can tell one still fading in
// (enters 1, finished 0) from one handed over (1 and 1).
class CountingScene : public Scene {
public:
    void onEnter() override
    {
        ++enters;
        // Both overrides pass the call on, so the scene still comes in like an ordinary one.
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override
    {
        ++finished;
        Scene::onEnterTransitionDidFinish();
    }
    int enters = 0;
    int finished = 0;
};

} // namespace

TEST_F(RenderTest, FadeGoesThroughBlackAndHandsOver)
{
    scene_->addChild(ColorLayer::create(kRed));
    auto* next = autoreleased(new CountingScene());
    next->addChild(ColorLayer::create(kGreen));
    app_->replaceScene(TransitionFade::create(1.f, next));
    render(); // the transition comes in; the incoming scene enters with it
    EXPECT_EQ(next->enters, 1);
    EXPECT_EQ(next->finished, 0);
    EXPECT_GT(at(500.f, 300.f).r, 200);
    // Just short of the middle of the one-second fade: red is nearly gone and green must not show
    // yet, so the scenes never mix.
    app_->advance(0.45);
    const Color4B dark = at(500.f, 300.f);
    EXPECT_LT(dark.r, 60);
    EXPECT_EQ(dark.g, 0);
    app_->advance(0.1);
    EXPECT_LT(at(500.f, 300.f).g, 60);
    EXPECT_EQ(at(500.f, 300.f).r, 0);
    // 0.45 + 0.1 + 0.5 = 1.05 s, past the fade's end; the hand-over must not enter the scene
    // again.
    app_->advance(0.5);
    EXPECT_EQ(app_->getRunningScene(), next);
    EXPECT_EQ(next->enters, 1);
    EXPECT_EQ(next->finished, 1);
    EXPECT_TRUE(near(at(500.f, 300.f), kGreen));
}

TEST_F(RenderTest, FadeReplacedEarlyTakesItsIncomingSceneAlong)
{
    auto* next = new CountingScene(); // kept by the test past the transition's end
    app_->replaceScene(TransitionFade::create(1.f, next));
    render();
    ASSERT_TRUE(next->isRunning());
    // Replaced before the second is up, so the incoming scene has to leave without its finishing
    // call.
    app_->replaceScene(Scene::create());
    render();
    EXPECT_FALSE(next->isRunning());
    EXPECT_EQ(next->finished, 0);
    // Gives back the reference from new, which never went to the autorelease pool and kept the
    // checks above valid.
    next->release();
}

TEST_F(RenderTest, PicturesOnlyTheOutgoingSceneShowedLeaveTheCacheOnceItIsGone)
{
    writeSolid("old.png", 16, 16, kRed);
    writeSolid("new.png", 16, 16, kGreen);
    writeSolid("held.png", 16, 16, kBlue);
    TextureCache& cache = TextureCache::instance();
    scene_->addChild(Sprite::create("old.png"));
    // No sprite shows this picture, so the reference taken next is what sets it apart from
    // old.png.
    Texture* held = cache.addImage("held.png");
    held->retain(); // someone outside the scenes keeps it
    auto* next = Scene::create();
    Sprite* shown = Sprite::create("new.png");
    shown->setPosition(100.f, 100.f);
    next->addChild(shown);
    app_->replaceScene(TransitionFade::create(1.f, next));
    render();
    EXPECT_NE(cache.textureForKey("old.png"), nullptr) << "the fade still shows the outgoing scene";

    app_->advance(1.1);
    ASSERT_EQ(app_->getRunningScene(), next);
    // A lookup by key does not load, so null means the picture really left the cache.
    EXPECT_EQ(cache.textureForKey("old.png"), nullptr);
    EXPECT_EQ(cache.textureForKey("new.png"), shown->getTexture());
    EXPECT_EQ(cache.textureForKey("held.png"), held);
    EXPECT_TRUE(near(at(100.f, 100.f), kGreen));

    // Shown again, the picture is loaded again.
    Sprite* again = Sprite::create("old.png");
    // Well apart from the green 16-pixel picture at (100, 100), so red here can only come from the
    // reloaded one.
    again->setPosition(300.f, 300.f);
    next->addChild(again);
    render();
    EXPECT_TRUE(near(at(300.f, 300.f), kRed));
    held->release();
}
