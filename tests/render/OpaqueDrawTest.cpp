// Pictures with no translucent pixel are copied instead of blended, and rectangles of one
// colour are blended straight into the frame: both must give exactly the pixels that
// blending through SDL gives, wherever and however the picture or rectangle is drawn.
#include "RenderFixture.h"

#include "engine/render/Texture.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"

using namespace eng;
using namespace rendertest;

namespace {

constexpr int kSide = 48;

// Every texel a different colour, so a copy that samples one texel off shows.
Image gradient(int width, int height)
{
    Image image = Image::filled(width, height, kBlack);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, Color4B(static_cast<uint8_t>(x * 5), static_cast<uint8_t>(y * 5),
                                         static_cast<uint8_t>(255 - x * 3 - y), 255));
        }
    }
    return image;
}

// A frame-filling background that differs from pixel to pixel, so a picture that blended
// what is below into its pixels would show.
Image stripes()
{
    Image image = Image::filled(1136, 640, kBlack);
    for (int y = 0; y < 640; ++y) {
        for (int x = 0; x < 1136; ++x) {
            image.setPixel(x, y, Color4B(static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x ^ y), 255));
        }
    }
    return image;
}

struct Placement {
    const char* name;
    Vec2 position;
    Vec2 scale;
    float rotation;
    bool flipX, flipY, clipped;
};

} // namespace

TEST_F(RenderTest, OpaquePicturesGiveTheSamePixelsCopiedAsBlended)
{
    // Two textures with the same drawn texels: the first is opaque throughout and is
    // copied, the second has one transparent texel outside the drawn rectangle, so it is
    // not opaque and is blended.
    Image picture = gradient(kSide + 1, kSide);
    Texture* copied = Texture::create(picture, "opaque");
    picture.setPixel(kSide, 0, Color4B(0, 0, 0, 0));
    Texture* blended = Texture::create(picture, "blended");
    ASSERT_TRUE(copied->isOpaque());
    ASSERT_FALSE(blended->isOpaque());
    Texture* background = Texture::create(stripes(), "stripes");
    Sprite* under = Sprite::createWithTexture(background);
    under->setAnchorPoint(Vec2(0.f, 0.f));
    scene_->addChild(under);

    const Placement placements[] = {
        {"in place", {100.f, 100.f}, {1.f, 1.f}, 0.f, false, false, false},
        {"between pixels", {100.4f, 200.7f}, {1.f, 1.f}, 0.f, false, false, false},
        {"enlarged", {300.f, 150.f}, {1.7f, 1.3f}, 0.f, false, false, false},
        {"shrunk", {500.2f, 300.f}, {0.55f, 0.8f}, 0.f, false, false, false},
        {"mirrored", {600.f, 400.f}, {1.f, 1.f}, 0.f, true, false, false},
        {"upside down, enlarged", {700.f, 100.f}, {2.f, 2.f}, 0.f, false, true, false},
        {"partly off the frame", {-20.f, -15.f}, {1.f, 1.f}, 0.f, false, false, false},
        {"clipped", {-10.f, 5.f}, {1.5f, 1.5f}, 0.f, false, false, true},
        {"quarter turn", {900.f, 300.f}, {1.f, 1.f}, 90.f, false, false, false},
    };
    for (const Placement& p : placements) {
        SCOPED_TRACE(p.name);
        Image frames[2];
        for (int pass = 0; pass < 2; ++pass) {
            Sprite* sprite = Sprite::createWithTexture(pass == 0 ? copied : blended);
            sprite->setTextureRect(Rect(0.f, 0.f, kSide, kSide));
            sprite->setAnchorPoint(Vec2(0.f, 0.f));
            sprite->setPosition(p.position.x, p.position.y);
            sprite->setScale(p.scale.x, p.scale.y);
            sprite->setRotation(p.rotation);
            sprite->setFlippedX(p.flipX);
            sprite->setFlippedY(p.flipY);
            Node* holder = sprite;
            if (p.clipped) {
                ScrollView* view = ScrollView::create(Size(40.f, 30.f));
                view->setPosition(400.f, 450.f);
                view->getContainer()->addChild(sprite);
                holder = view;
            }
            scene_->addChild(holder);
            render();
            frames[pass] = renderer_->frameImage();
            holder->removeFromParent();
        }
        ASSERT_EQ(frames[0].rgba.size(), frames[1].rgba.size());
        size_t differing = 0;
        for (size_t i = 0; i < frames[0].rgba.size(); i += 4) {
            differing += !std::equal(&frames[0].rgba[i], &frames[0].rgba[i] + 4, &frames[1].rgba[i]);
        }
        EXPECT_EQ(differing, 0u);
    }
    // The picture did show: in place, its bottom-left texel is at the sprite's position.
    Sprite* shown = Sprite::createWithTexture(copied);
    shown->setTextureRect(Rect(0.f, 0.f, kSide, kSide));
    shown->setAnchorPoint(Vec2(0.f, 0.f));
    shown->setPosition(100.f, 100.f);
    scene_->addChild(shown);
    render();
    EXPECT_EQ(at(100.5f, 100.5f), picture.pixel(0, kSide - 1));
    for (Texture* t : {copied, blended, background}) t->release();
}

