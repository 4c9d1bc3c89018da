// The pay table opened by the top bar's PAY button: centred and modal, the level's pages in
// turn, the arrows stopping at both ends, the back button and the back key closing it.
#include "LobbyFixture.h"

#include "core/ExitDialog.h"
#include "screen/PayTablePanel.h"
#include "widgets/ZKImage.h"

#include "engine/render/TextureCache.h"

namespace lobbytest {
namespace {

class PayTablePanelTest : public LobbyTest {
protected:
    // Opens the table by its button on the top bar and waits out the pop-in, so the arrows can be
    // tapped straight away. Null means that no table is open.
    PayTablePanel* openFromTheTopBar()
    {
        tap(*screen().getTopView()->getPayTableBtn());
        game->frames(kPopInFrames);
        return theOpen<PayTablePanel>();
    }
    // Asks the cache for the picture by name. The checks compare texture pointers, so they rely on
    // the cache giving the page and the test the same object for the same name.
    static eng::Texture* picture(const char* name) { return eng::TextureCache::instance().addImage(name); }
};

TEST_F(PayTablePanelTest, TheArrowsPageThroughTheLevelsPicturesAndStopAtBothEnds)
{
    GameHarness::Options options;
    // The start level picks the folder of the pictures expected below, theme/3.
    options.startLevel = 3;
    boot(options);
    PayTablePanel* panel = openFromTheTopBar();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isModal());
    const eng::Size size = panel->getContentSize();
    // The position is the panel's lower left corner on the 1136 x 640 design screen: half of what
    // the panel leaves free on each axis.
    EXPECT_EQ(panel->getPosition(), eng::Vec2((1136.f - size.width) / 2.f, (640.f - size.height) / 2.f));
    // This reference is kept through all the page turns, so the panel has to change the texture of
    // this one image and not replace the widget.
    ZKImage& page = *panel->getPageImage();
    EXPECT_EQ(page.getTexture(), picture("theme/3/pay1.png"));
    const eng::Size pageOne = page.getContentSize();

    tap(*panel->getPrevButton());
    EXPECT_EQ(panel->getCurrentPage(), 0) << "no page before the first";
    EXPECT_FALSE(panel->getPrevButton()->isEnabled());

    // The shipped level has three pages.
    const char* pages[] = {"theme/3/pay2.png", "theme/3/pay3.png"};
    // Pages count from 0 and the array starts at the second page: n = 1 expects pay2.png, n = 2
    // expects pay3.png.
    for (int n = 1; n <= 2; ++n) {
        tap(*panel->getNextButton());
        EXPECT_EQ(panel->getCurrentPage(), n);
        EXPECT_EQ(page.getTexture(), picture(pages[n - 1]));
        EXPECT_EQ(page.getContentSize(), pageOne) << "every page in the first one's frame";
    }
    EXPECT_FALSE(panel->getNextButton()->isEnabled());
    tap(*panel->getNextButton());
    EXPECT_EQ(panel->getCurrentPage(), 2) << "no page after the last";
    // Calling the method directly goes round the disabled arrow, so the limit has to hold in
    // goNextPage itself and not only in the button's state.
    panel->goNextPage();
    EXPECT_EQ(panel->getCurrentPage(), 2);

    tap(*panel->getPrevButton());
    EXPECT_EQ(panel->getCurrentPage(), 1);
    // Leaving the last page must enable the next arrow again, or the player could not return to
    // it.
    EXPECT_TRUE(panel->getNextButton()->isEnabled());
    tap(*panel->getBackButton());
    EXPECT_EQ(theOpen<PayTablePanel>(), nullptr);
    // Checked at the end so that it covers both attempts to go past the last page.
    EXPECT_EQ(game->missingFiles(), 0) << "the end of the pages is found without loading a missing picture: "
                                       << GameHarness::missedNames();
}

TEST_F(PayTablePanelTest, TheBackKeyClosesItWithoutAskingToExit)
{
    boot();
    ASSERT_NE(openFromTheTopBar(), nullptr);
    game->pressBack();
    game->frames(1);
    EXPECT_EQ(theOpen<PayTablePanel>(), nullptr);
    EXPECT_TRUE(open<ExitDialog>().empty()) << "the key closed the table, not asked to exit";
}

} // namespace
} // namespace lobbytest
