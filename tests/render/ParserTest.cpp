// The two parsers of outside files: XML property lists (with sprite-sheet and particle
// readers on top) and BMFont text descriptions.
#include "engine/render/Plist.h"
#include "engine/render/SpriteSheet.h"
#include "engine/scene/ParticleConfig.h"
#include "engine/text/FntFile.h"

#include <gtest/gtest.h>

#include <string>

using namespace eng;

// A parsed plist is a tree of PlistValue: operator[] steps into a dict, items() lists an array,
// and the typed getters take a fallback for values of another kind.
TEST(PlistTest, ReadsNestedValuesWithTypedDefaults)
{
    PlistValue root;
    ASSERT_TRUE(parsePlist(R"(<?xml version="1.0"?><!DOCTYPE plist><plist version="1.0"><dict>
        <key>count</key><integer>12</integer><key>ratio</key><real>0.25</real>
        <key>on</key><true/><key>name</key><string>coin</string>
        <key>list</key><array><integer>1</integer><string>2</string></array>
        <key>inner</key><dict><key>deep</key><false/></dict></dict></plist>)", root));
    EXPECT_EQ(root["count"].asNumber(), 12.0);
    EXPECT_EQ(root["ratio"].asNumber(), 0.25);
    EXPECT_TRUE(root["on"].asBool());
    EXPECT_EQ(root["name"].asString(), "coin");
    ASSERT_EQ(root["list"].items().size(), 2u);
    // The item is the string "2"; text that is wholly a number can be read as one.
    EXPECT_EQ(root["list"].items()[1].asNumber(), 2.0);
    // The fallback is true, so false can only come from the stored value.
    EXPECT_FALSE(root["inner"]["deep"].asBool(true));
    // A missing key gives an empty value instead of an error.
    EXPECT_TRUE(root["absent"].isNone());
    EXPECT_EQ(root["name"].asNumber(-1.0), -1.0);
    // The conversion goes one way: a number is not turned into text, so the fallback comes back.
    EXPECT_EQ(root["count"].asString("x"), "x");
}

TEST(PlistTest, RefusesMalformedInput)
{
    const char* bad[] = {
        "",
        "<plist><dict><key>a</key></dict></plist>",                     // key without value
        "<plist><dict><integer>1</integer></dict></plist>",             // value without key
        "<plist><dict><key>a</key><blob/></dict></plist>",              // unknown element
        "<plist><dict><key>a</key><string>x</string>",                  // unclosed
    };
    for (const char* text : bad) {
        PlistValue root;
        EXPECT_FALSE(parsePlist(text, root)) << text;
        // A refused text leaves no half-built tree behind, even when the fault comes after valid
        // elements.
        EXPECT_TRUE(root.isNone());
    }
    // The arrays are closed properly, so their depth of 200 is the one reason to refuse this text.
    std::string deep = "<plist>";
    for (int i = 0; i < 200; ++i) deep += "<array>";
    for (int i = 0; i < 200; ++i) deep += "</array>";
    deep += "</plist>";
    PlistValue root;
    EXPECT_FALSE(parsePlist(deep, root)); // nesting is bounded
}

TEST(PlistTest, GeometryStringsNeedExactlyTheirNumbers)
{
    float v[4];
    // The braces only group; the numbers land in reading order, so v[2] opens the second pair.
    EXPECT_TRUE(parseNumberList("{{1,2},{30.5,-4}}", v, 4));
    EXPECT_EQ(v[2], 30.5f);
    EXPECT_EQ(v[3], -4.f);
    // Two numbers where four are asked for fail, and so do three where two are asked for: a list
    // is neither padded nor cut.
    EXPECT_FALSE(parseNumberList("{1,2}", v, 4));
    EXPECT_FALSE(parseNumberList("{1,2,3}", v, 2));
    // 1e999 is beyond the range of float and double, so it is refused rather than stored as
    // infinity.
    EXPECT_FALSE(parseNumberList("{1e999,2}", v, 2));
}

// Bytes above 127 are text: in keys and strings as they stand, from character references
// and from a Latin-1 file alike; next to a number they make it no number, and a geometry
// string reads its numbers across them.
TEST(PlistTest, BytesAbove127AreText)
{
    PlistValue root;
    // The literal is split before the 4 because a hex escape takes every hex digit that follows
    // it; joined, \xA04 would be read as one escape. The lone \xFF is not valid UTF-8 and is still
    // kept.
    ASSERT_TRUE(parsePlist("<plist><dict><key>caf\xC3\xA9</key><string>\xE2\x82\xAC\xFF</string>"
                           "<key>ref</key><string>&#233;&#x20AC;</string>"
                           "<key>real</key><real>1.5\xC2\xA0</real><key>int</key><integer>\xEF\xBC\x91</integer>"
                           "<key>size</key><string>{3\xE2\x80\x89,\xC2\xA0" "4}</string></dict></plist>",
                           root));
    EXPECT_EQ(root["caf\xC3\xA9"].asString(), "\xE2\x82\xAC\xFF");
    // Keys are compared byte by byte, so the Latin-1 spelling of the same word finds nothing.
    EXPECT_TRUE(root["caf\xE9"].isNone());
    // Character references come out as UTF-8: 233 becomes C3 A9 and 20AC becomes E2 82 AC.
    EXPECT_EQ(root["ref"].asString(), "\xC3\xA9\xE2\x82\xAC");
    // The no-break space after 1.5 spoils the whole value; the leading digits are not used on
    // their own.
    EXPECT_EQ(root["real"].asNumber(-1.0), -1.0);
    EXPECT_EQ(root["int"].asNumber(-1.0), -1.0); // a full-width digit is no digit
    float size[2];
    ASSERT_TRUE(parseNumberList(root["size"].asString(), size, 2));
    EXPECT_EQ(size[0], 3.f);
    EXPECT_EQ(size[1], 4.f);

    PlistValue latin1;
    // The declared encoding makes the parser convert to UTF-8, E9 to C3 A9 and FF to C3 BF, so
    // keys have to be looked up in their UTF-8 form.
    ASSERT_TRUE(parsePlist("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                           "<plist><dict><key>\xE9t\xE9</key><string>\xFF</string></dict></plist>",
                           latin1));
    EXPECT_EQ(latin1["\xC3\xA9t\xC3\xA9"].asString(), "\xC3\xBF");
}

TEST(PlistTest, SpriteSheetDropsFramesOutsideTheSheet)
{
    PlistValue root;
    // Two frames fit the 100 × 20 sheet, one under each of the two key styles. "far" ends at 95 +
    // 10 = 105, "broken" has two numbers instead of four, and "negative" starts left of the sheet.
    ASSERT_TRUE(parsePlist(R"(<plist><dict><key>frames</key><dict>
        <key>ok</key><dict><key>frame</key><string>{{0,0},{10,10}}</string></dict>
        <key>old</key><dict><key>textureRect</key><string>{{10,0},{10,10}}</string>
            <key>textureRotated</key><true/></dict>
        <key>far</key><dict><key>frame</key><string>{{95,0},{10,10}}</string></dict>
        <key>broken</key><dict><key>frame</key><string>{{0,0}}</string></dict>
        <key>negative</key><dict><key>frame</key><string>{{-5,0},{10,10}}</string></dict>
      </dict><key>metadata</key><dict><key>size</key><string>{100,20}</string>
        <key>textureFileName</key><string>s.png</string></dict></dict></plist>)", root));
    SpriteSheet sheet;
    ASSERT_TRUE(readSpriteSheet(root, sheet));
    ASSERT_EQ(sheet.frames.size(), 2u);
    EXPECT_EQ(sheet.frames[0].name, "ok");
    // The file gives no source size for this frame, so the size of its rectangle stands in.
    EXPECT_EQ(sheet.frames[0].sourceSize, Size(10.f, 10.f));
    EXPECT_TRUE(sheet.frames[1].rotated);
    // Bad frames are counted and skipped; they do not make the whole sheet fail.
    EXPECT_EQ(sheet.rejectedFrames, 3);
    EXPECT_EQ(sheet.textureFileName, "s.png");
    EXPECT_FALSE(readSpriteSheet(PlistValue(), sheet));
}

TEST(PlistTest, ParticleConfigClampsWhatItReads)
{
    PlistValue root;
    ASSERT_TRUE(parsePlist(R"(<plist><dict>
        <key>maxParticles</key><real>1e9</real><key>particleLifespan</key><integer>2</integer>
        <key>speed</key><string>nan</string><key>startColorRed</key><real>4</real>
        <key>blendFuncDestination</key><integer>1</integer>
        <key>textureFileName</key><string>fire.png</string></dict></plist>)", root));
    ParticleConfig config;
    ASSERT_TRUE(readParticleConfig(root, config));
    // 1e9 is cut to the upper limit of 5000.
    EXPECT_EQ(config.maxParticles, 5000);
    EXPECT_EQ(config.lifespan, 2.f);
    // "nan" is not accepted as a speed, so the default of a fresh config stays.
    EXPECT_EQ(config.speed, ParticleConfig().speed);
    // Colour channels end at 1, so 4 becomes 1.
    EXPECT_EQ(config.startColor.r, 1.f);
    EXPECT_TRUE(config.additive);
    EXPECT_EQ(config.textureFileName, "fire.png");
    // 5000 particles / 2 seconds = 2500 a second, worked out from the clamped count.
    EXPECT_FLOAT_EQ(config.emissionRate(), 2500.f);
}

TEST(FntTest, ReadsGlyphsPagesAndKerning)
{
    FntFile font;
    // The lines end in CRLF, and the quoted names contain spaces that must not split them into
    // separate fields.
    ASSERT_TRUE(parseFnt("info face=\"Big Font\" size=64 padding=0,0,0,0\r\n"
                         "common lineHeight=80 base=62 scaleW=256 scaleH=128 pages=1\r\n"
                         "page id=0 file=\"big font.png\"\r\n"
                         "char id=65 x=10 y=0 width=48 height=60 xoffset=-1 yoffset=4 xadvance=44 page=0\r\n"
                         "kerning first=65 second=66 amount=-3\r\n",
                         font));
    EXPECT_EQ(font.lineHeight, 80);
    EXPECT_EQ(font.base, 62);
    ASSERT_EQ(font.pages.size(), 1u);
    EXPECT_EQ(font.pages[0], "big font.png");
    const FntGlyph* a = font.glyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->xOffset, -1);
    EXPECT_EQ(a->xAdvance, 44);
    EXPECT_EQ(font.kerning('A', 'B'), -3);
    // Kerning depends on the order of the pair; a pair that is not listed adds 0.
    EXPECT_EQ(font.kerning('B', 'A'), 0);
    // A code without a glyph gives null, so callers have to check before they use it.
    EXPECT_EQ(font.glyph('Z'), nullptr);
}

// Glyph codes are the byte values 0 to 255 and beyond (never a sign-extended byte); text
// above 127 in names and files is kept as it stands; a tag glued to a no-break space is no tag.
TEST(FntTest, CodesAndTextAbove127)
{
    FntFile font;
    // The sheet size and the glyph offsets are left out here, and the description is still
    // accepted.
    ASSERT_TRUE(parseFnt("info face=\"Caf\xC3\xA9\" size=12\n"
                         "common lineHeight=10 base=8\n"
                         "page id=0 file=\"\xC3\xA9t\xC3\xA9.png\"\n"
                         "char id=233 x=1 y=0 width=4 height=5 xadvance=6 page=0\n"
                         "char id=255 x=5 y=0 width=4 height=5 xadvance=7 page=0\n"
                         "char id=8364 x=9 y=0 width=4 height=5 xadvance=8 page=0\n"
                         "char\xC2\xA0id=66 x=0 y=0 width=1 height=1 xadvance=1 page=0\n"
                         "kerning first=233 second=255 amount=-2\n",
                         font));
    EXPECT_EQ(font.pages[0], "\xC3\xA9t\xC3\xA9.png");
    // The line with the glued tag is skipped and does not fail the file, so three of the four
    // glyph lines count.
    ASSERT_EQ(font.glyphs.size(), 3u);
    ASSERT_NE(font.glyph(233), nullptr);
    EXPECT_EQ(font.glyph(233)->xAdvance, 6);
    ASSERT_NE(font.glyph(255), nullptr);
    EXPECT_EQ(font.glyph(255)->xAdvance, 7);
    EXPECT_EQ(font.glyph(8364)->xAdvance, 8);
    EXPECT_EQ(font.glyph(0xFFFFFFE9u), nullptr); // 233 read through a signed char
    EXPECT_EQ(font.kerning(233, 255), -2);
    EXPECT_EQ(font.kerning(255, 233), 0);
}

TEST(FntTest, RefusesBrokenDescriptions)
{
    // A valid start for the glyph cases, so that the glyph line added to it is what gets the text
    // refused.
    const char* common = "common lineHeight=10 base=8\npage id=0 file=\"p.png\"\n";
    const std::string bad[] = {
        "page id=0 file=\"p.png\"\nchar id=65 x=0 y=0 width=1 height=1\n",   // no common line
        std::string(common) + "char id=65 x=0 y=0 width=1 height=1 page=1\n", // page 1 not listed
        std::string(common) + "char id=65 x=zero\n",                          // not a number
        std::string(common) + "char id=65 width=-4\n",                        // negative size
        std::string(common) + "char id=65 x=99999999999\n",                   // out of bounds
        std::string(common) + "char id=65 x=1\xC2\xB2\n",                    // a superscript after the digit
        "common lineHeight=0\npage id=0 file=\"p.png\"\n",                    // no line height
        "common lineHeight=10\npage id=0\n",                                  // page without file
        "common lineHeight=10\n",                                             // no page at all
    };
    for (const std::string& text : bad) {
        FntFile font;
        EXPECT_FALSE(parseFnt(text, font)) << text;
        // The same rule as for property lists: a failed parse leaves no glyphs behind.
        EXPECT_TRUE(font.glyphs.empty());
    }
}
