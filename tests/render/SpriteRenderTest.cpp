// Sprites drawn off screen and checked pixel by pixel: placement, the transform chain,
// tint and opacity, draw order, clipping, frames from sheets, and texture restore.
#include "RenderFixture.h"

#include "engine/actions/Animation.h"
#include "engine/render/Texture.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

using namespace eng;
using namespace rendertest;

namespace {

// 40 × 20: left half red, right half blue — shows mirroring and rotation.
Image twoTone()
{
    Image image = Image::filled(40, 20, kRed);
    // Starts at the middle column, so the two colours meet on the centre line of the picture.
    image.fillRect(20, 0, 20, 20, kBlue);
    return image;
}

} // namespace

// The same 40 × 20 picture is placed at (200, 300) each time, while the anchor, scale or rotation
// changes. Checking one point in each half shows the direction of the picture as well as its
// place.
TEST_F(RenderTest, SpritePlacementFollowsTheWholeTransformChain)
{
    writeImage("tone.png", twoTone());
    struct Case {
        const char* name;
        Vec2 anchor;
        Vec2 scale;
        float rotation;
        Vec2 redPoint, bluePoint; // design points expected to show each half
    };
    // Centred, the picture spans x 180 to 220 with red up to 200. The corner anchor moves it to
    // 200 to 240. Doubled, it spans 160 to 240, so 170 and 230 lie outside the plain size.
    // Positive rotation is clockwise: the red left half turns to the top, at y 310.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {1.f, 1.f}, 0.f, {190.f, 300.f}, {210.f, 300.f}},
        {"bottom-left anchor", {0.f, 0.f}, {1.f, 1.f}, 0.f, {210.f, 310.f}, {230.f, 310.f}},
        {"mirrored by negative x scale", {0.5f, 0.5f}, {-1.f, 1.f}, 0.f, {210.f, 300.f}, {190.f, 300.f}},
        {"doubled", {0.5f, 0.5f}, {2.f, 2.f}, 0.f, {170.f, 300.f}, {230.f, 300.f}},
        {"quarter turn clockwise", {0.5f, 0.5f}, {1.f, 1.f}, 90.f, {200.f, 310.f}, {200.f, 290.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = Sprite::create("tone.png");
        // Ends the test here, because the lines below use the pointer.
        ASSERT_NE(sprite, nullptr);
        sprite->setAnchorPoint(c.anchor);
        sprite->setScale(c.scale.x, c.scale.y);
        sprite->setRotation(c.rotation);
        sprite->setPosition(200.f, 300.f);
        scene_->addChild(sprite);
        render();
        EXPECT_TRUE(near(at(c.redPoint.x, c.redPoint.y), kRed));
        EXPECT_TRUE(near(at(c.bluePoint.x, c.bluePoint.y), kBlue));
        // Each case has to start from an empty scene, or an earlier picture could supply the
        // expected colour.
        sprite->removeFromParent();
    }
}

// The child's offset of 50 is doubled to 100 and turned to -100, so it lands at 500 - 100 = 400.
// The scale also reaches its size: 10 becomes 20, from 390 to 410.
TEST_F(RenderTest, ParentTransformCarriesChildren)
{
    writeSolid("dot.png", 10, 10, kGreen);
    Node* parent = Node::create();
    parent->setPosition(500.f, 200.f);
    parent->setScale(2.f);
    parent->setRotation(180.f);
    Sprite* child = Sprite::create("dot.png");
    child->setPosition(50.f, 0.f); // 100 points to the left once turned and doubled
    parent->addChild(child);
    scene_->addChild(parent);
    render();
    EXPECT_TRUE(near(at(400.f, 200.f), kGreen));
    // Lit only because the dot is doubled; at its plain size it would end at 405.
    EXPECT_TRUE(near(at(409.f, 209.f), kGreen));
    // Where the dot would be if the parent's rotation were ignored.
    EXPECT_TRUE(near(at(600.f, 200.f), kBlack));
    // (5, 5) is the middle of the 10 × 10 dot, so it maps to the same place as the child's
    // position.
    EXPECT_EQ(child->convertToWorldSpace(Vec2(5.f, 5.f)).x, 400.f);
}

// On a white picture the tint comes out as the colour itself, and half opacity over black comes
// out as mid grey.
TEST_F(RenderTest, TintAndOpacityMultiplyThePicture)
{
    writeSolid("white.png", 20, 20, kWhite);
    Sprite* tinted = Sprite::create("white.png");
    tinted->setPosition(100.f, 100.f);
    tinted->setColor(Color3B{255, 128, 0});
    Sprite* faded = Sprite::create("white.png");
    faded->setPosition(200.f, 100.f);
    faded->setOpacity(128);
    Sprite* hidden = Sprite::create("white.png");
    hidden->setPosition(300.f, 100.f);
    // An opacity of zero must leave the background untouched.
    hidden->setOpacity(0);
    for (Node* n : {static_cast<Node*>(tinted), static_cast<Node*>(faded), static_cast<Node*>(hidden)}) {
        scene_->addChild(n);
    }
    render();
    EXPECT_TRUE(near(at(100.f, 100.f), Color4B(255, 128, 0, 255)));
    EXPECT_TRUE(near(at(200.f, 100.f), Color4B(128, 128, 128, 255)));
    EXPECT_TRUE(near(at(300.f, 100.f), kBlack));
}

TEST_F(RenderTest, DrawOrderIsZThenInsertionWithNegativeChildrenUnderTheParent)
{
    writeSolid("red.png", 20, 20, kRed);
    writeSolid("green.png", 20, 20, kGreen);
    writeSolid("blue.png", 20, 20, kBlue);
    // Same z: the later one is on top. Higher z wins over insertion.
    Sprite* first = Sprite::create("red.png");
    Sprite* second = Sprite::create("green.png");
    Sprite* raised = Sprite::create("blue.png");
    for (Sprite* s : {first, second, raised}) s->setPosition(100.f, 100.f);
    // Added first but with z 5, so it must still end up over the two that follow.
    scene_->addChild(raised, 5);
    scene_->addChild(first);
    scene_->addChild(second);
    // A negative-z child draws under its parent, a positive one over it.
    Sprite* parent = Sprite::create("red.png");
    // The 20 × 20 parent spans 290 to 310 across and 90 to 110 up. Child positions count from its
    // bottom-left corner, so the green child is centred on (290, 90) and reaches out to 280 and
    // 80.
    parent->setPosition(300.f, 100.f);
    Sprite* under = Sprite::create("green.png");
    under->setPosition(0.f, 0.f); // sticks out at the bottom left
    Sprite* over = Sprite::create("blue.png");
    // Centred on (310, 100) at half size, so it spans 305 to 315 and covers the parent's right
    // edge.
    over->setPosition(20.f, 10.f);
    over->setScale(0.5f);
    parent->addChild(under, -1);
    parent->addChild(over, 1);
    scene_->addChild(parent);
    render();
    EXPECT_TRUE(near(at(100.f, 100.f), kBlue));
    // Changing z on a sprite already in the scene must sort it again. Once it is below the others,
    // green is on top, being added after red.
    raised->setZOrder(-1);
    render();
    EXPECT_TRUE(near(at(100.f, 100.f), kGreen));
    EXPECT_TRUE(near(at(310.f, 100.f), kBlue));  // over the parent
    EXPECT_TRUE(near(at(300.f, 100.f), kRed));   // the parent hides the negative child
    // Parent and negative child overlap here, so red shows which of the two is drawn later.
    EXPECT_TRUE(near(at(295.f, 95.f), kRed));
    EXPECT_TRUE(near(at(285.f, 85.f), kGreen));  // the negative child is drawn
    parent->setVisible(false);
    render();
    EXPECT_TRUE(near(at(300.f, 100.f), kBlack)); // an invisible parent hides its children
}

// The view box spans 100 to 200 across and 100 to 150 up. The picture spans 50 to 450 and 80 to
// 180, so it passes the box on every side, and the black points outside can only come from
// clipping.
TEST_F(RenderTest, ScrollViewClipsItsContentToTheViewBox)
{
    writeSolid("wide.png", 400, 100, kGreen);
    ScrollView* view = ScrollView::create(Size(100.f, 50.f));
    view->setPosition(100.f, 100.f);
    Sprite* content = Sprite::create("wide.png");
    content->setAnchorPoint(Vec2(0.f, 0.f));
    content->setPosition(-50.f, -20.f);
    view->addChild(content);
    scene_->addChild(view);
    render();
    EXPECT_TRUE(near(at(105.f, 105.f), kGreen));
    EXPECT_TRUE(near(at(195.f, 145.f), kGreen));
    EXPECT_TRUE(near(at(95.f, 105.f), kBlack));
    EXPECT_TRUE(near(at(205.f, 105.f), kBlack));
    // Above the box, though still on the picture: the height is clipped as well as the width.
    EXPECT_TRUE(near(at(150.f, 155.f), kBlack));
    // The container scrolls, the view box stays.
    Sprite* scrolled = Sprite::create("wide.png");
    scrolled->setAnchorPoint(Vec2(0.f, 0.f));
    view->getContainer()->addChild(scrolled);
    // The picture is 400 wide, so it now spans -290 to 110, and just the strip from 100 to 110
    // remains in the box.
    view->setContentOffset(Vec2(-390.f, 0.f));
    // The first picture is hidden so that the scrolled one alone decides what the samples show.
    content->setVisible(false);
    render();
    EXPECT_TRUE(near(at(105.f, 105.f), kGreen));
    EXPECT_TRUE(near(at(115.f, 105.f), kBlack));
}

TEST_F(RenderTest, SpriteFramesComeFromSheetsIncludingRotatedOnes)
{
    // Sheet 60 × 20: frame "a" is the green 20 × 20 at x 0; frame "b" is a 30 × 10 frame
    // (red left third, blue rest) stored turned clockwise as 10 × 30 at x 30.
    Image sheet = Image::filled(60, 30, Color4B(0, 0, 0, 0));
    sheet.fillRect(0, 0, 20, 20, kGreen);
    sheet.fillRect(30, 0, 10, 30, kBlue);
    sheet.fillRect(30, 0, 10, 10, kRed); // frame's left third lands at the top once turned clockwise
    writeImage("sheet.png", sheet);
    // A rotated frame lists its size before turning: "b" says 30 × 10 but takes up 10 × 30 in the
    // sheet. "outside" would reach x 90 in a sheet 60 wide.
    writeText("sheet.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
 <key>frames</key><dict>
  <key>a</key><dict><key>frame</key><string>{{0,0},{20,20}}</string><key>offset</key><string>{0,0}</string>
   <key>rotated</key><false/><key>sourceSize</key><string>{20,20}</string></dict>
  <key>b</key><dict><key>frame</key><string>{{30,0},{30,10}}</string><key>offset</key><string>{0,0}</string>
   <key>rotated</key><true/><key>sourceSize</key><string>{30,10}</string></dict>
  <key>outside</key><dict><key>frame</key><string>{{50,0},{40,40}}</string></dict>
 </dict>
 <key>metadata</key><dict><key>format</key><integer>2</integer><key>size</key><string>{60,30}</string>
  <key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)");
    auto& frames = SpriteFrameCache::instance();
    // Succeeds although one frame is bad; that frame is dropped, and the other two can be found by
    // name.
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheet.plist"));
    EXPECT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames.getSpriteFrameByName("outside"), nullptr);
    Sprite* a = Sprite::createWithSpriteFrameName("a");
    Sprite* b = Sprite::createWithSpriteFrameName("b");
    ASSERT_TRUE(a && b);
    // The size is that of the upright frame, not of its turned place in the sheet.
    EXPECT_EQ(b->getContentSize(), Size(30.f, 10.f));
    a->setPosition(100.f, 100.f);
    b->setPosition(300.f, 100.f);
    scene_->addChild(a);
    scene_->addChild(b);
    render();
    EXPECT_TRUE(near(at(100.f, 100.f), kGreen));
    // Drawn upright, the frame spans 285 to 315, with the red third ending at 295. If it were
    // drawn as stored, it would be 10 wide and miss this point.
    EXPECT_TRUE(near(at(290.f, 100.f), kRed));
    EXPECT_TRUE(near(at(305.f, 100.f), kBlue));
    // An unknown frame name gives null, not an empty sprite.
    EXPECT_EQ(Sprite::createWithSpriteFrameName("missing"), nullptr);
}

