// Labels: character maps, bitmap fonts (sizes, wrapping, alignment, bounding box) and
// system fonts (sizes, dimensions, alignment), drawn off screen where placement matters.
#include "RenderFixture.h"

#include "engine/text/LabelAtlas.h"
#include "engine/text/LabelBMFont.h"
#include "engine/text/LabelTTF.h"

#include <filesystem>

using namespace eng;
using namespace rendertest;

namespace {

// Page 16 × 10: 'A' a red 8 × 10 block, 'B' a green one, and byte 233 ('é' in Latin-1) the
// green block with a wider advance; line height 12, space advance 5.
const char* kFnt = R"(info face="Test" size=12 bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=1,1
common lineHeight=12 base=10 scaleW=16 scaleH=10 pages=1 packed=0
page id=0 file="%s"
chars count=4
char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=15
char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=2 xadvance=10 page=0 chnl=15
char id=66 x=8 y=0 width=8 height=10 xoffset=0 yoffset=2 xadvance=10 page=0 chnl=15
char id=233 x=8 y=0 width=8 height=10 xoffset=0 yoffset=2 xadvance=12 page=0 chnl=15
kernings count=0
)";

} // namespace

// Fixture for the label tests. A test first puts its font on disk through writeFont or
// installSystemFont, since the labels look the font up when they are created, then adds labels to
// scene_ and calls render() before it reads pixels with at() or anyLit().
class LabelTest : public RenderTest {
protected:
    // Fonts are loaded once per process, so each test writes its font under its own name.
    std::string writeFont(const std::string& stem)
    {
        // The whole page starts red, so painting x 8 to 15 green leaves 'A' its red half.
        Image page = Image::filled(16, 10, kRed);
        page.fillRect(8, 0, 8, 10, kGreen);
        writeImage(stem + ".png", page);
        char text[1024];
        // kFnt is the format string itself, so a percent sign added to it would be taken as a
        // conversion. A description longer than 1023 characters would be cut off without an error.
        std::snprintf(text, sizeof text, kFnt, (stem + ".png").c_str());
        writeText(stem + ".fnt", text);
        return stem + ".fnt";
    }

    void installSystemFont()
    {
        // copy_file does not create folders, so the directory has to exist first. It also throws
        // when the target is already there, so call this once per test.
        std::filesystem::create_directories(dir_.file("fonts"));
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", dir_.file("fonts/DejaVuSans.ttf"));
    }

    /// True when some pixel of the design rectangle is not black.
    bool anyLit(float x0, float y0, float x1, float y1) const
    {
        // Samples one point per unit, the far edges excluded: 380 to 400 reads 380 up to 399.
        for (float y = y0; y < y1; y += 1.f) {
            for (float x = x0; x < x1; x += 1.f) {
                Color4B c = at(x, y);
                // One channel above 40 is enough; fainter pixels, such as the soft rim of a glyph,
                // count as black.
                if (c.r > 40 || c.g > 40 || c.b > 40) return true;
            }
        }
        return false;
    }
};

TEST_F(LabelTest, CharacterMapCellsFollowTheStartCharacter)
{
    Image map = Image::filled(40, 10, kRed); // cells '0' red, '1' green, '2' blue, '3' white
    map.fillRect(10, 0, 10, 10, kGreen);
    map.fillRect(20, 0, 10, 10, kBlue);
    map.fillRect(30, 0, 10, 10, kWhite);
    writeImage("digits.png", map);
    // A cell is the character minus the start character: '2' − '0' = 2 picks the third cell, blue,
    // and '9' gives 9, past the four cells of the map.
    LabelAtlas* label = LabelAtlas::create("2109", "digits.png", 10, 10, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(40.f, 10.f)); // '9' has no cell but keeps its place
    // With the anchor at the bottom left, character n covers x from 100 + 10n to 110 + 10n, so the
    // samples at 105, 115, 125 and 135 hit the middles.
    label->setAnchorPoint(Vec2(0.f, 0.f));
    label->setPosition(100.f, 100.f);
    scene_->addChild(label);
    render();
    EXPECT_TRUE(near(at(105.f, 105.f), kBlue));
    EXPECT_TRUE(near(at(115.f, 105.f), kGreen));
    EXPECT_TRUE(near(at(125.f, 105.f), kRed));
    EXPECT_TRUE(near(at(135.f, 105.f), kBlack));
    label->setString("3");
    EXPECT_EQ(label->getString(), "3");
    EXPECT_EQ(label->getContentSize(), Size(10.f, 10.f));
    // The new string shows in the pixels only after another frame is drawn.
    render();
    EXPECT_TRUE(near(at(105.f, 105.f), kWhite));
    // A map may start above 127: cells are counted from the byte values, never sign-extended.
    LabelAtlas* high = LabelAtlas::create("\xB2\xB0", "digits.png", 10, 10, 0xB0);
    ASSERT_NE(high, nullptr);
    high->setAnchorPoint(Vec2(0.f, 0.f));
    high->setPosition(100.f, 200.f);
    scene_->addChild(high);
    render();
    // 0xB2 − 0xB0 = 2 is the blue cell and 0xB0 − 0xB0 = 0 the red one.
    EXPECT_TRUE(near(at(105.f, 205.f), kBlue));
    EXPECT_TRUE(near(at(115.f, 205.f), kRed));
    EXPECT_EQ(LabelAtlas::create("1", "absent.png", 10, 10, '0'), nullptr);
    // A cell width of zero is refused like a missing picture, with null and no label.
    EXPECT_EQ(LabelAtlas::create("1", "digits.png", 0, 10, '0'), nullptr);
}

