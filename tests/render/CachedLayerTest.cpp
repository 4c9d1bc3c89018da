// The cached layer: a frame drawn again only where its calls changed, over the last frame
// and a copy of what stays put, must hold exactly the pixels of the same frame drawn whole.
// Every case runs a scene that changes in one way over a busy, partly translucent still
// backdrop and compares every frame with a second renderer that draws every call; it also
// checks that the frames were in fact drawn in part, so a renderer that always redrew
// everything could not pass.
#include "RenderFixture.h"

#include "engine/actions/Actions.h"
#include "engine/render/Texture.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "engine/text/LabelAtlas.h"

#include <functional>

using namespace eng;
using namespace rendertest;

namespace {

constexpr int kFrames = 24;

// Every pixel different, with translucent and clear texels, so that a picture drawn one
// texel off, blended twice or not at all shows.
Image speckled(int width, int height, int seed, bool opaque = false)
{
    Image image = Image::filled(width, height, kBlack);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int v = x * 7 + y * 13 + seed * 31;
            const int kind = v % 5;
            const auto alpha = static_cast<uint8_t>(opaque || kind == 1 ? 255 : kind == 0 ? 0 : (v * 37) % 256);
            image.setPixel(x, y, Color4B(static_cast<uint8_t>(v), static_cast<uint8_t>(x * 3 + seed),
                                         static_cast<uint8_t>(y * 5 + seed * 7), alpha));
        }
    }
    return image;
}

class CachedLayerTest;
using Step = std::function<void(int frame)>;

struct Scenario {
    const char* name;
    /// Adds the case's nodes to the scene; returns what changes them before each frame.
    std::function<Step(CachedLayerTest&)> build;
};

class CachedLayerTest : public RenderTest, public ::testing::WithParamInterface<Scenario> {
public:
    Scene* scene() const { return app_->getRunningScene(); }
    App& app() { return *app_; }
    /// A sprite of a picture the test owns, added to `parent`.
    Sprite* picture(Node* parent, int width, int height, int seed, Vec2 position, bool opaque = false)
    {
        Texture* texture = Texture::create(speckled(width, height, seed, opaque), "speckled");
        Sprite* sprite = Sprite::createWithTexture(texture);
        texture->release();
        sprite->setPosition(position.x, position.y);
        parent->addChild(sprite);
        return sprite;
    }
    void writeDigits()
    {
        Image digits = Image::filled(100, 14, kBlack);
        for (int d = 0; d < 10; ++d) {
            digits.fillRect(d * 10 + 1, 1, 8, 12, Color4B(static_cast<uint8_t>(25 * d), 200, 90, 200));
        }
        writeImage("digits.png", digits);
    }

protected:
    // Under and over the case's nodes: an opaque backdrop, a translucent panel, a still
    // sprite and a translucent veil over part of the frame.
    void addBackdrop(Node* parent, int z)
    {
        Sprite* back = picture(parent, 1136, 640, 1, Vec2(568.f, 320.f), true);
        back->setZOrder(z - 2);
        picture(parent, 700, 400, 2, Vec2(560.f, 330.f))->setZOrder(z - 1);
        picture(parent, 90, 90, 3, Vec2(120.f, 520.f))->setZOrder(z + 1);
        ColorLayer* veil = ColorLayer::create(Color4B(20, 40, 160, 90), 400.f, 200.f);
        veil->setPosition(300.f, 200.f);
        parent->addChild(veil, z + 2);
    }

    // Draws the running scene whole into `whole_` and compares; false at the first frame
    // that differs.
    bool sameAsWholeFrame(int frame)
    {
        whole_->beginFrame(Color4B(0, 0, 0, 255));
        scene()->visit(*whole_, AffineTransform::identity());
        whole_->endFrame();
        const Image cached = renderer_->frameImage(), expected = whole_->frameImage();
        size_t differing = 0;
        for (size_t i = 0; i < cached.rgba.size(); i += 4) {
            differing += !std::equal(&cached.rgba[i], &cached.rgba[i] + 4, &expected.rgba[i]);
        }
        EXPECT_EQ(differing, 0u) << "frame " << frame;
        return differing == 0;
    }

    std::unique_ptr<OffscreenRenderer> whole_ = OffscreenRenderer::create(1136, 640);
};

