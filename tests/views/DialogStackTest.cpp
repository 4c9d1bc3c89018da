// Stacked dialogs: the one drawn on top takes every touch (a lower dialog's buttons never
// answer one), the order is the draw order whatever the order of opening, and the back key
// closes the top dialog before it ever asks to exit.
#include "ViewsFixture.h"

#include "core/PopUpStack.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/input/KeypadDispatcher.h"

using namespace viewstest;

namespace {

// A feature game's board: modal, with no button to close it by.
class BoardPopView : public BasePopView {
public:
    void setupRequestView() override { setBgAndCloseBtn("common/dig_sm.png", false); }
};

class DialogStackTest : public ViewsTest {
protected:
    // Opens a dialog at once (no entrance) with its bottom-left corner at `corner`; kept
    // alive after it closes so the test can ask where it went.
    template <class Pop = TestPopView>
    Pop* open(eng::Node* parent, eng::Vec2 corner, bool modal = true)
    {
        Pop* pop = openPopUp<Pop>(parent, modal, EPopEffect::None);
        pop->setPosition(corner);
        pop->retain();
        kept_.push_back(pop);
        return pop;
    }

    void TearDown() override
    {
        for (eng::Node* pop : kept_) pop->release();
        ViewsTest::TearDown();
    }

    static bool isOpen(const eng::Node* pop) { return pop->getParent() != nullptr; }
    static void pressBack() { eng::KeypadDispatcher::instance().dispatchBackKey(); }
    static ExitDialog* exitDialogOn(const eng::Node* screen)
    {
        return dynamic_cast<ExitDialog*>(screen->getChildByTag(ExitDialog::kTag));
    }

    std::vector<eng::Node*> kept_;
};

// The lower dialog is centred; the upper one stands in the bottom-left corner, leaving the
// lower one's close button uncovered (but under its own veil).
constexpr eng::Vec2 kUpperCorner{20.f, 20.f};

struct TouchPoint {
    const char* what;
    eng::Vec2 at;
};

TEST_F(DialogStackTest, TheTopDialogTakesEveryTouchAndNothingBeneathItAnswers)
{
    TestScreen* screen = startScreen();
    TestPopView* lower = open(screen, eng::Vec2(0.f, 0.f));
    lower->setPosition(ZKSceneTools::getMidPos(lower));
    TestPopView* upper = open(screen, kUpperCorner);
    frames(1);

    const TouchPoint kSwallowed[] = {
        {"the lower dialog's close button", centreOf(lower->getCloseButton())},
        {"the lower dialog's background", eng::Vec2(700.f, 300.f)},
        {"the upper dialog's background", eng::Vec2(100.f, 100.f)},
        {"the screen outside both", eng::Vec2(1130.f, 630.f)},
    };
    for (const TouchPoint& point : kSwallowed) {
        SCOPED_TRACE(point.what);
        tap(point.at);
        EXPECT_TRUE(isOpen(lower));
        EXPECT_TRUE(isOpen(upper));
        EXPECT_EQ(screen->touchesBeneath, 0);
    }

    tapOn(upper->getCloseButton());
    EXPECT_FALSE(isOpen(upper));
    EXPECT_TRUE(isOpen(lower)) << "the top dialog's own button acts on it alone";
    // With the upper one gone, the lower one takes touches again.
    tapOn(lower->getCloseButton());
    EXPECT_FALSE(isOpen(lower));
    tap(eng::Vec2(1130.f, 630.f));
    EXPECT_EQ(screen->touchesBeneath, 1);
}

TEST_F(DialogStackTest, TheDrawOrderDecidesNotTheOrderOfOpening)
{
    // A pop layer under the screen's own z-10 dialogs, as the game screen has.
    TestScreen* screen = startScreen();
    eng::Layer* popLayer = eng::Layer::create();
    screen->addChild(popLayer);
    screen->setKeypadEnabled(true);
    pressBack();
    ExitDialog* exit = exitDialogOn(screen);
    ASSERT_NE(exit, nullptr);
    // A prompt opening later on the pop layer is drawn beneath the exit dialog.
    TestPopView* prompt = open(popLayer, kUpperCorner);
    frames(1);
    ASSERT_EQ(PopUpStack::open().back(), exit);

    tapOn(prompt->getCloseButton());
    EXPECT_TRUE(isOpen(prompt)) << "the exit dialog's veil is on top of it";
    pressBack();
    EXPECT_EQ(exitDialogOn(screen), nullptr) << "the back key closes the dialog drawn on top";
    EXPECT_TRUE(isOpen(prompt));
    tapOn(prompt->getCloseButton());
    EXPECT_FALSE(isOpen(prompt));
}

TEST_F(DialogStackTest, BackClosesTheTopDialogAndAsksToExitOnlyWithNoneOpen)
{
    TestScreen* screen = startScreen();
    screen->setKeypadEnabled(true);
    // Neither a hidden board nor a non-modal strip is a dialog the key could close.
    BoardPopView* hiddenBoard = open<BoardPopView>(screen, eng::Vec2(0.f, 0.f));
    hiddenBoard->setVisible(false);
    TestPopView* lower = open(screen, eng::Vec2(300.f, 150.f));
    TestPopView* upper = open(screen, kUpperCorner);
    TestPopView* strip = open(screen, eng::Vec2(900.f, 0.f), false);

    pressBack();
    EXPECT_FALSE(isOpen(upper));
    EXPECT_TRUE(isOpen(lower));
    EXPECT_EQ(exitDialogOn(screen), nullptr);
    pressBack();
    EXPECT_FALSE(isOpen(lower));
    EXPECT_EQ(exitDialogOn(screen), nullptr);
    pressBack();
    EXPECT_NE(exitDialogOn(screen), nullptr) << "no dialog open: the key asks to exit";
    pressBack();
    EXPECT_EQ(exitDialogOn(screen), nullptr) << "and closes that question again";
    EXPECT_TRUE(isOpen(strip));
    EXPECT_TRUE(isOpen(hiddenBoard));
}

TEST_F(DialogStackTest, ADialogWithNoWayOutLetsTheBackKeyAskToExit)
{
    TestScreen* screen = startScreen();
    screen->setKeypadEnabled(true);
    BoardPopView* board = open<BoardPopView>(screen, eng::Vec2(0.f, 0.f));

    pressBack();
    ExitDialog* exit = exitDialogOn(screen);
    ASSERT_NE(exit, nullptr);
    // The question is on top of the board: its NO answers, the board stays.
    tapOn(exit->getCancelButton());
    EXPECT_EQ(exitDialogOn(screen), nullptr);
    EXPECT_TRUE(isOpen(board));
    pressBack();
    pressBack();
    EXPECT_EQ(exitDialogOn(screen), nullptr);
    EXPECT_TRUE(isOpen(board));
}

} // namespace
