// The map's extra-bonus check: a second after the map appears (and after every return from
// the background) the host's note of a promoted app ("extra_bonus") earns the earned-coins
// alert when the host reports that app installed ("video" needs no app); a map left within
// that second checks nothing, and the next map checks afresh. Taking the reward starts the
// 7 days in which the more-games panel does not promote that app again.
#include "MapFixture.h"

#include "core/ViewMgr.h"
#include "dialogs/AlertEarnMoney.h"
#include "dialogs/MoreGamesPopView.h"

#include "engine/base/Clock.h"
#include "engine/input/MenuItem.h"

namespace lobbytest {
namespace {

constexpr int kWeek = 604800;

class MapExtraBonus : public MapTest {
protected:
    /// Boots with `installed` reported by the host and the host's note `bonus`.
    void bootWith(const std::string& bonus, std::vector<std::string> installed)
    {
        GameHarness::Options options;
        options.installedApps = std::move(installed);
        boot(options);
        profile().setString(SettingsKeys::kExtraBonus, bonus);
    }

    /// The earned-coins alert on the current screen, or null.
    static AlertEarnMoney* alertOn(const eng::Node* screen)
    {
        if (!screen) return nullptr;
        for (eng::Node* child : screen->getChildren()) {
            if (auto* alert = dynamic_cast<AlertEarnMoney*>(child)) return alert;
        }
        return nullptr;
    }
    AlertEarnMoney* alert() const { return alertOn(ViewMgr::getInst()->getCurrentMainView()); }

    std::vector<std::string> panelRows()
    {
        tap(*map().getEarnCoinsButton());
        game->frames(kPopInFrames);
        std::vector<std::string> keys;
        for (eng::Node* child : map().getPopLayer()->getChildren()) {
            auto* panel = dynamic_cast<MoreGamesPopView*>(child);
            if (!panel) continue;
            for (eng::MenuItem* row : panel->getRows()) keys.emplace_back(static_cast<const char*>(row->getUserData()));
            tap(*panel->getCloseButton());
        }
        return keys;
    }
};

TEST_F(MapExtraBonus, TheAlertComesASecondAfterTheMapWhenTheNotedAppIsInstalled)
{
    struct Case {
        const char* bonus;
        std::vector<std::string> installed;
        bool alert;
    };
    const Case cases[] = {
        {"vp", {"com.lumenforge.vp"}, true},
        {"vp", {"com.lumenforge.casino", "com.lumenforge.slots"}, false},
        {"casino", {"com.lumenforge.casino"}, true},
        {"casino", {"com.lumenforge.slots"}, false},
        {"slots", {"com.lumenforge.slots"}, true},
        {"video", {}, true},
        {"", {"com.lumenforge.vp", "com.lumenforge.casino", "com.lumenforge.slots"}, false},
        {"poker", {"com.lumenforge.vp", "com.lumenforge.casino", "com.lumenforge.slots"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "\"" << c.bonus << "\"");
        bootWith(c.bonus, c.installed);
        game->tap(*screen().getTopView()->getBackToMapBtn()); // the map is built in this frame
        game->advance(MainMenuView::kExtraBonusDelay - 0.05);
        EXPECT_EQ(alert(), nullptr) << "not within the second";
        game->advance(0.1);
        ASSERT_EQ(alert() != nullptr, c.alert);
        if (!c.alert) continue;
        EXPECT_EQ(alert()->getZOrder(), BasePopView::kZOrder);
        const double coins = user()->getCoins();
        game->frames(kPopInFrames);
        tap(*alert()->getYesButton());
        EXPECT_FLOAT_EQ(user()->getCoins(), coins + SettingsKeys::kEarnCoinsDefault);
        EXPECT_EQ(profile().getString(SettingsKeys::kExtraBonus, "unset"), "");
    }
}

TEST_F(MapExtraBonus, AMapLeftWithinTheSecondChecksNothingAndTheNextMapChecksAfresh)
{
    bootWith("video", {});
    game->tap(*screen().getTopView()->getBackToMapBtn());
    game->advance(0.5);
    auto* early = dynamic_cast<MainMenuView*>(ViewMgr::getInst()->getCurrentMainView());
    ASSERT_NE(early, nullptr);
    EXPECT_TRUE(early->hasPendingExtraBonusCheck());
    game->tap(*early->getCardA()); // the map is touchable while it fades in
    ASSERT_TRUE(game->waitForGameScreen());
    game->advance(2.0);
    EXPECT_EQ(alert(), nullptr) << "the check left with its map";
    goToMap();
    EXPECT_NE(alert(), nullptr);
    EXPECT_FALSE(map().hasPendingExtraBonusCheck());
}

TEST_F(MapExtraBonus, EveryReturnFromTheBackgroundChecksAgainButNeverStacksAlerts)
{
    bootWith("", {"com.lumenforge.vp"});
    goToMap();
    game->advance(2.0);
    ASSERT_EQ(alert(), nullptr);
    // The host noted the app while the game was away.
    game->background();
    profile().setString(SettingsKeys::kExtraBonus, "vp");
    game->foreground();
    game->advance(1.1);
    ASSERT_NE(alert(), nullptr);
    game->background();
    game->foreground();
    game->advance(1.1);
    int alerts = 0;
    for (eng::Node* child : map().getChildren()) alerts += dynamic_cast<AlertEarnMoney*>(child) ? 1 : 0;
    EXPECT_EQ(alerts, 1);
}

TEST_F(MapExtraBonus, ARewardTakenKeepsThatAppOutOfThePanelForSevenDays)
{
    bootWith("", {});
    goToMap();
    EXPECT_EQ(panelRows(), (std::vector<std::string>{"vp", "casino", "slots"}));
    // The player installs the promoted app; the host notes it and the game comes back.
    game->session().host().setInstalledApps({"com.lumenforge.vp"});
    game->background();
    profile().setString(SettingsKeys::kExtraBonus, "vp");
    game->foreground();
    game->advance(1.1);
    ASSERT_NE(alert(), nullptr);
    game->frames(kPopInFrames);
    const double coins = user()->getCoins();
    tap(*alert()->getYesButton());
    EXPECT_FLOAT_EQ(user()->getCoins(), coins + MoreGamesPopView::kPromotionReward) << "the panel raised the reward";
    // Uninstalled again: not promoted for a week, then again.
    game->session().host().setInstalledApps({});
    EXPECT_EQ(panelRows(), (std::vector<std::string>{"casino", "slots"}));
    eng::Clock::setNow(kNow + kWeek);
    EXPECT_EQ(panelRows(), (std::vector<std::string>{"casino", "slots"}));
    eng::Clock::setNow(kNow + kWeek + 1);
    EXPECT_EQ(panelRows(), (std::vector<std::string>{"vp", "casino", "slots"}));
}

} // namespace
} // namespace lobbytest
