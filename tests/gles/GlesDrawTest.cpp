// The GPU backend draws what the software backend draws: small scenes of every kind of draw
// the game makes (pictures opaque, translucent, tinted, additive, mirrored, scaled and
// turned; coloured shapes; nested clips) through both, compared pixel by pixel, and a few
// pixels checked against values worked out by hand.
#include "GlesFixture.h"

#include "engine/scene/ColorLayer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"

#include <functional>

using namespace eng;
using namespace glestest;

namespace {

// 64 × 48, four coloured quadrants with a fading edge at the bottom: shows mirroring, a
// flipped texture coordinate, rotation and blending at once.
Image quadrants()
{
    Image image = Image::filled(64, 48, Color4B(0, 0, 0, 0));
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool right = x >= 32, bottom = y >= 24;
            Color4B c = right ? (bottom ? Color4B(255, 255, 0, 255) : Color4B(0, 0, 255, 255))
                              : (bottom ? Color4B(0, 255, 0, 255) : Color4B(255, 0, 0, 255));
            if (y >= 40) c.a = static_cast<uint8_t>(255 - (y - 40) * 30);
            image.setPixel(x, y, c);
        }
    }
    return image;
}

Sprite* placed(const std::string& file, float x, float y)
{
    Sprite* sprite = Sprite::create(file);
    sprite->setPosition(x, y);
    return sprite;
}

struct DrawCase {
    const char* name;
    std::function<void(Scene&)> build;
    // Pixels differing by more than kTolerance: exact rasterisation rules and filtering
    // differ between the backends only on edges of turned or scaled pictures.
    double mostDiffering;
};

// A channel may differ by rounding of the blend (the software backend truncates each
// product, the GPU rounds) and of a tint: a few steps, never more.
constexpr int kTolerance = 4;

const DrawCase kCases[] = {
    {"an opaque picture at its own size",
     [](Scene& scene) { scene.addChild(placed("bg.png", 568.f, 320.f)); }, 0.0},
    {"translucent pictures over a colour layer",
     [](Scene& scene) {
         scene.addChild(ColorLayer::create(Color4B(0, 0, 255, 255), 600.f, 400.f));
         Sprite* faded = placed("quadrants.png", 200.f, 200.f);
         faded->setOpacity(128);
         scene.addChild(faded);
         scene.addChild(placed("quadrants.png", 400.f, 200.f));
     },
     0.0},
    {"tinted pictures",
     [](Scene& scene) {
         scene.addChild(placed("bg.png", 568.f, 320.f));
         Sprite* tinted = placed("quadrants.png", 300.f, 300.f);
         tinted->setColor(Color3B(200, 100, 50));
         tinted->setOpacity(200);
         scene.addChild(tinted);
     },
     0.0},
    {"an additive picture over a picture",
     [](Scene& scene) {
         scene.addChild(placed("bg.png", 568.f, 320.f));
         Sprite* glow = placed("quadrants.png", 500.f, 300.f);
         glow->setBlendMode(BlendMode::Additive);
         glow->setOpacity(180);
         scene.addChild(glow);
     },
     0.0},
    {"mirrored pictures",
     [](Scene& scene) {
         Sprite* mirrored = placed("quadrants.png", 200.f, 200.f);
         mirrored->setFlippedX(true);
         scene.addChild(mirrored);
         Sprite* upsideDown = placed("quadrants.png", 400.f, 200.f);
         upsideDown->setFlippedY(true);
         scene.addChild(upsideDown);
     },
     0.0},
    {"scaled and turned pictures",
     [](Scene& scene) {
         Sprite* scaled = placed("quadrants.png", 200.f, 300.f);
         scaled->setScale(2.5f, 1.5f);
         scene.addChild(scaled);
         Sprite* turned = placed("quadrants.png", 600.f, 300.f);
         turned->setRotation(30.f);
         turned->setScale(2.f);
         scene.addChild(turned);
     },
     0.01}, // measured 0.6 %: linear filtering where the software backend takes the nearest texel
    {"coloured shapes",
     [](Scene& scene) {
         DrawNode* shapes = DrawNode::create();
         const Vec2 square[4] = {{100.f, 100.f}, {300.f, 100.f}, {300.f, 250.f}, {100.f, 250.f}};
         shapes->drawPolygon(square, 4, Color4F(0.f, 0.f, 1.f, 0.6f), 4.f, Color4F(0.f, 1.f, 0.f, 1.f));
         shapes->drawSegment(Vec2(400.f, 100.f), Vec2(700.f, 400.f), 6.f, Color4F(1.f, 0.5f, 0.f, 0.8f));
         shapes->drawDot(Vec2(900.f, 300.f), 50.f, Color4F(1.f, 1.f, 1.f, 0.5f));
         scene.addChild(shapes);
     },
     0.002}, // measured 0.14 %: the edges of the triangles
    {"nested clips",
     [](Scene& scene) {
         ScrollView* outer = ScrollView::create(Size(300.f, 200.f));
         outer->setPosition(100.f, 100.f);
         Sprite* inside = placed("bg.png", 150.f, 100.f);
         outer->addChild(inside);
         ScrollView* inner = ScrollView::create(Size(200.f, 80.f));
         inner->setPosition(200.f, 150.f); // reaches past the outer view's right edge
         Sprite* strip = placed("quadrants.png", 40.f, 40.f);
         strip->setScale(3.f);
         inner->addChild(strip);
         outer->addChild(inner);
         scene.addChild(outer);
     },
     0.001}, // measured 0.04 %: the strip's scaled colour edges, filtered
};