TEST_F(LabelTest, BitmapFontSizesAndWrapping)
{
    const std::string font = writeFont("sizes");
    struct Case {
        const char* text;
        float lineWidth;
        Size expected;
        size_t lines;
    };
    // Widths add up advances: "AB A" is 10 + 10 + 5 + 10 = 35. "AB AB" needs 45, so it breaks at
    // 30 but fits in 50. With a line width set, the label reports that width rather than the
    // text's, even for the 60 wide word, and an empty text still takes one line of 12.
    const Case cases[] = {
        {"AB", 0.f, {20.f, 12.f}, 1},
        {"AB A\nB", 0.f, {35.f, 24.f}, 2},
        {"", 0.f, {0.f, 12.f}, 1},
        {"AB AB AB", 30.f, {30.f, 36.f}, 3},
        {"AB AB AB", 50.f, {50.f, 24.f}, 2},
        {"ABABAB", 30.f, {30.f, 12.f}, 1}, // one long word stays whole
        {"A\xE9", 0.f, {22.f, 12.f}, 1},   // a byte above 127 is its glyph's code
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LabelBMFont* label = LabelBMFont::create(c.text, font, c.lineWidth);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize(), c.expected);
        EXPECT_EQ(label->getLineCount(), c.lines);
    }
    LabelBMFont* scaled = LabelBMFont::create("AB", font);
    scaled->setAnchorPoint(Vec2(0.f, 0.f));
    scaled->setScale(2.f);
    // The bounding box includes the scale: 20 × 12 doubled.
    EXPECT_EQ(scaled->getBoundingBox().size, Size(40.f, 24.f));
    EXPECT_EQ(LabelBMFont::create("A", "absent.fnt"), nullptr);
}

TEST_F(LabelTest, BitmapFontGlyphsSitOnTheirLineAndAlignment)
{
    const std::string font = writeFont("layout");
    LabelBMFont* label = LabelBMFont::create("AB", font);
    label->setAnchorPoint(Vec2(0.f, 0.f));
    label->setPosition(100.f, 100.f);
    // Alignment shows only with a line width: the single glyph advances 10 of the 40, which leaves
    // 30 to share out.
    LabelBMFont* centred = LabelBMFont::create("A", font, 40.f, TextAlignment::Center);
    centred->setAnchorPoint(Vec2(0.f, 0.f));
    centred->setPosition(100.f, 200.f);
    LabelBMFont* right = LabelBMFont::create("B", font, 40.f);
    // Set after creation, so the setter has to move glyphs that may already be laid out.
    right->setAlignment(TextAlignment::Right);
    right->setAnchorPoint(Vec2(0.f, 0.f));
    right->setPosition(100.f, 300.f);
    for (Node* n : {static_cast<Node*>(label), static_cast<Node*>(centred), static_cast<Node*>(right)}) {
        scene_->addChild(n);
    }
    render();
    // Line top at 112; yoffset 2 puts the 10-high glyph on 100..110.
    EXPECT_TRUE(near(at(104.f, 105.f), kRed));
    // Between the glyph's top at 110 and the line's top at 112, the gap that yoffset makes.
    EXPECT_TRUE(near(at(104.f, 111.f), kBlack));
    EXPECT_TRUE(near(at(109.f, 105.f), kBlack)); // the gap of the advance
    EXPECT_TRUE(near(at(114.f, 105.f), kGreen));
    EXPECT_TRUE(near(at(119.f, 205.f), kRed));   // (40 − 10) / 2 = 15 in
    // Left of the glyph's start at 115; an uncentred 'A' would end at 108, so the sample at 119
    // rules that out.
    EXPECT_TRUE(near(at(113.f, 205.f), kBlack));
    EXPECT_TRUE(near(at(135.f, 305.f), kGreen)); // 40 − 10 = 30 in
    EXPECT_TRUE(near(at(125.f, 305.f), kBlack));
    // The tint multiplies each channel, so green (0, 255, 0) under red gives black. The sample
    // lies where the red 'A' stood, so an unchanged text would show red and an untinted 'B' green.
    label->setColor(Color3B{255, 0, 0});
    label->setString("B");
    render();
    EXPECT_TRUE(near(at(104.f, 105.f), kBlack)); // green × red tint
}

