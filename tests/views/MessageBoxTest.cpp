// The two-button message box on real taps: which owner method a button calls, that the box
// closes with or without an owner, that avoidClose() spares exactly one click, and that an
// owner may take the box away from inside its own callback. Plus one rendered look at it.
#include "ViewsFixture.h"

#include "core/MessageBoxPopView.h"
#include "widgets/ZKLabel.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/scene/ColorLayer.h"

#include <cstdlib>

using namespace viewstest;

namespace {

// The object that opened the box: counts its two answers.
class Owner : public eng::Ref {
public:
    void onOk() { ++oks; }
    void onCancel() { ++cancels; }
    // Takes the box off the screen while it is still handling the click.
    void onOkRemovingTheBox()
    {
        ++oks;
        box->removeFromParent();
    }

    int oks = 0;
    int cancels = 0;
    MessageBoxPopView* box = nullptr;
};

class MessageBoxTest : public ViewsTest {
protected:
    void SetUp() override
    {
        ViewsTest::SetUp();
        owner = new Owner();
        screen = startScreen();
    }
    void TearDown() override
    {
        owner->release();
        ViewsTest::TearDown();
    }

    MessageBoxPopView* openBox(bool withOwner, bool big = false, MessageBoxCallback ok = MESSAGE_BOX_CALLBACK(Owner::onOk))
    {
        auto* box = new MessageBoxPopView();
        eng::Ref* target = withOwner ? owner : nullptr;
        box->createView("Title", "A message", "common/yes.png", "common/NO.png", target, ok, target,
                        MESSAGE_BOX_CALLBACK(Owner::onCancel), big, 30);
        screen->addChild(box, 10);
        box->setPosition(ZKSceneTools::getMidPos(box));
        frames(30);  // entrance over
        return box;
    }

    Owner* owner = nullptr;
    TestScreen* screen = nullptr;
};

struct ClickCase {
    const char* name;
    bool ok;         // which button is tapped
    bool withOwner;
    int oks;
    int cancels;
};

class MessageBoxClick : public MessageBoxTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(MessageBoxClick, ButtonCallsItsOwnerAndClosesTheBox)
{
    const ClickCase& c = GetParam();
    MessageBoxPopView* box = openBox(c.withOwner);
    box->retain();  // watched after it closes
    tapOn(c.ok ? box->getOkButton() : box->getCancelButton());
    EXPECT_EQ(owner->oks, c.oks);
    EXPECT_EQ(owner->cancels, c.cancels);
    EXPECT_EQ(box->getParent(), nullptr) << "the box stays open";
    EXPECT_EQ(screen->touchesBeneath, 0);
    box->release();
}

INSTANTIATE_TEST_SUITE_P(Buttons, MessageBoxClick,
                         ::testing::Values(ClickCase{"Ok", true, true, 1, 0}, ClickCase{"Cancel", false, true, 0, 1},
                                           ClickCase{"OkWithoutOwner", true, false, 0, 0},
                                           ClickCase{"CancelWithoutOwner", false, false, 0, 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(MessageBoxTest, AvoidCloseSparesExactlyOneClick)
{
    MessageBoxPopView* box = openBox(true);
    box->retain();  // watched after it closes
    box->avoidClose();
    tapOn(box->getOkButton());
    EXPECT_EQ(box->getParent(), screen);
    tapOn(box->getOkButton());
    EXPECT_EQ(box->getParent(), nullptr);
    EXPECT_EQ(owner->oks, 2);
    box->release();
}

TEST_F(MessageBoxTest, OwnerMayRemoveTheBoxFromItsCallback)
{
    MessageBoxPopView* box = openBox(true, false, MESSAGE_BOX_CALLBACK(Owner::onOkRemovingTheBox));
    owner->box = box;
    tapOn(box->getOkButton());
    EXPECT_EQ(owner->oks, 1);
    EXPECT_EQ(screen->getChildrenCount(), 1u);  // only the screen's own menu is left
    frames(1);
}

TEST_F(MessageBoxTest, ButtonWithoutImageIsLeftOut)
{
    auto* box = new MessageBoxPopView();
    box->createView("Title", "Only OK", "common/yes.png", nullptr, owner, MESSAGE_BOX_CALLBACK(Owner::onOk), nullptr,
                    nullptr, true, 30);
    screen->addChild(box, 10);
    EXPECT_NE(box->getOkButton(), nullptr);
    EXPECT_EQ(box->getCancelButton(), nullptr);
    EXPECT_EQ(box->getPopMenu()->getChildrenCount(), 1u);
    EXPECT_EQ(box->getContentSize(), eng::Size(700.f, 500.f));  // the big dialog
}

// Renders both layouts over a white screen. With SLOTS_VIEWS_PNG_DIR set, the frames are
// saved there as PNGs for a look by eye.
TEST_F(MessageBoxTest, RendersCentredOverADimmedScreen)
{
    attachRenderer();
    screen->addChild(eng::ColorLayer::create(eng::Color4B{255, 255, 255, 255}), -1);
    for (bool big : {false, true}) {
        MessageBoxPopView* box = openBox(true, big);
        EXPECT_EQ(box->getTitleLabel()->getString(), "Title");
        frames(1);
        const eng::Color4B corner = renderer_->pixelAtDesign(eng::Vec2(5.f, 5.f));
        EXPECT_NEAR(corner.r, 55, 2) << "the screen around the box is dimmed";
        const eng::Color4B middle = renderer_->pixelAtDesign(kScreenCentre);
        EXPECT_GT(middle.b, middle.g + 20) << "the purple box itself is not dimmed grey";
        if (const char* dir = std::getenv("SLOTS_VIEWS_PNG_DIR")) {
            EXPECT_TRUE(app_->saveScreenshot(std::string(dir) + (big ? "/message_box_big.png" : "/message_box_small.png")));
        }
        box->removeFromParent();
    }
}

} // namespace