class GlesDraw : public GlesTest, public ::testing::WithParamInterface<DrawCase> {
protected:
    void SetUp() override
    {
        GlesTest::SetUp();
        if (HasFatalFailure()) return;
        writeImage("quadrants.png", quadrants());
        Image bg = Image::filled(800, 500, Color4B(40, 80, 120, 255));
        for (int y = 0; y < 500; ++y) {
            for (int x = 0; x < 800; ++x) {
                if ((x / 25 + y / 25) % 2 == 0) bg.setPixel(x, y, Color4B(200, 160, 90, 255));
            }
        }
        writeImage("bg.png", bg);
    }
};

TEST_P(GlesDraw, MatchesTheSoftwareFrame)
{
    GetParam().build(*scene_);
    const FrameDiff diff = compareBackends(kTolerance);
    EXPECT_LE(diff.differingShare, GetParam().mostDiffering) << GetParam().name << ": " << diff;
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfDraw, GlesDraw, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DrawCase>& info) { return slug(info.param.name); });

// Design point (x, y) of the GLES frame.
Color4B glesAt(const Image& frame, float x, float y)
{
    return frame.pixel(static_cast<int>(x), static_cast<int>(kHeight - y));
}

TEST_F(GlesTest, BlendsStraightAlphaAsWorkedOutByHand)
{
    writeImage("red.png", Image::filled(40, 40, Color4B(255, 0, 0, 255)));
    writeImage("half.png", Image::filled(40, 40, Color4B(255, 0, 0, 128)));
    scene_->addChild(ColorLayer::create(Color4B(0, 0, 255, 255), 400.f, 400.f));
    Sprite* faded = placed("red.png", 100.f, 100.f);
    faded->setOpacity(128);
    scene_->addChild(faded);
    scene_->addChild(placed("half.png", 200.f, 100.f));
    Sprite* added = placed("red.png", 300.f, 100.f);
    added->setBlendMode(BlendMode::Additive);
    added->setOpacity(128);
    scene_->addChild(added);
    Sprite* tinted = placed("red.png", 100.f, 300.f);
    tinted->setColor(Color3B(128, 0, 0));
    scene_->addChild(tinted);
    const Image frame = drawGles();
    auto near = [](Color4B got, Color4B want) {
        auto off = [](int a, int b) { return a - b > 1 || b - a > 1; };
        return !(off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b) || off(got.a, want.a));
    };
    // 255 × 128/255 + 0 and 255 × 127/255 of the blue below; the frame stays opaque.
    EXPECT_TRUE(near(glesAt(frame, 100.f, 100.f), Color4B(128, 0, 127, 255)));
    EXPECT_TRUE(near(glesAt(frame, 200.f, 100.f), Color4B(128, 0, 127, 255)));
    // Added: red × 128/255 on top of the blue, which stays.
    EXPECT_TRUE(near(glesAt(frame, 300.f, 100.f), Color4B(128, 0, 255, 255)));
    EXPECT_TRUE(near(glesAt(frame, 100.f, 300.f), Color4B(128, 0, 0, 255)));
    EXPECT_TRUE(near(glesAt(frame, 500.f, 500.f), Color4B(0, 0, 0, 255))); // the clear colour
}

TEST_F(GlesTest, RefusesToStartWithoutACurrentContext)
{
    gles_.reset();
    context_.reset();
    EXPECT_EQ(GlesRenderer::contextRenderer(), "");
    EXPECT_EQ(GlesRenderer::create(Size(kWidth, kHeight)), nullptr);
}

} // namespace
