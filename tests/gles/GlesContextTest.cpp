// A lost context on the GPU backend, as a phone loses it in the background: the old context
// destroyed with every name in it, a new one made current, contextLost then restoreTextures;
// the next frame is the frame before, each picture drawn again from its source (its file, a
// label's text), since the decoded copies went once the device held them.
#include "GlesFixture.h"

#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"

using namespace eng;
using namespace glestest;

namespace {

class GlesContextLoss : public GlesTest {
protected:
    void SetUp() override
    {
        GlesTest::SetUp();
        if (HasFatalFailure()) return;
        FileUtils::instance().setSearchPaths({dir_.path(), SLOTS_ASSET_DIR});
        writeImage("picture.png", Image::filled(60, 40, Color4B(0, 200, 0, 255)));
        picture_ = Sprite::create("picture.png");
        picture_->setPosition(200.f, 200.f);
        scene_->addChild(picture_);
        label_ = LabelTTF::create("Lost and found", "Helvetica", 32.f);
        label_->setPosition(600.f, 300.f);
        scene_->addChild(label_);
        Image dots = Image::filled(30, 30, Color4B(255, 0, 255, 255));
        made_ = Texture::create(std::move(dots), "made in memory");
        Sprite* made = Sprite::createWithTexture(made_);
        made->setPosition(900.f, 400.f);
        scene_->addChild(made);
        made_->release(); // the sprite keeps it
    }

    /// The old context goes with every name in it; the renderer starts over in a new one.
    void loseContext()
    {
        context_.reset();
        std::string whyNot;
        context_ = EglContext::create(kWidth, kHeight, whyNot);
        ASSERT_TRUE(context_) << whyNot;
        gles_->contextLost();
        gles_->restoreTextures();
    }

    Sprite* picture_ = nullptr;
    LabelTTF* label_ = nullptr;
    Texture* made_ = nullptr;
};

TEST_F(GlesContextLoss, TheNextFrameIsTheFrameBefore)
{
    const Image before = drawGles();
    loseContext();
    const Image after = drawGles();
    const FrameDiff diff = compareFrames(after, before, 0);
    EXPECT_EQ(diff.differing, 0) << diff;
    EXPECT_EQ(gles_->deviceTextureCount(), 3u);
    // The restored frame is no empty one: the three pictures are in it.
    EXPECT_EQ(after.pixel(200, kHeight - 200), Color4B(0, 200, 0, 255));
    EXPECT_EQ(after.pixel(900, kHeight - 400), Color4B(255, 0, 255, 255));
    EXPECT_GT(compareFrames(after, Image::filled(kWidth, kHeight, Color4B(0, 0, 0, 255)), 0).differing, 1000);
}

TEST_F(GlesContextLoss, PicturesHeldByTheDeviceAreDrawnAgainFromTheirFiles)
{
    drawGles();
    const Texture& texture = *picture_->getTexture();
    EXPECT_FALSE(texture.holdsPixels()); // the device's copy is the only one
    EXPECT_FALSE(label_->getTexture()->holdsPixels());
    EXPECT_TRUE(made_->holdsPixels()); // no source to draw it again from: kept

    // What is on disk now is what comes back: the pixels are read from the file again.
    writeImage("picture.png", Image::filled(60, 40, Color4B(0, 0, 200, 255)));
    loseContext();
    EXPECT_FALSE(texture.holdsPixels()); // uploaded again and let go again
    EXPECT_EQ(drawGles().pixel(200, kHeight - 200), Color4B(0, 0, 200, 255));
}

TEST_F(GlesContextLoss, APictureGoneFromDiskIsLeftOutNotFatal)
{
    drawGles();
    std::filesystem::remove(dir_.file("picture.png"));
    loseContext();
    const Image after = drawGles();
    EXPECT_EQ(after.pixel(200, kHeight - 200), Color4B(0, 0, 0, 255)); // not drawn
    EXPECT_EQ(after.pixel(900, kHeight - 400), Color4B(255, 0, 255, 255)); // the rest is
}

} // namespace
