// Rolls of both number-label families, driven by real frames: a second roll landing the
// first on its finish, a change-to taking over mid-roll, a direct setValue carried along,
// immediatelySetValue, and the copy and reverse of both roll kinds.
#include "WidgetFixture.h"

#include "widgets/ZKAtlasNumber.h"
#include "widgets/ZKLabelNumber.h"

using namespace widgettest;

namespace {

// One family as the typed tests see it: how to build a label, its value type and rolls.
struct AtlasFamily {
    using Label = ZKAtlasNumber;
    using Value = double;
    using RollBy = ZKAtlasNumberChangeBy;
    using RollTo = ZKAtlasNumberChangeTo;
    // The families need their own make because createView takes the start value last here and
    // first in the font family.
    static Label* make(Value v)
    {
        auto* label = new ZKAtlasNumber();
        label->createView("main/number.png", 20.f, 25.f, '0', v);
        return label;
    }
};

struct FontFamily {
    using Label = ZKLabelNumber;
    using Value = float;
    using RollBy = ZKNumberChangeBy;
    using RollTo = ZKNumberChangeTo;
    static Label* make(Value v)
    {
        auto* label = new ZKLabelNumber();
        label->createView(v, "main/hot_font.fnt", 40);
        return label;
    }
};

} // namespace

// The base class depends on the type parameter, so the typed tests must reach its members through
// this->.
template <class Family>
class NumberRollTest : public WidgetTest {
protected:
    using Label = typename Family::Label;
    using Value = typename Family::Value;

    Label* label(Value start)
    {
        Label* made = Family::make(start);
        scene_->addChild(made);
        return made;
    }
    /// Frames of a 1 s roll: 60 of 1/60 s.
    static constexpr int kSecond = 60;
    // Values in mid-roll come from fractional frame steps and are compared within this margin.
    // Where a single roll lands on its own end, the tests ask for the exact value.
    static constexpr double kTolerance = 1e-3;
};

using Families = ::testing::Types<AtlasFamily, FontFamily>;
// Each test runs once per listed family. A new one must offer the same names: Label, Value,
// RollBy, RollTo and make.
TYPED_TEST_SUITE(NumberRollTest, Families);

TYPED_TEST(NumberRollTest, SecondAddLandsTheFirstOnItsFinishThenRollsFromThere)
{
    auto* number = this->label(0);
    number->addValueEffect(100, 1.f);
    this->frames(6);
    // After 6 of 60 frames the label is near 10. Jumping to 100 first keeps the rest of the first
    // amount, so the two additions still sum to 150.
    number->addValueEffect(50, 1.f);
    EXPECT_EQ(number->getValue(), 100) << "the cut-off roll jumps to its own end";
    EXPECT_EQ(number->getString(), "100");
    this->frames(this->kSecond / 2);
    // Half of the second roll: 100 + 50 / 2.
    EXPECT_NEAR(number->getValue(), 125, this->kTolerance);
    this->frames(this->kSecond / 2);
    EXPECT_EQ(number->getValue(), 150);
    EXPECT_EQ(number->getString(), "150");
    EXPECT_EQ(number->getNumberOfRunningActions(), 0u);
}

TYPED_TEST(NumberRollTest, ChangeToMidRollStartsWhereTheLabelIs)
{
    auto* number = this->label(0);
    number->setValueEffect(100, 1.f);
    this->frames(this->kSecond / 2);
    const auto halfway = number->getValue();
    EXPECT_NEAR(halfway, 50, this->kTolerance);
    // A change-to has an absolute goal, so nothing is lost by dropping the old roll where it
    // stands, unlike with addValueEffect.
    number->setValueEffect(500, 1.f);
    EXPECT_EQ(number->getValue(), halfway) << "no jump to the old roll's end";
    this->frames(this->kSecond / 2);
    // The new roll covers the 450 from 50 to 500, so half of it gives 50 + 225.
    EXPECT_NEAR(number->getValue(), 275, this->kTolerance);
    this->frames(this->kSecond / 2);
    EXPECT_EQ(number->getValue(), 500);
    EXPECT_EQ(number->getNumberOfRunningActions(), 0u);
}

