// The exit dialog behind the back key: a press opens it while the screen listens and the
// next press closes it, its texts and place, OK ending the engine and cancel only closing
// the box.
#include "ViewsFixture.h"

#include "widgets/ZKLabel.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/input/KeypadDispatcher.h"

using namespace viewstest;

namespace {

// Looks at direct children only. A child with the tag but another type is kept as a null entry, so
// it still counts in the size and callers can detect it.
std::vector<ExitDialog*> exitDialogsOn(const eng::Node* screen)
{
    std::vector<ExitDialog*> found;
    for (eng::Node* child : screen->getChildren()) {
        if (child->getTag() == ExitDialog::kTag) found.push_back(dynamic_cast<ExitDialog*>(child));
    }
    return found;
}

// The dispatch is synchronous: the tests look for the dialog straight afterwards, without running
// a frame.
void pressBack()
{
    eng::KeypadDispatcher::instance().dispatchBackKey();
}

TEST_F(ViewsTest, BackPressOpensTheExitDialogAndTheNextPressClosesIt)
{
    TestScreen* screen = startScreen();
    screen->setKeypadEnabled(true);
    pressBack();
    std::vector<ExitDialog*> dialogs = exitDialogsOn(screen);
    ASSERT_EQ(dialogs.size(), 1u);
    ExitDialog* dialog = dialogs[0];
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getZOrder(), 10);
    EXPECT_EQ(dialog->getTitleLabel()->getString(), "Close Slots Orvane");
    EXPECT_EQ(dialog->getMessageLabel()->getString(), "Are you sure to exit now?");
    EXPECT_EQ(dialog->getContentSize(), eng::Size(516.f, 340.f));  // the small box
    EXPECT_EQ(dialog->getPosition(), ZKSceneTools::getMidPos(dialog));
    EXPECT_TRUE(dialog->isModal());

    frames(5);  // half-way through its entrance
    pressBack();
    EXPECT_TRUE(exitDialogsOn(screen).empty()) << "a press while the dialog is open closes it";
    EXPECT_FALSE(app_->isEnding());

    pressBack();
    pressBack();
    pressBack();
    EXPECT_EQ(exitDialogsOn(screen).size(), 1u) << "an odd number of presses leaves one dialog open";
}

// Covers a screen never enabled, one disabled again, and one outside the scene. The extra retain()
// keeps `next` alive after removeFromParent(), so its dialogs can still be counted: the count
// stays at 1 because the last press no longer reaches it.
TEST_F(ViewsTest, BackKeyReachesOnlyAListeningScreenInTheScene)
{
    TestScreen* screen = startScreen();
    pressBack();
    EXPECT_TRUE(exitDialogsOn(screen).empty()) << "keypad not enabled";

    screen->setKeypadEnabled(true);
    screen->setKeypadEnabled(false);
    pressBack();
    EXPECT_TRUE(exitDialogsOn(screen).empty()) << "keypad enabled and disabled again";

    // Enabled before it enters the scene, a screen listens from its entry on and stops
    // when it leaves.
    TestScreen* next = TestScreen::make();
    next->setKeypadEnabled(true);
    pressBack();
    EXPECT_TRUE(exitDialogsOn(next).empty());
    next->retain();
    ViewMgr::getInst()->replaceMainView(next, {"Fade", 0.f});
    frames(1);
    pressBack();
    EXPECT_EQ(exitDialogsOn(next).size(), 1u);
    next->removeFromParent();
    pressBack();
    EXPECT_EQ(exitDialogsOn(next).size(), 1u);
    next->release();
}

// `ok` picks the button to tap, `ends` is the expected isEnding() afterwards.
struct AnswerCase {
    const char* name;
    bool ok;
    bool ends;
};

class ExitAnswer : public ViewsTest, public ::testing::WithParamInterface<AnswerCase> {};

// The dialog must be gone right after the tap, with no further frame. The zero count shows the tap
// did not also reach the screen-wide button beneath.
TEST_P(ExitAnswer, OkEndsTheEngineAndCancelOnlyCloses)
{
    TestScreen* screen = startScreen();
    screen->setKeypadEnabled(true);
    pressBack();
    // at() throws when no dialog opened, which fails the test instead of reading past the end.
    ExitDialog* dialog = exitDialogsOn(screen).at(0);
    frames(30);  // entrance over
    tapOn(GetParam().ok ? dialog->getOkButton() : dialog->getCancelButton());
    EXPECT_EQ(app_->isEnding(), GetParam().ends);
    EXPECT_TRUE(exitDialogsOn(screen).empty());
    EXPECT_EQ(screen->touchesBeneath, 0);
}

// The case name becomes the test's suffix, so it must be unique and use only characters GoogleTest
// accepts in names.
INSTANTIATE_TEST_SUITE_P(Answers, ExitAnswer,
                         ::testing::Values(AnswerCase{"Ok", true, true}, AnswerCase{"Cancel", false, false}),
                         [](const auto& info) { return info.param.name; });

} // namespace
