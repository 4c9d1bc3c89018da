// The number labels' texts: every formatter over one table (grouping boundaries, money,
// clock, truncation, negatives and out-of-range values), and the path from setValue to
// the shown text for both label families.
#include "WidgetFixture.h"

#include "widgets/ZKAtlasNumber.h"
#include "widgets/ZKLabelNumber.h"

#include <climits>
#include <cmath>
#include <limits>

using namespace widgettest;

namespace {

// Runs the number formatters over tables, one value per row with the text expected from each
// formatter, and then follows values from createView and setValue to the string a label shows.
// This helper calls formatValue directly on a zeroed buffer of kNumberTextSize characters, so the
// labels in the tables need neither a view nor a scene. Atlas labels take doubles and font labels
// take floats, which is why each family has a table of its own.
template <class Label, class Value>
std::string formatted(Label* label, Value v)
{
    char text[kNumberTextSize] = {};
    label->formatValue(text, v);
    return text;
}

} // namespace

TEST_F(WidgetTest, AtlasFormattersTable)
{
    struct Case {
        double value;
        const char* plain;
        const char* comma;
        const char* time;
    };
    // Values are cut toward zero, so -999.5 reads -999. 3725 is 1 h, 2 min and 5 s. In a negative
    // time each nonzero part carries its own sign: -1234 is -20 min and -34 s. Too large a value
    // stops at the 64-bit limit as a number but at the 32-bit limit as a time: 596523 h, 14 min
    // and 7 s make 2147483647 s. NaN reads as 0. Groups are split by ':', the character right
    // after '9' in ASCII and so next to the digits in an atlas that starts at '0'.
    const Case cases[] = {
        {0, "0", "0", "00:00:00"},
        {0.9, "0", "0", "00:00:00"},
        {999, "999", "999", "00:16:39"},
        {1000, "1000", "1:000", "00:16:40"},
        {1000.99, "1000", "1:000", "00:16:40"},
        {3725, "3725", "3:725", "01:02:05"},
        {1001001, "1001001", "1:001:001", "278:03:21"},
        {1234567, "1234567", "1:234:567", "342:56:07"},
        {360000, "360000", "360:000", "100:00:00"},
        {-1234, "-1234", "-1:234", "00:-20:-34"},
        {-999.5, "-999", "-999", "00:-16:-39"},
        {9.2233720368547758e18 * 4, "9223372036854775807", "9:223:372:036:854:775:807", "596523:14:07"},
        {-9.2233720368547758e18 * 4, "-9223372036854775808", "-9:223:372:036:854:775:808", "-596523:-14:-8"},
        {std::nan(""), "0", "0", "00:00:00"},
    };
    auto* plain = bare<ZKAtlasNumber>();
    auto* comma = bare<CommaAtlasNumber>();
    auto* time = bare<TimeLabelAtlas>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(formatted(plain, c.value), c.plain);
        EXPECT_EQ(formatted(comma, c.value), c.comma);
        EXPECT_EQ(formatted(time, c.value), c.time);
        // The free function must give the same text as the time label for the whole table.
        EXPECT_EQ(valueToTimeString1(c.value), c.time);
    }
}

TEST_F(WidgetTest, LabelFormattersTable)
{
    struct Case {
        float value;
        const char* plain;
        const char* coins;
        const char* comma;
    };
    const Case cases[] = {
        {0.f, "0", "0 coins", "0"},
        {0.7f, "0", "0 coins", "0"},
        {1.f, "1", "1 coin", "1"},
        {5.f, "5", "5 coins", "5"},
        {2.5f, "2", "2 coins", "2"},
        {999.f, "999", "999 coins", "999"},
        {1000.f, "1000", "1,000 coins", "1,000"},
        {1234567.f, "1234567", "1,234,567 coins", "1,234,567"},
        {-1500.f, "-1500", "-1,500 coins", "-1,500"},
        {3e9f, "2147483647", "3,000,000,000 coins", "2,147,483,647"},
        {-3e9f, "-2147483648", "-3,000,000,000 coins", "-2,147,483,648"},
    };
    auto* plain = bare<ZKLabelNumber>();
    auto* coins = bare<MoneyLabel>();
    auto* comma = bare<MoneyLabelComma>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(formatted(plain, c.value), c.plain);
        EXPECT_EQ(formatted(coins, c.value), c.coins);
        EXPECT_EQ(coinText(c.value), c.coins);
        EXPECT_EQ(formatted(comma, c.value), c.comma);
    }
    // The widest float still fits the text buffer.
    EXPECT_EQ(formatted(coins, std::numeric_limits<float>::max()), "9,223,372,036,854,775,807 coins");
}