TEST_P(CachedLayerTest, FramesEqualFramesDrawnWhole)
{
    ASSERT_TRUE(renderer_->offersCachedLayer());
    ASSERT_TRUE(whole_);
    whole_->setCachedLayerEnabled(false);
    addBackdrop(scene_, 0);
    const Step step = GetParam().build(*this);
    size_t partialFrames = 0;
    const size_t framePixels = 1136u * 640u;
    for (int frame = 0; frame < kFrames; ++frame) {
        step(frame);
        render();
        partialFrames += renderer_->stats().redrawnPixels < framePixels;
        if (!sameAsWholeFrame(frame)) break;
    }
    EXPECT_GT(partialFrames, 0u) << "no frame was drawn in part";
}

const Scenario kScenarios[] = {
    {"SpriteMovingUnderStillPictures",
     [](CachedLayerTest& t) -> Step {
         Sprite* moving = t.picture(t.scene(), 64, 48, 4, Vec2(200.f, 300.f));
         return [moving](int) { moving->setPosition(moving->getPosition() + Vec2(13.3f, 4.7f)); };
     }},
    {"PicturePixelsReplaced",
     [](CachedLayerTest& t) -> Step {
         Sprite* sprite = t.picture(t.scene(), 50, 50, 5, Vec2(400.f, 300.f));
         return [sprite](int frame) {
             if (frame % 5 == 4) sprite->getTexture()->replaceImage(speckled(50, 50, frame));
         };
     }},
    {"LabelCounting",
     [](CachedLayerTest& t) -> Step {
         t.writeDigits();
         LabelAtlas* label = LabelAtlas::create("0", "digits.png", 10, 14, '0');
         label->setPosition(500.f, 420.f);
         label->setScale(1.6f);
         t.scene()->addChild(label);
         return [label](int frame) { label->setString(std::to_string(frame * 37)); };
     }},
    {"ScrollViewScrolling",
     [](CachedLayerTest& t) -> Step {
         ScrollView* view = ScrollView::create(Size(160.f, 120.f));
         view->setPosition(600.f, 250.f);
         for (int i = 0; i < 4; ++i) t.picture(view->getContainer(), 70, 70, 6 + i, Vec2(40.f + 60.f * i, 60.f));
         t.scene()->addChild(view);
         return [view](int frame) { view->setContentOffset(Vec2(-5.5f * frame, 2.f * (frame % 7))); };
     }},
    {"ScaledPicturesStillThenGrowing",
     [](CachedLayerTest& t) -> Step {
         Sprite* still = t.picture(t.scene(), 120, 70, 10, Vec2(300.f, 150.f));
         still->setScale(0.65f);
         Sprite* growing = t.picture(t.scene(), 60, 40, 11, Vec2(700.f, 200.f));
         growing->setScale(1.3f);
         Sprite* offFrame = t.picture(t.scene(), 80, 80, 12, Vec2(1120.f, 620.f));
         offFrame->setScale(1.7f);
         return [growing](int frame) {
             if (frame >= 10) growing->setScale(1.3f + 0.07f * static_cast<float>(frame - 10));
         };
     }},
    {"TurnedAndMirroredSpritesMoving",
     [](CachedLayerTest& t) -> Step {
         Sprite* turned = t.picture(t.scene(), 60, 40, 13, Vec2(250.f, 250.f));
         Sprite* mirrored = t.picture(t.scene(), 60, 40, 14, Vec2(800.f, 400.f));
         mirrored->setFlippedX(true);
         return [turned, mirrored](int frame) {
             turned->setRotation(7.f * static_cast<float>(frame));
             mirrored->setPositionY(400.f - 6.f * static_cast<float>(frame));
         };
     }},
    {"DimLayerComingAndGoing",
     [](CachedLayerTest& t) -> Step {
         ColorLayer* dim = ColorLayer::create(Color4B(0, 0, 0, 120), 500.f, 260.f);
         dim->setPosition(150.3f, 120.6f);
         t.scene()->addChild(dim, 5);
         return [dim](int frame) { dim->setVisible(frame % 6 < 3); };
     }},
    {"LinesDrawnAnew",
     [](CachedLayerTest& t) -> Step {
         DrawNode* lines = DrawNode::create();
         t.scene()->addChild(lines);
         return [lines](int frame) {
             lines->clear();
             const float y = 200.f + 9.f * static_cast<float>(frame);
             lines->drawSegment(Vec2(150.f, y), Vec2(650.f, 500.f - y / 2.f), 6.f, Color4F(1.f, 0.8f, 0.1f, 0.7f));
         };
     }},
    {"SpriteFadingAndTinted",
     [](CachedLayerTest& t) -> Step {
         Sprite* sprite = t.picture(t.scene(), 90, 60, 15, Vec2(450.f, 350.f));
         return [sprite](int frame) {
             sprite->setOpacity(static_cast<uint8_t>(255 - 10 * frame));
             sprite->setColor(Color3B(255, static_cast<uint8_t>(255 - 9 * frame), 200));
         };
     }},
    {"NodesAddedRemovedAndReordered",
     [](CachedLayerTest& t) -> Step {
         Node* group = Node::create();
         t.scene()->addChild(group);
         return [&t, group](int frame) {
             if (frame % 3 == 0) t.picture(group, 40, 40, 16 + frame, Vec2(100.f + 30.f * frame, 380.f));
             if (frame % 4 == 3 && group->getChildrenCount() > 1) group->getChildren().front()->removeFromParent();
             if (frame % 5 == 4) group->getChildren().back()->setZOrder(-frame);
         };
     }},
    {"PictureReleasedWhileShownAndAnotherInItsPlace",
     [](CachedLayerTest& t) -> Step {
         Sprite* first = t.picture(t.scene(), 70, 70, 17, Vec2(520.f, 260.f));
         return [&t, first](int frame) {
             // The old texture dies with its sprite; the new one may well get its address.
             if (frame == 9) first->removeFromParent();
             if (frame == 9) t.picture(t.scene(), 70, 70, 18, Vec2(520.f, 260.f));
         };
     }},
    {"HugeScaledPictureUnderAMovingOne",
     [](CachedLayerTest& t) -> Step {
         // Scaled past the frame's size, SDL scales it straight into the frame and a clip
         // moves its texels: the area drawn again must take it whole.
         Sprite* huge = t.picture(t.scene(), 40, 30, 22, Vec2(560.f, 330.f));
         huge->setScale(31.f);
         Sprite* moving = t.picture(t.scene(), 50, 50, 23, Vec2(200.f, 200.f));
         return [moving](int) { moving->setPosition(moving->getPosition() + Vec2(9.f, 5.f)); };
     }},
    {"ParticlesBurning",
     [](CachedLayerTest& t) -> Step {
         ParticleSystem* sun = ParticleSystem::createSun();
         sun->setPosition(300.f, 300.f);
         t.scene()->addChild(sun);
         return [](int) {};
     }},
    {"FadeToAnotherScene",
     [](CachedLayerTest& t) -> Step {
         return [&t](int frame) {
             if (frame != 10) return;
             Scene* next = Scene::create();
             t.picture(next, 1136, 640, 19, Vec2(568.f, 320.f), true);
             t.picture(next, 100, 100, 20, Vec2(500.f, 300.f))->runAction(MoveBy::create(1.f, Vec2(200.f, 0.f)));
             t.app().replaceScene(TransitionFade::create(0.2f, next));
         };
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, CachedLayerTest, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

TEST_F(RenderTest, StillFramesAreNotDrawnAgain)
{
    Texture* texture = Texture::create(speckled(300, 200, 21, true), "speckled");
    Sprite* sprite = Sprite::createWithTexture(texture);
    texture->release();
    sprite->setPosition(500.f, 300.f);
    scene_->addChild(sprite);
    render();
    EXPECT_EQ(renderer_->stats().redrawnPixels, 1136u * 640u);
    render();
    EXPECT_EQ(renderer_->stats().redrawnPixels, 0u);
    EXPECT_EQ(at(500.f, 300.f), texture->image().pixel(150, 100)) << "the frame is still there";
    // Turned off, every frame is drawn whole.
    renderer_->setCachedLayerEnabled(false);
    render();
    EXPECT_EQ(renderer_->stats().redrawnPixels, 1136u * 640u);
}

} // namespace
