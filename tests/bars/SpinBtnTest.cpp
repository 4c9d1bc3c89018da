// The spin button on its own: a tap calls its target once; a 1.5 s hold switches to
// auto-spin with its sound and picture, the release still taps, and the next touch on the
// button switches back; disabling drops a hold; touches off the button are not taken.
#include "BarsFixture.h"

#include "screen/SpinBtn.h"

#include "engine/render/TextureCache.h"

#include <vector>

using namespace barstest;

namespace {

// Receives the button's taps.
class TapTarget : public eng::Ref {
public:
    void onTap(eng::Ref* sender) { taps.push_back(sender); }
    std::vector<eng::Ref*> taps;
};

constexpr int kHoldFrames = 90; // 1.5 s
const eng::Vec2 kOnButton(1077.f, 62.f);
const eng::Vec2 kOffButton(700.f, 62.f);
const eng::Color3B kGrey{127, 127, 127};
const eng::Color3B kWhite{255, 255, 255};

class SpinBtnTest : public BarsTest {
protected:
    void SetUp() override
    {
        BarsTest::SetUp();
        button_ = new SpinBtn();
        button_->createView();
        button_->setPosition(kOnButton);
        button_->setTarget(&target_, ENG_MENU_HANDLER(TapTarget::onTap));
        scene_->addChild(button_);
    }

    bool showsPicture(const char* file) const
    {
        return button_->getTexture() == eng::TextureCache::instance().addImage(file);
    }

    SpinBtn* button_ = nullptr; // child of the scene
    TapTarget target_;
};

TEST_F(SpinBtnTest, ShortTapCallsTargetOnceAndNeverStartsAutoSpin)
{
    press(kOnButton);
    EXPECT_TRUE(button_->isPressed());
    EXPECT_EQ(button_->getColor(), kGrey);
    frames(10);
    lift(kOnButton);
    EXPECT_EQ(target_.taps, std::vector<eng::Ref*>{button_});
    EXPECT_EQ(button_->getColor(), kWhite);
    frames(2 * kHoldFrames);
    EXPECT_EQ(button_->getState(), SpinBtn::kStateNormal);
    EXPECT_EQ(effectCount("audio/freespin_mode.mp3"), 0);
    EXPECT_TRUE(noAssetMissing());
}

TEST_F(SpinBtnTest, HoldSwitchesToAutoSpinAndTheNextTouchSwitchesBack)
{
    press(kOnButton);
    frames(kHoldFrames - 1);
    EXPECT_EQ(button_->getState(), SpinBtn::kStateNormal);
    frames(2);
    EXPECT_EQ(button_->getState(), SpinBtn::kStateAutoSpin);
    EXPECT_TRUE(showsPicture("common/autospin.png"));
    frames(1);
    EXPECT_EQ(effectCount("audio/freespin_mode.mp3"), 1);
    EXPECT_TRUE(target_.taps.empty());

    lift(kOnButton); // the release after a hold taps as well
    EXPECT_EQ(target_.taps.size(), 1u);
    EXPECT_EQ(button_->getState(), SpinBtn::kStateAutoSpin);

    button_->setDefaultStyle(); // the flow restores the picture, auto-spin goes on
    EXPECT_TRUE(showsPicture("common/spin.png"));
    EXPECT_EQ(button_->getState(), SpinBtn::kStateAutoSpin);

    press(kOnButton); // the next touch ends auto-spin at once, without a new hold
    EXPECT_EQ(button_->getState(), SpinBtn::kStateNormal);
    EXPECT_TRUE(showsPicture("common/spin.png"));
    frames(2 * kHoldFrames);
    EXPECT_EQ(button_->getState(), SpinBtn::kStateNormal);
    lift(kOnButton);
    EXPECT_EQ(target_.taps.size(), 2u);
    EXPECT_EQ(effectCount("audio/freespin_mode.mp3"), 1);
}

TEST_F(SpinBtnTest, DisablingDropsTheHoldAndTheTap)
{
    press(kOnButton);
    frames(kHoldFrames / 2);
    button_->setEnable(false);
    frames(2 * kHoldFrames);
    EXPECT_EQ(button_->getState(), SpinBtn::kStateNormal);
    lift(kOnButton);
    EXPECT_TRUE(target_.taps.empty());
    EXPECT_FALSE(button_->isPressed());
    EXPECT_EQ(button_->getColor(), kWhite); // not left grey for the next time it is enabled

    press(kOnButton); // a disabled button takes no touch
    EXPECT_FALSE(button_->isPressed());
    lift(kOnButton);

    button_->setEnable(true);
    tap(kOnButton);
    EXPECT_EQ(target_.taps.size(), 1u);
}

TEST_F(SpinBtnTest, TouchesOffTheButtonAreNotTapsNorHolds)
{
    press(kOffButton);
    EXPECT_FALSE(button_->isPressed());
    frames(2 * kHoldFrames);
    lift(kOffButton);
    EXPECT_TRUE(target_.taps.empty());

    // Sliding off before lifting: released, no tap, and the hold ends with the finger.
    press(kOnButton);
    frames(10);
    lift(kOffButton);
    EXPECT_TRUE(target_.taps.empty());
    EXPECT_EQ(button_->getColor(), kWhite);
    frames(2 * kHoldFrames);
    EXPECT_EQ(button_->getState(), SpinBtn::kStateNormal);

    // A touch the system takes away ends the same way.
    press(kOnButton);
    eng::TouchDispatcher::instance().touchCancelled(0, kOnButton);
    frames(2 * kHoldFrames);
    EXPECT_TRUE(target_.taps.empty());
    EXPECT_EQ(button_->getState(), SpinBtn::kStateNormal);
}

TEST_F(SpinBtnTest, TakesTouchesOnlyWhileInTheScene)
{
    EXPECT_TRUE(eng::TouchDispatcher::instance().hasHandler(button_));
    button_->retain();
    button_->removeFromParent();
    EXPECT_FALSE(eng::TouchDispatcher::instance().hasHandler(button_));
    button_->release();
}

} // namespace
