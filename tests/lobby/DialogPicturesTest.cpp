// A picture of every store and dialog as the player sees it on the game screen, drawn by the
// software renderer and left in the build tree (e2e-screenshots/dialog-*.png) for a person
// to look at; each must be a real frame and use only pictures the game ships.
#include "LobbyFixture.h"

#include "dialogs/AlertEarnMoney.h"
#include "dialogs/MoreGamesPopView.h"
#include "lobby/MainMenuBar.h"
#include "RealFrame.h"
#include "dialogs/RatePopView.h"
#include "dialogs/SettingPopView.h"
#include "dialogs/StorePopView.h"

#include "engine/render/Image.h"

#include <functional>

namespace lobbytest {
namespace {

struct SDialogPicture {
    const char* name;
    std::function<void(GameMainView&)> open;
};

TEST(DialogPictures, EveryDialogIsDrawnFromShippedPictures)
{
    const SDialogPicture dialogs[] = {
        {"coin-store", [](GameMainView&) { BuyCoinPopView::show(); }},
        {"gem-store", [](GameMainView&) { BuyGemPopView::show(); }},
        {"settings", [](GameMainView& s) { openPopUp<SettingPopView>(s.getPopLayer()); }},
        {"rate", [](GameMainView& s) { openPopUp<RatePopView>(s.getPopLayer()); }},
        {"rate-thanks", [](GameMainView& s) { openPopUp<RateFinishPopView>(s.getPopLayer()); }},
        {"more-games", [](GameMainView& s) { openPopUp<MoreGamesPopView>(s.getPopLayer()); }},
        {"earned-coins", [](GameMainView& s) { openPopUp<AlertEarnMoney>(&s); }},
        {"menu-bar",
         [](GameMainView& s) {
             auto* bar = new MainMenuBar();
             bar->createView();
             bar->setPositionY(MainMenuBar::kMapY);
             s.addChild(bar, BasePopView::kZOrder);
         }},
    };
    for (const SDialogPicture& dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        GameHarness::Options options;
        options.installedApps = {"com.lumenforge.casino"};
        GameHarness game(options);
        ASSERT_TRUE(game.waitForGameScreen());
        dialog.open(*game.gameScreen());
        game.advance(2.0); // the pop-in and the bar's coin roll are over
        ASSERT_TRUE(game.drawFrame());
        const std::string path = GameHarness::screenshotDir() + "/dialog-" + dialog.name + ".png";
        ASSERT_TRUE(game.saveScreenshot(path));
        eng::Image picture;
        ASSERT_TRUE(eng::loadImageFile(path, picture));
        EXPECT_TRUE(realframe::isRealFrame(picture)) << path;
        EXPECT_EQ(game.missingFiles(), 0) << GameHarness::missedNames();
        EXPECT_EQ(game.messageBoxes(), 0);
    }
}

} // namespace
} // namespace lobbytest
