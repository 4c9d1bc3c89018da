// Pop-ups on real touches (the shield of a modal one swallows, a non-modal one lets touches
// through, the pop-up's own buttons come first either way), the dimming veil, and the
// pop-in entrance: its scale over time, a centre that stays put, and the final placement.
#include "ViewsFixture.h"

#include "widgets/ZKSimpleButton.h"

#include "engine/scene/ColorLayer.h"

using namespace viewstest;

namespace {

struct ShieldCase {
    bool modal;
    int reachesBeneath;  // touches outside the pop-up's buttons that reach the screen
};

class PopUpShield : public ViewsTest, public ::testing::WithParamInterface<ShieldCase> {};

TEST_P(PopUpShield, TouchesOutsideTheButtonsFollowTheModalFlag)
{
    TestScreen* screen = startScreen();
    TestPopView* pop = openPopUp(screen, GetParam().modal);
    pop->retain();  // watched after it closes
    frames(30);     // entrance over

    tap(eng::Vec2(20.f, 20.f));   // far from the pop-up
    tap(centreOf(pop));     // on its background, between its buttons
    EXPECT_EQ(screen->touchesBeneath, GetParam().reachesBeneath);

    // The close button is served before the shield and before the screen.
    tapOn(pop->getCloseButton());
    EXPECT_EQ(pop->getParent(), nullptr);
    EXPECT_EQ(screen->touchesBeneath, GetParam().reachesBeneath);

    // Without the pop-up, nothing stands in the way any more.
    tap(eng::Vec2(20.f, 20.f));
    EXPECT_EQ(screen->touchesBeneath, GetParam().reachesBeneath + 1);
    pop->release();
}

INSTANTIATE_TEST_SUITE_P(ModalAndNot, PopUpShield,
                         ::testing::Values(ShieldCase{true, 0}, ShieldCase{false, 2}),
                         [](const auto& info) { return info.param.modal ? "Modal" : "NonModal"; });

TEST_F(ViewsTest, ModalShieldCoversTheScreenEvenForAPopUpPlacedOffCentre)
{
    TestScreen* screen = startScreen();
    TestPopView* pop = openPopUp(screen, true, EPopEffect::None);
    pop->setPosition(900.f, 500.f);  // mostly off the screen's top-right
    for (eng::Vec2 p : {eng::Vec2(1.f, 1.f), eng::Vec2(1135.f, 1.f), eng::Vec2(1.f, 639.f), eng::Vec2(1135.f, 639.f)}) tap(p);
    EXPECT_EQ(screen->touchesBeneath, 0);
}

TEST_F(ViewsTest, NonModalPopUpDoesNotSwallowATouchOnItsOwnCorner)
{
    TestScreen* screen = startScreen();
    TestPopView* pop = openPopUp(screen, false, EPopEffect::None);
    tap(pop->getPosition());  // the zero-size shield sits exactly there
    EXPECT_EQ(screen->touchesBeneath, 1);
}

struct VeilCase {
    bool modal;
    uint8_t cornerShade;  // grey level of a white screen's corner with the pop-up open
};

class PopUpVeil : public ViewsTest, public ::testing::WithParamInterface<VeilCase> {};

TEST_P(PopUpVeil, ModalPopUpDimsTheScreenAndANonModalOneDoesNot)
{
    attachRenderer();
    TestScreen* screen = startScreen();
    screen->addChild(eng::ColorLayer::create(eng::Color4B{255, 255, 255, 255}), -1);
    openPopUp(screen, GetParam().modal, EPopEffect::None);
    frames(1);
    const eng::Color4B corner = renderer_->pixelAtDesign(eng::Vec2(10.f, 10.f));
    // 200 of 255 black over white leaves 55.
    EXPECT_NEAR(corner.r, GetParam().cornerShade, 2);
    EXPECT_NEAR(corner.g, GetParam().cornerShade, 2);
    EXPECT_NEAR(corner.b, GetParam().cornerShade, 2);
}

INSTANTIATE_TEST_SUITE_P(ModalAndNot, PopUpVeil, ::testing::Values(VeilCase{true, 55}, VeilCase{false, 255}),
                         [](const auto& info) { return info.param.modal ? "Modal" : "NonModal"; });

// The pop-in: 0.5 at once, 1.1 after 0.2 s, 0.9 after 0.3 s, 1.0 after 0.35 s.
TEST_F(ViewsTest, PopInScalesThroughItsStepsAboutTheCentre)
{
    TestScreen* screen = startScreen();
    TestPopView* pop = openPopUp(screen, true);
    EXPECT_FLOAT_EQ(pop->getScale(), 0.5f);

    const std::vector<std::pair<int, float>> expected = {{6, 0.8f}, {12, 1.1f}, {15, 1.0f}, {18, 0.9f}, {21, 1.0f}, {40, 1.0f}};
    int frame = 0;
    for (const auto& [at, scale] : expected) {
        while (frame < at) {
            frames(1);
            ++frame;
            // Placed after it was added, the pop-up still grows about the screen centre.
            const eng::Vec2 centre = centreOf(pop);
            ASSERT_NEAR(centre.x, kScreenCentre.x, 1e-3) << "frame " << frame;
            ASSERT_NEAR(centre.y, kScreenCentre.y, 1e-3) << "frame " << frame;
        }
        EXPECT_NEAR(pop->getScale(), scale, 1e-4) << "after " << at << " frames";
    }
    EXPECT_EQ(pop->getNumberOfRunningActions(), 0u);
    // At rest the position is the bottom-left corner again, exactly where the caller put it.
    EXPECT_EQ(pop->getPosition(), ZKSceneTools::getMidPos(pop));
    EXPECT_EQ(pop->getAnchorPoint(), eng::Vec2(0.f, 0.f));
}

TEST_F(ViewsTest, PopInOfAPopUpPlacedBeforeItIsAddedKeepsItsCentreFromTheStart)
{
    TestScreen* screen = startScreen();
    auto* pop = new TestPopView();
    pop->createView(EPopEffect::PopIn, true);
    pop->setPosition(100.f, 50.f);
    screen->addChild(pop, 10);
    const eng::Vec2 restingCentre(100.f + 258.f, 50.f + 170.f);
    for (int frame = 0; frame <= 25; ++frame) {
        const eng::Vec2 centre = centreOf(pop);
        ASSERT_NEAR(centre.x, restingCentre.x, 1e-3) << "frame " << frame;
        ASSERT_NEAR(centre.y, restingCentre.y, 1e-3) << "frame " << frame;
        frames(1);
    }
    EXPECT_EQ(pop->getPosition(), eng::Vec2(100.f, 50.f));
}

TEST_F(ViewsTest, PopUpWithoutEntranceEffectAppearsAtFullSize)
{
    TestScreen* screen = startScreen();
    TestPopView* pop = openPopUp(screen, true, EPopEffect::None);
    EXPECT_FLOAT_EQ(pop->getScale(), 1.f);
    EXPECT_EQ(pop->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(pop->getContentSize(), eng::Size(516.f, 340.f));  // the background's size
}

} // namespace
