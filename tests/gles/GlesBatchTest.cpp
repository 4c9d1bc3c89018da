// Batching on the GPU backend: consecutive triangles that share a texture and a blend mode
// go out in one draw call whatever their tint; small pictures share atlas pages (coloured
// shapes too), so only a large picture, a blend mode or a clip change starts a new call;
// pictures are uploaded once, not per frame.
#include "GlesFixture.h"

#include "engine/scene/ColorLayer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"

#include <functional>

using namespace eng;
using namespace glestest;

namespace {

// One scene and its price: build fills the still empty scene, and drawCalls is the exact number of
// batches expected for it, so merging too much fails the test as surely as merging too little.
struct BatchCase {
    const char* name;
    std::function<void(Scene&)> build;
    size_t drawCalls;
};

// The picture is looked up by name when this runs, so it must be on disk by then. The cases call
// it only inside their build functions, which run after SetUp has written the files.
Sprite* placed(const char* file, float x, float y)
{
    Sprite* sprite = Sprite::create(file);
    sprite->setPosition(x, y);
    return sprite;
}

const BatchCase kCases[] = {
    {"ten sprites of one picture, each tinted otherwise",
     [](Scene& scene) {
         for (int i = 0; i < 10; ++i) {
             Sprite* sprite = placed("a.png", 50.f + 60.f * i, 100.f);
             // Both casts stay within a byte: at i = 9 the red tint is 225 and the opacity 100 +
             // 135 = 235, so no two sprites share a tint.
             sprite->setColor(Color3B(static_cast<uint8_t>(25 * i), 255, 255));
             sprite->setOpacity(static_cast<uint8_t>(100 + 15 * i));
             scene.addChild(sprite);
         }
     },
     1},
    {"two small pictures and a shape taking turns",
     [](Scene& scene) {
         for (int i = 0; i < 6; ++i) scene.addChild(placed(i % 2 ? "b.png" : "a.png", 50.f + 60.f * i, 100.f));
         DrawNode* shape = DrawNode::create();
         shape->drawDot(Vec2(300.f, 300.f), 20.f, Color4F(1.f, 0.f, 0.f, 1.f));
         scene.addChild(shape);
         scene.addChild(placed("a.png", 50.f, 400.f));
     },
     1},
    {"a large and a small picture taking turns",
     [](Scene& scene) {
         // Even i gives the small picture and odd i the large one, so the texture changes at all
         // five boundaries: 1 + 5 = 6 calls.
         for (int i = 0; i < 6; ++i) scene.addChild(placed(i % 2 ? "large.png" : "a.png", 100.f + 150.f * i, 300.f));
     },
     6},
    {"one picture, the middle sprite additive",
     [](Scene& scene) {
         for (int i = 0; i < 3; ++i) {
             Sprite* sprite = placed("a.png", 50.f + 60.f * i, 100.f);
             // The order normal, additive, normal has two blend changes, hence three calls
             // although the texture stays the same.
             if (i == 1) sprite->setBlendMode(BlendMode::Additive);
             scene.addChild(sprite);
         }
     },
     3},
    {"coloured shapes after one another",
     [](Scene& scene) {
         scene.addChild(ColorLayer::create(Color4B(0, 0, 255, 255), 100.f, 100.f));
         DrawNode* shapes = DrawNode::create();
         shapes->drawDot(Vec2(300.f, 300.f), 20.f, Color4F(1.f, 0.f, 0.f, 1.f));
         scene.addChild(shapes);
     },
     1},
    {"one picture inside and outside a clip",
     [](Scene& scene) {
         // Child order decides the count: one sprite before the clip, two inside it that share a
         // call, one after it, so 1 + 1 + 1 = 3.
         scene.addChild(placed("a.png", 50.f, 300.f));
         ScrollView* view = ScrollView::create(Size(200.f, 200.f));
         view->addChild(placed("a.png", 50.f, 50.f));
         view->addChild(placed("a.png", 120.f, 50.f));
         scene.addChild(view);
         scene.addChild(placed("a.png", 400.f, 300.f));
     },
     3},
};

class GlesBatch : public GlesTest, public ::testing::WithParamInterface<BatchCase> {
protected:
    void SetUp() override
    {
        GlesTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the set-up would go on with a fixture half made.
        if (HasFatalFailure()) return;
        writeImage("a.png", Image::filled(40, 40, Color4B(255, 255, 255, 255)));
        writeImage("b.png", Image::filled(40, 40, Color4B(255, 0, 0, 200)));
        writeImage("large.png", Image::filled(300, 120, Color4B(0, 0, 255, 255)));
    }
};

TEST_P(GlesBatch, DrawsInAsFewCallsAsTheOrderAllows)
{
    GetParam().build(*scene_);
    drawGles(); // the first frame also uploads
    // The counters are those of the latest frame, so the count read below belongs to this second
    // draw.
    drawGles();
    EXPECT_EQ(gles_->stats().batches, GetParam().drawCalls) << GetParam().name;
    // Batching changes the calls, never the picture.
    EXPECT_EQ(compareBackends(4).off, 0) << GetParam().name;
}

// GoogleTest takes no spaces or commas in a test name and no duplicates, so case names must still
// differ once slug has dropped everything but letters and digits.
INSTANTIATE_TEST_SUITE_P(DrawOrders, GlesBatch, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BatchCase>& info) { return slug(info.param.name); });

TEST_F(GlesTest, UploadsAPictureOnceAndAgainOnlyWhenItsPixelsChange)
{
    writeImage("a.png", Image::filled(40, 40, Color4B(0, 255, 0, 255)));
    Sprite* sprite = Sprite::create("a.png");
    sprite->setPosition(100.f, 100.f);
    scene_->addChild(sprite);
    drawGles();
    EXPECT_EQ(gles_->stats().uploads, 1u);
    drawGles();
    EXPECT_EQ(gles_->stats().uploads, 0u);
    EXPECT_EQ(gles_->deviceTextureCount(), 1u);

    Texture* texture = sprite->getTexture();
    // The pixels are swapped inside the same Texture object, so the sprite needs no change and the
    // next draw has to notice the new content by itself.
    texture->replaceImage(Image::filled(40, 40, Color4B(255, 0, 0, 255)));
    const Image frame = drawGles();
    EXPECT_EQ(gles_->stats().uploads, 1u);
    EXPECT_EQ(frame.pixel(100, kHeight - 100), Color4B(255, 0, 0, 255));

    // Each step gives up references: the scene's to the sprite, the cache's to its textures, then
    // those waiting in the pool. The raw pointers sprite and texture keep nothing alive and must
    // not be used from here on.
    scene_->removeAllChildren();
    TextureCache::instance().removeAllTextures();
    AutoreleasePool::instance().drain();
    EXPECT_EQ(gles_->deviceTextureCount(), 0u); // the device copy went with its texture
}

} // namespace