TEST_F(RenderTest, TranslucentTintedOrFadedPicturesStillBlend)
{
    writeSolid("red.png", 1136, 640, kRed);
    writeSolid("veiled.png", 20, 20, Color4B(255, 255, 255, 128));
    writeSolid("white.png", 20, 20, kWhite);
    Sprite* under = Sprite::create("red.png");
    under->setAnchorPoint(Vec2(0.f, 0.f));
    scene_->addChild(under);
    Sprite* translucent = Sprite::create("veiled.png");
    translucent->setPosition(100.f, 100.f);
    Sprite* faded = Sprite::create("white.png");
    faded->setPosition(200.f, 100.f);
    faded->setOpacity(128);
    Sprite* tinted = Sprite::create("white.png");
    tinted->setPosition(300.f, 100.f);
    tinted->setColor(Color3B{0, 0, 255});
    for (Sprite* s : {translucent, faded, tinted}) scene_->addChild(s);
    render();
    EXPECT_TRUE(near(at(100.f, 100.f), Color4B(255, 128, 128, 255)));
    EXPECT_TRUE(near(at(200.f, 100.f), Color4B(255, 128, 128, 255)));
    EXPECT_EQ(at(300.f, 100.f), kBlue);
}

TEST_F(RenderTest, ColourRectanglesBlendExactlyAndOnlyWhereTheyCover)
{
    writeSolid("red.png", 1136, 640, kRed);
    Sprite* under = Sprite::create("red.png");
    under->setAnchorPoint(Vec2(0.f, 0.f));
    scene_->addChild(under);
    // Blue at alpha 100 over red: 255 × 155 / 255 red, 255 × 100 / 255 blue, alpha back to 255.
    ColorLayer* veil = ColorLayer::create(Color4B(0, 0, 255, 100), 9.7f, 20.f);
    veil->setPosition(10.6f, 300.f);
    scene_->addChild(veil);
    // Grey at alpha 77 over red, clipped to a 30-point view box; it sticks out of the frame.
    ScrollView* view = ScrollView::create(Size(30.f, 30.f));
    view->setPosition(-10.f, 100.f);
    view->getContainer()->addChild(ColorLayer::create(Color4B(200, 200, 200, 77), 80.f, 80.f));
    scene_->addChild(view);
    render();
    const Color4B blended(155, 0, 100, 255);
    EXPECT_EQ(at(15.f, 310.f), blended);
    // As SDL fills a rectangle: its left edge and its width are each cut to whole pixels.
    EXPECT_EQ(renderer_->pixelAt(10, 330), blended);
    EXPECT_EQ(renderer_->pixelAt(18, 330), blended);
    EXPECT_EQ(renderer_->pixelAt(19, 330), kRed);
    EXPECT_EQ(renderer_->pixelAt(9, 330), kRed);
    // 255 × 178 / 255 + 200 × 77 / 255 = 178 + 60; 0 + 60.
    EXPECT_EQ(at(5.f, 110.f), Color4B(238, 60, 60, 255));
    EXPECT_EQ(at(25.f, 110.f), kRed) << "the clip lets nothing through";
    EXPECT_EQ(at(5.f, 135.f), kRed);
}
