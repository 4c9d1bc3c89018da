// Pictures are decoded aside: the cache hands a texture of the right size out at once and
// its pixels come from a worker, or from whoever asks first. What is drawn never depends on
// which: a picture drawn before its decode finished is still right.
#include "RenderFixture.h"

#include "engine/base/Log.h"
#include "engine/render/DecodeQueue.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <cstdio>
#include <iterator>
#include <memory>
#include <vector>

using namespace eng;
using namespace rendertest;

namespace {

// Every pixel different, alpha varied too, so a picture decoded wrong cannot match.
Image pattern(int width, int height, uint8_t seed)
{
    Image image = Image::filled(width, height, kBlack);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, Color4B(static_cast<uint8_t>(x * 7 + seed), static_cast<uint8_t>(y * 13),
                                         static_cast<uint8_t>(x + y + seed), static_cast<uint8_t>(255 - (x % 4) * 60)));
        }
    }
    return image;
}

// Labels draw their text with the system font the game ships as fonts/DejaVuSans.ttf.
void installFont(const TempDir& dir)
{
    std::filesystem::create_directories(dir.file("fonts"));
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", dir.file("fonts/DejaVuSans.ttf"));
}

std::string fileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

} // namespace

TEST_F(RenderTest, APictureDrawnBeforeItsDecodeFinishedIsStillRight)
{
    // A queue without workers: nothing is decoded until the picture is needed, which is the
    // latest a worker could ever be.
    writeImage("late.png", pattern(30, 20, 9));
    Image expected;
    ASSERT_TRUE(loadImageFile(dir_.file("late.png"), expected));
    DecodeQueue idle(0);
    Texture* texture = Texture::createDecoding(30, 20, idle.submit(fileBytes(dir_.file("late.png"))), "late.png");
    EXPECT_EQ(texture->contentSize(), Size(30.f, 20.f));
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setAnchorPoint(Vec2(0.f, 0.f));
    sprite->setPosition(200.f, 200.f);
    scene_->addChild(sprite);
    render();
    EXPECT_EQ(texture->image().rgba, expected.rgba);
    EXPECT_FALSE(texture->isOpaque());
    // Translucent pixels blend over the black frame: the top-left texel is fully opaque.
    EXPECT_EQ(at(200.5f, 219.5f), expected.pixel(0, 0));
    texture->release();
}

TEST_F(RenderTest, TheCacheGivesSizesAtOnceAndTheSamePixelsHoweverTheDecodesRace)
{
    constexpr int kPictures = 16;
    std::vector<Image> expected;
    for (int i = 0; i < kPictures; ++i) {
        const std::string name = "many/" + std::to_string(i) + ".png";
        writeImage(name, pattern(40 + i, 30 + 2 * i, static_cast<uint8_t>(i * 11)));
        expected.emplace_back();
        ASSERT_TRUE(loadImageFile(dir_.file(name), expected.back()));
    }
    std::vector<Texture*> textures;
    for (int i = 0; i < kPictures; ++i) {
        Texture* texture = TextureCache::instance().addImage("many/" + std::to_string(i) + ".png");
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->pixelWidth(), 40 + i);
        EXPECT_EQ(texture->pixelHeight(), 30 + 2 * i);
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setAnchorPoint(Vec2(0.f, 0.f));
        sprite->setPosition(static_cast<float>(70 * i), 300.f);
        scene_->addChild(sprite);
        textures.push_back(texture);
    }
    render(); // the first draw takes every picture, decoded or not yet
    for (int i = 0; i < kPictures; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(textures[i]->image().rgba, expected[i].rgba);
        EXPECT_EQ(at(70.f * i + 0.5f, 299.5f + expected[i].height), expected[i].pixel(0, 0));
    }
}

TEST_F(RenderTest, PicturesThatCannotBeDecodedAreRefusedOrDrawNothing)
{
    std::vector<std::string> logged;
    setLogSink([&logged](LogLevel, std::string_view line) { logged.emplace_back(line); });
    writeText("text.png", "plain words, no picture");
    writeImage("whole.png", pattern(20, 20, 1));
    const std::string whole = fileBytes(dir_.file("whole.png"));
    writeText("cut.png", whole.substr(0, whole.size() / 2)); // its header is whole
    writeSolid("white.png", 1136, 640, kWhite);

    EXPECT_EQ(TextureCache::instance().addImage("text.png"), nullptr);
    Texture* cut = TextureCache::instance().addImage("cut.png");
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->contentSize(), Size(20.f, 20.f)) << "the header's size holds the place";
    Sprite* under = Sprite::create("white.png");
    under->setAnchorPoint(Vec2(0.f, 0.f));
    scene_->addChild(under);
    Sprite* sprite = Sprite::createWithTexture(cut);
    sprite->setPosition(100.f, 100.f);
    scene_->addChild(sprite);
    render();
    render();
    setLogSink({});
    EXPECT_EQ(at(100.f, 100.f), kWhite) << "an undecodable picture draws nothing";
    EXPECT_TRUE(cut->image().empty());
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "\"text.png\" is not a picture"), 1);
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "\"cut.png\" is not a picture"), 1);
}

