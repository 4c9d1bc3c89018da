// The map's top bar: its labels follow the profile and its three buttons open the coin
// store, the gem store and the settings on the current screen. Until the map exists the bar
// is tried on the game screen, which holds the dialogs it opens the same way.
#include "LobbyFixture.h"

#include "dialogs/SettingPopView.h"
#include "dialogs/StorePopView.h"
#include "lobby/MainMenuBar.h"
#include "widgets/ZKAtlasNumber.h"

namespace lobbytest {
namespace {

class MenuBar : public LobbyTest {
protected:
    /// The bar at `y` on the game screen.
    MainMenuBar* addBar(float y = MainMenuBar::kMapY)
    {
        auto* bar = new MainMenuBar();
        bar->createView();
        bar->setPositionY(y);
        screen().addChild(bar);
        game->advance(2.0); // the coin label's first roll
        return bar;
    }
};

TEST_F(MenuBar, ShowsTheProfileAndFollowsItsChanges)
{
    boot();
    MainMenuBar* bar = addBar();
    EXPECT_EQ(bar->getCoinsLabel()->getValue(), 200000.0);
    EXPECT_EQ(bar->getGemsLabel()->getString(), "20");
    EXPECT_EQ(bar->getLevelLabel()->getString(), "1");
    ASSERT_TRUE(user()->addGems(5.f));
    EXPECT_EQ(bar->getGemsLabel()->getString(), "25");
    ASSERT_TRUE(user()->addCoins(-1000.f, ECoinSource::Stake));
    game->advance(0.9);
    EXPECT_GT(bar->getCoinsLabel()->getValue(), 199000.0) << "rolling for 1.8 s";
    game->advance(1.0);
    EXPECT_EQ(bar->getCoinsLabel()->getValue(), 199000.0);
}

TEST_F(MenuBar, EachButtonOpensItsDialog)
{
    boot();
    // Below the game screen's own top bar, whose pay-table button sits where the map bar's
    // settings button does.
    MainMenuBar* bar = addBar(300.f);
    tap(*bar->getAddCoinsButton());
    ASSERT_EQ(open<BuyCoinPopView>().size(), 1u);
    open<BuyCoinPopView>().front()->removeFromParent();
    tap(*bar->getAddGemsButton());
    ASSERT_EQ(open<BuyGemPopView>().size(), 1u);
    open<BuyGemPopView>().front()->removeFromParent();
    tap(*bar->getSettingsButton());
    EXPECT_EQ(open<SettingPopView>().size(), 1u);
}

} // namespace
} // namespace lobbytest
