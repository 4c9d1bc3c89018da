// A boost-style radio group drawn off screen: the chosen, idle, disabled and chosen-but-
// disabled tints as pixels, plus a PNG of the frame for a look by eye.
#include "WidgetFixture.h"

#include "widgets/ZKImage.h"
#include "widgets/ZKRadioBtn.h"

#include "engine/input/Menu.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/ColorLayer.h"

using namespace widgettest;

namespace {

// Channel-wise: is `tinted` the picture's colour `plain` multiplied by `tint`?
::testing::AssertionResult tintedBy(eng::Color4B tinted, eng::Color4B plain, eng::Color3B tint)
{
    auto near = [](int got, int base, int factor) {
        const int want = base * factor / 255;
        return got - want <= 3 && want - got <= 3;
    };
    if (near(tinted.r, plain.r, tint.r) && near(tinted.g, plain.g, tint.g) && near(tinted.b, plain.b, tint.b)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got (" << int(tinted.r) << "," << int(tinted.g) << "," << int(tinted.b)
                                         << ") from (" << int(plain.r) << "," << int(plain.g) << "," << int(plain.b)
                                         << ") tinted (" << int(tint.r) << "," << int(tint.g) << "," << int(tint.b) << ")";
}

} // namespace

TEST_F(WidgetTest, RadioGroupRendersEachStateWithItsTint)
{
    auto renderer = eng::OffscreenRenderer::create(1136, 640);
    ASSERT_TRUE(renderer);
    app_->setRenderer(renderer.get());
    scene_->addChild(eng::ColorLayer::create({30, 30, 60, 255}));
    eng::Menu* menu = eng::Menu::create();
    scene_->addChild(menu);

    // One picture in four states, top to bottom: chosen; idle; disabled; chosen but disabled
    // (a group of its own). An untinted reference of the picture stands on the right.
    ZKRadioBtnGroup group;
    ZKRadioBtnGroup lone;
    std::vector<ZKRadioBtn*> buttons;
    for (int i = 0; i < 4; ++i) {
        auto* button = new ZKRadioBtn();
        button->createView("common/cost2.png", i == 3 ? &lone : &group, nullptr, nullptr);
        button->setPosition(300.f, 500.f - 110.f * static_cast<float>(i));
        menu->addChild(button);
        buttons.push_back(button);
    }
    group.setSltByIndex(0);
    buttons[2]->setEnabled(false);
    lone.setSltByIndex(0);
    buttons[3]->setEnabled(false);
    auto* reference = new ZKImage();
    reference->createView("common/cost2.png");
    reference->setPosition(800.f, 500.f);
    scene_->addChild(reference);

    frames(1);
    ASSERT_TRUE(renderer->saveFrame(std::string(SLOTS_BIN_DIR) + "/widgets_radio_group.png"));

    // The same spot of the picture in every button and in the untinted reference.
    // A spot on the light upper band of the button's body, above the captions.
    const eng::Vec2 spot(-40.f, 15.f);
    const eng::Color4B plain = renderer->pixelAtDesign(reference->getPosition() + spot);
    ASSERT_GT(plain.b, 150) << "the spot must show the picture, not the backdrop";
    const eng::Color3B expected[] = {ZKRadioBtn::kSelectedColor, ZKRadioBtn::kIdleColor, ZKRadioBtn::kIdleDisabledColor,
                                     ZKRadioBtn::kSelectedDisabledColor};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(tintedBy(renderer->pixelAtDesign(buttons[static_cast<size_t>(i)]->getPosition() + spot), plain,
                             expected[i]));
    }
    app_->setRenderer(nullptr);
}
