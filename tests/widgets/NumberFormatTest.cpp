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
        EXPECT_EQ(valueToTimeString1(c.value), c.time);
    }
}

TEST_F(WidgetTest, LabelFormattersTable)
{
    struct Case {
        float value;
        const char* plain;
        const char* money;
        const char* money1f;
        const char* comma;
    };
    const Case cases[] = {
        {0.f, "0", "$ 0", "$0.0", "$0"},
        {0.7f, "0", "$ 0", "$0.7", "$0"},
        {5.f, "5", "$ 5", "$5.0", "$5"},
        {2.5f, "2", "$ 2", "$2.5", "$2"},
        {999.f, "999", "$ 999", "$999.0", "$999"},
        {1000.f, "1000", "$ 1000", "$1000.0", "$1,000"},
        {1234567.f, "1234567", "$ 1234567", "$1234567.0", "$1,234,567"},
        {-1500.f, "-1500", "$ -1500", "$-1500.0", "-$1,500"},
        {3e9f, "2147483647", "$ 2147483647", "$3000000000.0", "$2,147,483,647"},
        {-3e9f, "-2147483648", "$ -2147483648", "$-3000000000.0", "-$2,147,483,648"},
    };
    auto* plain = bare<ZKLabelNumber>();
    auto* money = bare<MoneyLabel>();
    auto* money1f = bare<MoneyLabel1f>();
    auto* comma = bare<MoneyLabelComma>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(formatted(plain, c.value), c.plain);
        EXPECT_EQ(formatted(money, c.value), c.money);
        EXPECT_EQ(formatted(money1f, c.value), c.money1f);
        EXPECT_EQ(formatted(comma, c.value), c.comma);
    }
    // The widest float still fits the text buffer.
    EXPECT_EQ(formatted(money1f, std::numeric_limits<float>::max()).size(), 42u);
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
    EXPECT_EQ(money->getString(), "$1,000");
    money->setValue(0.7f);
    EXPECT_EQ(money->getString(), "$0");
    EXPECT_FLOAT_EQ(money->getValue(), 0.7f);
}
