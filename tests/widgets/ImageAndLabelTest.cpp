// ZKImage's three sources and its missing-picture report; ZKLabel's font choice, bitmap
// scaling, text and font changes, wrapping, and colour reaching the inner label.
#include "WidgetFixture.h"

#include "widgets/ZKImage.h"
#include "widgets/ZKLabel.h"

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/LabelBMFont.h"
#include "engine/text/LabelTTF.h"

using namespace widgettest;

namespace {

// The widget is returned without a parent, so each caller adds it to scene_ before running frames
// on it.
ZKImage* image(const char* path)
{
    auto* made = new ZKImage();
    made->createView(path);
    return made;
}

ZKLabel* label(const char* text, const char* font, int size)
{
    auto* made = new ZKLabel();
    made->createView(text, font, size);
    return made;
}

// The text is drawn by the widget's first child, returned as a plain node because it may be a
// LabelTTF or a LabelBMFont. Fetch it again after a font change, since setFontType replaces that
// child and an older pointer no longer refers to it.
eng::Node* inner(const ZKLabel* label)
{
    return label->getChildren().empty() ? nullptr : label->getChildren().front();
}

} // namespace

TEST_F(WidgetTest, ImageComesFromAFileThenAFrameElseStaysEmptyAndSaysSo)
{
    // The file is 30 by 20 and the frame below 12 by 8, so the content size alone tells which
    // source was used.
    writeImage("pic.png", eng::Image::filled(30, 20, {255, 0, 0, 255}));
    ZKImage* fromFile = image("pic.png");
    scene_->addChild(fromFile);
    EXPECT_EQ(fromFile->getContentSize(), eng::Size(30.f, 20.f));

    eng::Texture* sheet = eng::TextureCache::instance().addImage("pic.png");
    ASSERT_NE(sheet, nullptr);
    // No file is written under this name, so the widget can find the picture only through the
    // frame cache.
    eng::SpriteFrameCache::instance().addSpriteFrame(eng::SpriteFrame::create(sheet, eng::Rect(0, 0, 12, 8)),
                                                     "frame_only.png");
    ZKImage* fromFrame = image("frame_only.png");
    scene_->addChild(fromFrame);
    EXPECT_EQ(fromFrame->getContentSize(), eng::Size(12.f, 8.f));
    // A failed file lookup on its own is not reported; the message is due only when the frame
    // lookup fails too.
    EXPECT_TRUE(shown_.empty());

    ZKImage* missing = image("nowhere/missing.png");
    scene_->addChild(missing);
    EXPECT_EQ(missing->getTexture(), nullptr);
    EXPECT_EQ(missing->getContentSize(), eng::Size());
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].message, "Image file \"nowhere/missing.png\" was not found!");
    EXPECT_EQ(shown_[0].title, "elart");
    frames(1); // the empty sprite draws and updates like any other

    // A path longer than the message buffer is cut short, never overrun.
    const std::string longPath(300, 'x');
    scene_->addChild(image(longPath.c_str()));
    ASSERT_EQ(shown_.size(), 2u);
    // The opening words with their quote take 12 characters, which leaves 51 of the 300 x's. The
    // closing quote and "was not found!" are lost.
    EXPECT_EQ(shown_[1].message.size(), 63u);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check.
    EXPECT_EQ(shown_[1].message.rfind("Image file \"xxx", 0), 0u);
}

TEST_F(WidgetTest, FontKindFollowsTheNameAndNarrowScreensDropTheWordFont)
{
    EXPECT_FALSE(ZKLabel::isBMFontType("Helvetica"));
    EXPECT_TRUE(ZKLabel::isBMFontType("main/big_font.fnt"));
    EXPECT_FALSE(ZKLabel::isBMFontType(nullptr));

    struct Case {
        float frameWidth;
        const char* font;
        bool bitmap;
    };
    // The word font gives way below a width of 900, with 899 and 900 on either side of the limit.
    // At the same 854 the other .fnt keeps its bitmap label, so the rule goes by font name. A
    // width of 0 does not count as narrow.
    const Case cases[] = {
        {854.f, "wordFont.fnt", false}, {899.f, "wordFont.fnt", false}, {900.f, "wordFont.fnt", true},
        {1280.f, "wordFont.fnt", true}, {854.f, "main/big_font.fnt", true}, {0.f, "wordFont.fnt", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frameWidth) + " " + c.font);
        // The width must be set before the label is built, because createView picks the font kind.
        app_->setFrameSize(eng::Size(c.frameWidth, 480.f));
        ZKLabel* made = label("Hi", c.font, 30);
        scene_->addChild(made);
        EXPECT_EQ(made->isBMFont(), c.bitmap);
        // The flag and the real type of the child are checked separately, so that neither can
        // change without the other.
        EXPECT_EQ(dynamic_cast<eng::LabelBMFont*>(inner(made)) != nullptr, c.bitmap);
        if (auto* ttf = dynamic_cast<eng::LabelTTF*>(inner(made))) {
            EXPECT_EQ(ttf->getFontName(), "Helvetica");
        }
        EXPECT_EQ(made->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
        EXPECT_EQ(inner(made)->getAnchorPoint(), eng::Vec2(0.f, 0.f));
    }
}