TEST_F(RenderTest, SetTextureKeepsTheDrawnRectangle)
{
    writeSolid("big.png", 40, 40, kRed);
    writeSolid("other.png", 40, 40, kGreen);
    Sprite* sprite = Sprite::create("big.png");
    // Limits the sprite to a 10 × 10 corner of the picture, which also becomes its size.
    sprite->setTextureRect(Rect(0.f, 0.f, 10.f, 10.f));
    sprite->setPosition(100.f, 100.f);
    // The new texture replaces the picture only; the chosen rectangle stays.
    sprite->setTexture(TextureCache::instance().addImage("other.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(10.f, 10.f));
    scene_->addChild(sprite);
    render();
    EXPECT_TRUE(near(at(100.f, 100.f), kGreen));
    // The full 40 × 40 picture would span 80 to 120 and light this point, so black shows that the
    // small rectangle is still in use.
    EXPECT_TRUE(near(at(110.f, 100.f), kBlack));
    // An empty sprite takes the whole texture.
    Sprite* empty = Sprite::create();
    empty->setTexture(TextureCache::instance().addImage("other.png"));
    // With no rectangle chosen before, the texture's own size is taken.
    EXPECT_EQ(empty->getContentSize(), Size(40.f, 40.f));
}

TEST_F(RenderTest, MissingPictureGivesNoSpriteAndACountedMiss)
{
    // The counter belongs to a shared instance and may already hold misses from earlier tests, so
    // just the difference is compared.
    const int misses = FileUtils::instance().missCount();
    EXPECT_EQ(Sprite::create("nope.png"), nullptr);
    EXPECT_EQ(FileUtils::instance().missCount(), misses + 1);
}

// Covers two kinds of texture: one loaded through the cache and one made directly from an image.
// Both must return, so restoring cannot depend on the cache alone.
TEST_F(RenderTest, TexturesComeBackAfterTheContextIsLost)
{
    writeSolid("red.png", 20, 20, kRed);
    Texture* own = Texture::create(Image::filled(20, 20, kBlue), "own");
    Sprite* cached = Sprite::create("red.png");
    Sprite* uncached = Sprite::createWithTexture(own);
    // Gives up the creator's reference once the sprite holds the texture; from here the sprite
    // keeps it alive, which the end of the test relies on.
    own->release();
    cached->setPosition(100.f, 100.f);
    uncached->setPosition(200.f, 100.f);
    scene_->addChild(cached);
    scene_->addChild(uncached);
    // Drawing is what brings both textures onto the device, so the count is taken after a frame.
    render();
    ASSERT_EQ(renderer_->deviceTextureCount(), 2u);
    renderer_->contextLost();
    EXPECT_EQ(renderer_->deviceTextureCount(), 0u);
    // Uploads the pictures again without a new frame; the render that follows checks that their
    // contents are right, not just their number.
    app_->restoreTextures();
    EXPECT_EQ(renderer_->deviceTextureCount(), 2u);
    render();
    EXPECT_TRUE(near(at(100.f, 100.f), kRed));
    EXPECT_TRUE(near(at(200.f, 100.f), kBlue));
    // A texture that dies takes its device copy with it.
    uncached->removeFromParent();
    // The autorelease pool may still hold the sprite after its removal. Draining lets it go, and
    // with it the last reference to its texture, so the cached one remains.
    AutoreleasePool::instance().drain();
    EXPECT_EQ(renderer_->deviceTextureCount(), 1u);
}

TEST_F(RenderTest, FrameSavesAsPng)
{
    writeSolid("green.png", 20, 20, kGreen);
    Sprite* sprite = Sprite::create("green.png");
    sprite->setPosition(10.f, 10.f);
    scene_->addChild(sprite);
    render();
    ASSERT_TRUE(app_->saveScreenshot(dir_.file("shot.png")));
    Image shot;
    ASSERT_TRUE(loadImageFile(dir_.file("shot.png"), shot));
    EXPECT_EQ(shot.width, 1136);
    EXPECT_EQ(shot.height, 640);
    // Image rows count from the top and design points from the bottom: 639 - 10 = 629.
    EXPECT_TRUE(near(shot.pixel(10, 629), kGreen)); // design (10, 10) is near the bottom
    // The same numbers read as an image position are near the top, so a picture saved upside down
    // would fail here.
    EXPECT_TRUE(near(shot.pixel(10, 10), kBlack));
}

// The design area stretched over a frame of another shape (exact fit).
class ExactFitTest : public RenderTest {
protected:
    // Half the design width, while the height below is one and a half times the design height, so
    // the two axes scale differently.
    int frameWidth() const override { return 568; }
    int frameHeight() const override { return 960; }
};

// The scales are 568 / 1136 = 0.5 across and 960 / 640 = 1.5 up. The 100 × 100 picture becomes 50
// × 150 pixels, from column 518 to the right edge and from row 0 at the top down to row 149.
TEST_F(ExactFitTest, DesignAreaStretchesOverTheFrame)
{
    writeSolid("green.png", 100, 100, kGreen);
    Sprite* sprite = Sprite::create("green.png");
    sprite->setAnchorPoint(Vec2(0.f, 0.f));
    sprite->setPosition(1036.f, 540.f); // the top-right corner of the design area
    scene_->addChild(sprite);
    render();
    EXPECT_TRUE(near(renderer_->pixelAt(567, 0), kGreen));
    EXPECT_TRUE(near(renderer_->pixelAt(519, 149), kGreen)); // 50 × 150 pixels
    // Three pixels left of the picture; the next check is just below it.
    EXPECT_TRUE(near(renderer_->pixelAt(515, 0), kBlack));
    EXPECT_TRUE(near(renderer_->pixelAt(567, 152), kBlack));
    // The way back divides by the same scales: 284 / 0.5 = 568 and 480 / 1.5 = 320, the middle of
    // the design area.
    const Vec2 design = renderer_->viewport().toDesign(Vec2(284.f, 480.f));
    EXPECT_FLOAT_EQ(design.x, 568.f);
    EXPECT_FLOAT_EQ(design.y, 320.f);
}

TEST_F(RenderTest, FrameAnimationShowsSpriteFramesInTurn)
{
    writeSolid("strip.png", 30, 10, kWhite);
    Texture* strip = TextureCache::instance().addImage("strip.png");
    // The animation takes its frames as pointers to the base class, hence the cast where a sprite
    // frame is needed.
    std::vector<Ref*> frames;
    // The frames start at 0, 10 and 20 in the strip, so the left edge of the sprite's rectangle
    // tells which one is showing.
    for (int i = 0; i < 3; ++i) frames.push_back(SpriteFrame::create(strip, Rect(10.f * i, 0.f, 10.f, 10.f)));
    Sprite* sprite = Sprite::createWithSpriteFrame(static_cast<SpriteFrame*>(frames[0]));
    scene_->addChild(sprite);
    sprite->runAction(Animate::create(Animation::create(frames, 0.1f)));
    std::vector<float> shownX;
    // The 24 ticks have to outlast the three frames of 0.1 seconds each, so the end state is
    // reached too.
    for (int frame = 0; frame < 24; ++frame) {
        render();
        const float x = sprite->getTextureRect().minX();
        // Records changes only, so the list does not depend on how many ticks each frame lasts.
        if (shownX.empty() || shownX.back() != x) shownX.push_back(x);
    }
    EXPECT_EQ(shownX, (std::vector<float>{0.f, 10.f, 20.f}));
    // The animation ends on its last frame and does not go back to the first.
    EXPECT_EQ(sprite->getSpriteFrame(), frames[2]);
}