// Coins are never money: no coin text carries a dollar sign, and every amount of four
// digits or more is grouped by thousands.
TEST_F(WidgetTest, CoinTextsUseNoDollarSignAndGroupThousands)
{
    auto* coins = bare<MoneyLabel>();
    auto* comma = bare<MoneyLabelComma>();
    for (float amount : {0.f, 50.f, 1000.f, 4352.f, 15733.f, 30400.f, 1234567.f}) {
        SCOPED_TRACE(amount);
        for (const std::string& text : {formatted(coins, amount), formatted(comma, amount), coinText(amount)}) {
            EXPECT_EQ(text.find('$'), std::string::npos) << text;
            EXPECT_EQ(text.find(',') != std::string::npos, amount >= 1000.f) << text;
        }
    }
}

// A number given a width to fit (the player level in its star) shrinks to it as its digits
// grow, and is back at full size when they fit again; a font label does the same.
TEST_F(WidgetTest, ANumberWithAFitWidthShrinksToItAndNeverGrows)
{
    auto* level = new ZKAtlasNumber();
    level->createView("main/number.png", 20.f, 25.f, '0', 5.0);
    scene_->addChild(level);
    level->setFitWidth(30.f);
    EXPECT_FLOAT_EQ(level->getScale(), 1.f) << "one 20-point digit fits";
    for (double value : {45.0, 123.0}) {
        level->setValue(value);
        EXPECT_FLOAT_EQ(level->getContentSize().width * level->getScale(), 30.f) << value;
    }
    level->setValue(7.0);
    EXPECT_FLOAT_EQ(level->getScale(), 1.f);

    auto* prize = new MoneyLabel();
    prize->createView(0.f, "main/hot_font.fnt", 40);
    scene_->addChild(prize);
    prize->setFitWidth(100.f);
    prize->setValue(1234567.f);
    EXPECT_LE(prize->getContentSize().width * prize->getScale(), 100.f + 1e-3f);
}

TEST_F(WidgetTest, SetValueShowsTheFormattedTextOfBothFamilies)
{
    auto* comma = new CommaAtlasNumber();
    comma->createView("main/number.png", 20.9f, 25.f, '0', 1234567.8);
    scene_->addChild(comma);
    EXPECT_EQ(comma->getString(), "1:234:567");
    EXPECT_DOUBLE_EQ(comma->getValue(), 1234567.8);
    // Cell sizes are truncated: nine 20-point cells.
    EXPECT_EQ(comma->getContentSize(), eng::Size(180.f, 25.f));

    auto* money = new MoneyLabelComma();
    money->createView(1000.f, "main/hot_font.fnt", 40);
    scene_->addChild(money);
    EXPECT_EQ(money->getString(), "1,000");
    money->setValue(0.7f);
    EXPECT_EQ(money->getString(), "0");
    EXPECT_FLOAT_EQ(money->getValue(), 0.7f);
}

// The one conversion of an amount into the whole number every label and the ledger show:
// toward zero, but a sum of payouts a hair short of a whole number (60 × 500 / 30 in
// floats was 999.99994) shows that number.
TEST(WholeCoinsTest, AmountsShowTheirWholeCoins)
{
    struct Case {
        double value;
        long long whole;
        int whole32;
    };
    const Case cases[] = {
        {1000.0, 1000, 1000},
        {1000.0 - 1e-9, 1000, 1000},
        {266.0 + 2.0 / 3.0, 266, 266},
        {0.9999, 0, 0},
        {-0.4, 0, 0},
        {-1000.0 + 1e-9, -1000, -1000},
        {2e9, 2000000000, 2000000000},
        {3e9, 3000000000LL, INT_MAX},
        {1e300, LLONG_MAX, INT_MAX},
        {-1e300, LLONG_MIN, INT_MIN},
        {std::nan(""), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(wholeCoins(c.value), c.whole);
        EXPECT_EQ(wholeCoins32(c.value), c.whole32);
    }
}