TEST_F(WidgetTest, BitmapFontLineIsScaledToTheFontSize)
{
    // An 80-pixel line; the glyph '0' advances 10 pixels.
    writeImage("line80.png", eng::Image::filled(16, 16, {255, 255, 255, 255}));
    // Character 48 is '0' and the only glyph described, so the strings below consist of zeros and
    // a space.
    writeText("line80.fnt", "info face=\"t\" size=80\n"
                            "common lineHeight=80 base=64 scaleW=16 scaleH=16 pages=1\n"
                            "page id=0 file=\"line80.png\"\n"
                            "chars count=1\n"
                            "char id=48 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=10 page=0\n");
    ZKLabel* made = label("00", "line80.fnt", 40);
    scene_->addChild(made);
    // The scale is the wanted size over the font's line height, 40 / 80. The inner label keeps its
    // size in font pixels, 2 × 10 by 80, while the widget reports the scaled 10 by 40.
    EXPECT_FLOAT_EQ(inner(made)->getScale(), 0.5f);
    EXPECT_EQ(inner(made)->getContentSize(), eng::Size(20.f, 80.f));
    EXPECT_EQ(made->getContentSize(), eng::Size(10.f, 40.f));

    made->setString("0000");
    EXPECT_EQ(made->getString(), "0000");
    EXPECT_EQ(made->getContentSize(), eng::Size(20.f, 40.f));

    // The line width is in screen points: 12.5 points are 25 pixels of the half-scaled font,
    // so "00 00" breaks into two lines.
    made->setWidth(12.5f);
    made->setString("00 00");
    // The widget takes the full wrap width, not the 10 points that "00" covers, and two lines of
    // 80 × 0.5 make the height 80.
    EXPECT_EQ(made->getContentSize(), eng::Size(12.5f, 80.f));
}

TEST_F(WidgetTest, SystemFontLabelSizesToItsTextAndWrapsInAFixedBox)
{
    ZKLabel* made = label("Coins", "Helvetica", 24);
    scene_->addChild(made);
    eng::Node* text = inner(made);
    // A system font is created at its final size, so the widget takes over the inner size without
    // scaling.
    EXPECT_EQ(made->getContentSize(), text->getContentSize());
    EXPECT_GT(made->getContentSize().width, 0.f);

    const eng::Size before = made->getContentSize();
    made->setWidth(300.f);
    // The caller gives only the width; the box height of 200 comes from the widget.
    EXPECT_EQ(dynamic_cast<eng::LabelTTF*>(text)->getDimensions(), eng::Size(300.f, 200.f));
    EXPECT_EQ(made->getContentSize(), before) << "the own size stays";
    made->setAlignment(eng::TextAlignment::Right); // no effect on a system font

    made->setString("Coins and gems");
    EXPECT_EQ(made->getString(), "Coins and gems");
    // Setting a text copies the inner size again, which setWidth alone did not do. The same inner
    // label is still in use, so the pointer taken at the start stays valid.
    EXPECT_EQ(made->getContentSize(), text->getContentSize());
}

TEST_F(WidgetTest, ColourOpacityAndFontChangesReachTheInnerLabel)
{
    ZKLabel* made = label("Win", "Helvetica", 30);
    scene_->addChild(made);
    made->setColor({255, 200, 0});
    made->setOpacity(128);
    EXPECT_EQ(inner(made)->getColor(), (eng::Color3B{255, 200, 0}));
    EXPECT_EQ(inner(made)->getOpacity(), 128);

    // The change from a system to a bitmap font needs an inner label of another class, so text,
    // colour and opacity all have to be carried over to the new object.
    made->setFontType("main/big_font.fnt");
    ASSERT_EQ(made->getChildrenCount(), 1u) << "the old inner label is gone";
    auto* bm = dynamic_cast<eng::LabelBMFont*>(inner(made));
    ASSERT_NE(bm, nullptr);
    EXPECT_TRUE(made->isBMFont());
    EXPECT_EQ(bm->getString(), "Win");
    EXPECT_EQ(bm->getColor(), (eng::Color3B{255, 200, 0}));
    EXPECT_EQ(bm->getOpacity(), 128);
    // The size of 30 given to createView outlives the font change: scale times unscaled height
    // must give it back whatever the font's own line height is.
    EXPECT_FLOAT_EQ(bm->getScale() * bm->getContentSize().height, 30.f);
    EXPECT_EQ(made->getContentSize(), bm->getBoundingBox().size);

    made->setAlignment(eng::TextAlignment::Center);
    EXPECT_EQ(bm->getAlignment(), eng::TextAlignment::Center);
}

TEST_F(WidgetTest, FontChangeBeforeCreateViewIsReportedAndHarmless)
{
    std::vector<std::string> lines;
    eng::setLogSink([&lines](eng::LogLevel, std::string_view line) { lines.emplace_back(line); });
    auto* early = bare<ZKLabel>();
    early->setFontType("main/big_font.fnt");
    // The sink holds a reference to the local lines, so it is removed before the checks; a failing
    // ASSERT returns at once and would leave it dangling.
    eng::setLogSink({});
    EXPECT_EQ(early->getChildrenCount(), 0u);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("label should be create before this function is called!"), std::string::npos);
    EXPECT_NE(lines[0].find("ZKLabel"), std::string::npos);
}

TEST_F(WidgetTest, MissingBitmapFontLeavesAWorkingEmptyLabel)
{
    ZKLabel* made = label("12", "main/no_such_font.fnt", 30);
    scene_->addChild(made);
    // The kind follows the font name and not the outcome of loading, so the label still counts as
    // a bitmap one.
    EXPECT_TRUE(made->isBMFont());
    made->setString("34");
    EXPECT_EQ(made->getString(), "34");
    // Drawing must also cope with a label whose font never loaded.
    frames(1);
}