TEST_F(RenderTest, ADrawnPictureIsHeldOnceAndDrawnAgainFromItsSourceWhenAskedFor)
{
    installFont(dir_);
    writeImage("held.png", pattern(24, 16, 3));
    Image expected;
    ASSERT_TRUE(loadImageFile(dir_.file("held.png"), expected));
    Sprite* sprite = Sprite::create("held.png");
    sprite->setPosition(100.f, 100.f);
    scene_->addChild(sprite);
    LabelTTF* label = LabelTTF::create("held once", "Helvetica", 20.f);
    label->setPosition(400.f, 100.f);
    scene_->addChild(label);
    const Image labelPixels = label->getTexture()->image();
    ASSERT_FALSE(labelPixels.empty());
    Image blank = Image::filled(8, 8, kRed);
    Texture* made = Texture::create(blank, "no source");
    EXPECT_TRUE(made->holdsPixels());
    render();

    // The renderer's copy is the only one now; a picture with nothing to draw it again
    // from keeps its pixels.
    const Texture& picture = *sprite->getTexture();
    EXPECT_FALSE(picture.holdsPixels());
    EXPECT_FALSE(label->getTexture()->holdsPixels());
    made->releasePixels();
    EXPECT_TRUE(made->holdsPixels());
    EXPECT_FALSE(picture.empty());
    EXPECT_EQ(picture.pixelWidth(), 24);

    // Asked for, the pixels come back as they were, from the file and from the text.
    EXPECT_EQ(picture.image().rgba, expected.rgba);
    EXPECT_EQ(label->getTexture()->image().rgba, labelPixels.rgba);
    made->release();
}

TEST_F(RenderTest, PixelsNoRendererTakesAreLetGoAndDrawnAgainAtTheFirstDraw)
{
    // A view built hidden: its picture and its label wait for a first draw that does not
    // come; a picture still decoding, and one with nothing to draw it again from, stay.
    installFont(dir_);
    writeImage("hidden.png", pattern(24, 16, 3));
    Image expected;
    ASSERT_TRUE(loadImageFile(dir_.file("hidden.png"), expected));
    Sprite* sprite = Sprite::create("hidden.png");
    sprite->setAnchorPoint(Vec2(0.f, 0.f));
    sprite->setPosition(100.f, 100.f);
    sprite->setVisible(false);
    scene_->addChild(sprite);
    LabelTTF* label = LabelTTF::create("built hidden", "Helvetica", 20.f);
    label->setVisible(false);
    scene_->addChild(label);
    const Image labelPixels = label->getTexture()->image();
    ASSERT_FALSE(labelPixels.empty());
    DecodeQueue idle(0);
    Texture* decoding = Texture::createDecoding(24, 16, idle.submit(fileBytes(dir_.file("hidden.png"))), "decoding",
                                                [](Image&) { return false; });
    Texture* made = Texture::create(Image::filled(8, 8, kRed), "no source");
    const Texture& picture = *sprite->getTexture();
    // Its decode done (a slow machine may take longer than the frames below), so what
    // follows is the wait for a renderer alone.
    ASSERT_FALSE(picture.empty());

    for (uint64_t frame = 1; frame < Texture::kUnclaimedFrames; ++frame) render();
    EXPECT_TRUE(picture.holdsPixels()) << "let go too early";
    EXPECT_TRUE(label->getTexture()->holdsPixels());
    render();
    EXPECT_FALSE(picture.holdsPixels());
    EXPECT_FALSE(label->getTexture()->holdsPixels());
    EXPECT_TRUE(decoding->holdsPixels()) << "a decode still under way is left to finish";
    EXPECT_TRUE(made->holdsPixels());
    EXPECT_EQ(picture.contentSize(), Size(24.f, 16.f));

    // Shown, they are drawn again from the file and from the text, as they were.
    sprite->setVisible(true);
    render();
    EXPECT_EQ(at(100.5f, 100.5f + 15.f), expected.pixel(0, 0));
    EXPECT_EQ(picture.image().rgba, expected.rgba);
    EXPECT_EQ(label->getTexture()->image().rgba, labelPixels.rgba);
    decoding->release();
    made->release();
}

TEST_F(RenderTest, AForkedChildGetsEveryPictureTheSharedQueueWasDecodingAtTheFork)
{
    // The kill tests play in a forked child: pictures the workers had begun must not leave
    // the child waiting for threads it does not have.
    constexpr int kPictures = 24;
    writeImage("fork.png", pattern(120, 90, 5));
    Image expected;
    ASSERT_TRUE(loadImageFile(dir_.file("fork.png"), expected));
    const std::string bytes = fileBytes(dir_.file("fork.png"));
    std::vector<std::shared_ptr<PendingPicture>> pending;
    for (int i = 0; i < kPictures; ++i) pending.push_back(DecodeQueue::shared().submit(bytes));
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(20); // a child that waits for ever is killed, and fails the test
        int right = 0;
        for (auto& picture : pending) right += picture->take().image.rgba == expected.rgba ? 1 : 0;
        right += DecodeQueue::shared().submit(bytes)->take().image.rgba == expected.rgba ? 1 : 0;
        ::_exit(right == kPictures + 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child hung or got wrong pixels (status " << status << ")";
    for (auto& picture : pending) EXPECT_EQ(picture->take().image.rgba, expected.rgba); // the parent's too
}