TYPED_TEST(NumberRollTest, DirectSetValueDuringARollIsCarriedAlong)
{
    auto* number = this->label(0);
    number->addValueEffect(100, 1.f);
    this->frames(30);
    EXPECT_NEAR(number->getValue(), 50, this->kTolerance);
    // A roll adds its step to whatever the label holds instead of writing an absolute value. From
    // 1000, 6 frames add 10 and the remaining 24 add 40, ending at 1050 and not at the first goal
    // of 100.
    number->setValue(1000);
    EXPECT_NE(number->getActionByTag(kNumberRollTag), nullptr) << "setValue leaves the roll running";
    this->frames(6);
    EXPECT_NEAR(number->getValue(), 1010, this->kTolerance);
    this->frames(24);
    EXPECT_NEAR(number->getValue(), 1050, this->kTolerance);
    EXPECT_EQ(number->getString(), "1050");
    EXPECT_EQ(number->getNumberOfRunningActions(), 0u);
}

TYPED_TEST(NumberRollTest, ImmediatelySetValueStopsTheRollAndKeepsTheValue)
{
    auto* number = this->label(0);
    number->addValueEffect(100, 1.f);
    this->frames(10);
    number->immediatelySetValue(7);
    EXPECT_EQ(number->getActionByTag(kNumberRollTag), nullptr);
    // The roll had 50 frames left, so 60 more would show any step that still reached the label.
    this->frames(this->kSecond);
    EXPECT_EQ(number->getValue(), 7);
    EXPECT_EQ(number->getString(), "7");
}

TYPED_TEST(NumberRollTest, ChangeToTheCurrentValueKeepsTheTextThroughout)
{
    auto* number = this->label(42);
    number->setValueEffect(42, 0.5f);
    // The amount to roll is zero, yet the text is checked after each frame: a value slipping far
    // enough below 42 would briefly show "41", which a check at the end would miss.
    for (int i = 0; i < this->kSecond / 2; ++i) {
        this->frames(1);
        ASSERT_EQ(number->getString(), "42") << "frame " << i;
    }
    EXPECT_EQ(number->getNumberOfRunningActions(), 0u);
}

TYPED_TEST(NumberRollTest, CopyAndReverseKeepDurationAndAmount)
{
    using RollBy = typename TypeParam::RollBy;
    using RollTo = typename TypeParam::RollTo;
    auto* number = this->label(100);

    // A change-to computes its amount on start (+200 here); its reverse undoes exactly that.
    RollTo* to = RollTo::create(0.5f, 300);
    // This roll bypasses setValueEffect, so the test itself sets the tag by which a label's roll
    // is looked up.
    to->setTag(kNumberRollTag);
    number->runAction(to);
    EXPECT_EQ(to->getTarget(), number);
    EXPECT_EQ(to->getFinishValue(), 300);
    // Kept past the frames below, which drain the autorelease pool.
    auto* back = to->reverse();
    // The copy takes the goal of 300, not the amount of 200, and so can start from any value.
    auto* again = to->clone();
    back->retain();
    again->retain();
    EXPECT_EQ(back->getDuration(), 0.5f);
    EXPECT_EQ(dynamic_cast<RollTo*>(back), nullptr) << "a reverse is a change-by";
    ASSERT_NE(dynamic_cast<RollTo*>(again), nullptr);
    this->frames(this->kSecond);
    EXPECT_EQ(number->getValue(), 300);

    number->runAction(back);
    // The retain is given back only after runAction has received the action, so it cannot be freed
    // before it starts.
    back->release();
    this->frames(this->kSecond);
    // The reverse takes off the 200 that the first roll added: 300 - 200.
    EXPECT_EQ(number->getValue(), 100);

    number->runAction(again);
    again->release();
    this->frames(this->kSecond);
    EXPECT_EQ(number->getValue(), 300) << "the copy heads for the same end value";

    RollBy* by = RollBy::create(0.25f, 40);
    EXPECT_EQ(by->getTarget(), nullptr);
    by->update(0.5f); // no target: nothing happens
    // Both run for 15 frames on the same label. If either wrote absolute values, the number would
    // end at 340 or 260 instead of 300. The reverse needs no earlier start here, because a
    // change-by is given its amount on creation.
    number->runAction(by->clone());
    number->runAction(by->reverse());
    this->frames(this->kSecond);
    EXPECT_NEAR(number->getValue(), 300, this->kTolerance) << "+40 and -40 together, each carrying the other";
}