TEST_F(LabelTest, SystemFontLabelsMapNamesToTheShippedFont)
{
    installSystemFont();
    // Only DejaVuSans.ttf is installed, so both names have to lead to it; the equal heights below
    // rely on that.
    LabelTTF* shortText = LabelTTF::create("Hi", "Helvetica", 24.f);
    LabelTTF* longText = LabelTTF::create("Hi there, player", "Aria", 24.f);
    const Size one = shortText->getContentSize();
    // Loose bounds, because exact glyph measures depend on how the font is rasterised.
    EXPECT_GT(one.width, 10.f);
    EXPECT_GT(one.height, 20.f);
    EXPECT_LT(one.height, 40.f);
    EXPECT_GT(longText->getContentSize().width, 3.f * one.width);
    EXPECT_EQ(longText->getContentSize().height, one.height);

    LabelTTF* boxed = LabelTTF::create("Hi", "Helvetica", 24.f, Size(300.f, 50.f));
    // A box with both sides given is the content size, whatever the text needs.
    EXPECT_EQ(boxed->getContentSize(), Size(300.f, 50.f));
    // Height 0 lets the box grow with the wrapped text, while the width stays at 100.
    LabelTTF* wrapped = LabelTTF::create("one two three four five six", "Helvetica", 24.f, Size(100.f, 0.f));
    EXPECT_EQ(wrapped->getContentSize().width, 100.f);
    EXPECT_GT(wrapped->getContentSize().height, 2.5f * one.height);
    shortText->setString("Hi there, player");
    // A new string measures the label again, so it matches one created with that text.
    EXPECT_EQ(shortText->getContentSize(), longText->getContentSize());
    // Unlike a bitmap font label, an empty system font label has no height either.
    EXPECT_EQ(LabelTTF::create("", "Helvetica", 24.f)->getContentSize(), Size(0.f, 0.f));
}

TEST_F(LabelTest, SystemFontAlignmentInsideTheBox)
{
    installSystemFont();
    LabelTTF* right = LabelTTF::create("I", "Helvetica", 30.f, Size(300.f, 50.f), TextAlignment::Right,
                                       VerticalTextAlignment::Center);
    right->setAnchorPoint(Vec2(0.f, 0.f));
    right->setPosition(100.f, 100.f);
    right->setColor(Color3B{0, 255, 0});
    scene_->addChild(right);
    render();
    // The box covers x 100 to 400 and y 100 to 150. The strip from 370 to 380 is left unchecked,
    // so the glyph's exact width and side margin do not matter.
    EXPECT_TRUE(anyLit(380.f, 100.f, 400.f, 150.f));
    EXPECT_FALSE(anyLit(100.f, 100.f, 370.f, 150.f));
    EXPECT_FALSE(anyLit(380.f, 145.f, 400.f, 150.f)); // centred vertically, not at the top
    right->setHorizontalAlignment(TextAlignment::Left);
    render();
    EXPECT_TRUE(anyLit(100.f, 100.f, 120.f, 150.f));
    // Nothing may remain at the right edge, so the earlier drawing must be gone as well.
    EXPECT_FALSE(anyLit(130.f, 100.f, 400.f, 150.f));
}
