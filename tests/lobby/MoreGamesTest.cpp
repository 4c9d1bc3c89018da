// The more-games panel: the MORE button opens it; a row for each sibling app the host does
// not report installed and that was not promoted in the last 7 days; a row's tap asks the
// host for the app's store page; and the reward it promises.
#include "LobbyFixture.h"

#include "data/SettingsKeys.h"
#include "dialogs/MoreGamesPopView.h"

#include "engine/input/MenuItem.h"

namespace lobbytest {
namespace {

// Seven days in seconds (7 * 24 * 3600), the unit of kNow and of the promotion times the tests
// below store in the profile.
constexpr int kWeek = 604800;

class MoreGames : public LobbyTest {
protected:
    // Goes through the real MORE button, then runs the pop-in frames so that a test taps rows that
    // have settled. The result is null when no panel is open, which is why each test asserts on it
    // first.
    MoreGamesPopView* openFromTheTopBar()
    {
        tap(*screen().getTopView()->getMoreGamesBtn());
        game->frames(kPopInFrames);
        return theOpen<MoreGamesPopView>();
    }

    // Each row's user data must point to a C string holding the app's key, as the cast has no
    // check. The keys keep the panel's row order, so comparing the result tests the order as well
    // as the choice of apps.
    static std::vector<std::string> keysOf(const MoreGamesPopView& panel)
    {
        std::vector<std::string> keys;
        for (eng::MenuItem* row : panel.getRows()) keys.emplace_back(static_cast<const char*>(row->getUserData()));
        return keys;
    }
    // Reads the stored reward and falls back to the default when the profile holds none.
    int earnCoins() const { return profile().getInt(SettingsKeys::kEarnCoins, SettingsKeys::kEarnCoinsDefault); }
};

TEST_F(MoreGames, TheMoreButtonShowsEveryAppThisPhoneLacksAndRaisesTheReward)
{
    boot();
    // Counted before the panel opens, so only messages sent from here on are compared.
    const size_t before = sentCount();
    MoreGamesPopView* panel = openFromTheTopBar();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(keysOf(*panel), (std::vector<std::string>{"vp", "casino", "slots"}));
    std::vector<float> rowsY;
    for (eng::MenuItem* row : panel->getRows()) rowsY.push_back(row->getPositionY());
    // The rows stand 130 points apart going down from 350: 350, 220, 90.
    EXPECT_EQ(rowsY, (std::vector<float>{350.f, 220.f, 90.f}));
    // The host is asked once for each app, in row order and by package name, not by the short key
    // the rows carry.
    EXPECT_EQ(sentSince(before, "has_installed"),
              (std::vector<std::string>{R"({"msg_type":"has_installed","package":"com.lumenforge.vp"})",
                                        R"({"msg_type":"has_installed","package":"com.lumenforge.casino"})",
                                        R"({"msg_type":"has_installed","package":"com.lumenforge.slots"})"}));
    EXPECT_EQ(earnCoins(), MoreGamesPopView::kPromotionReward);
}

TEST_F(MoreGames, InstalledAppsAndThoseOfThisWeeksPromotionsAreLeftOut)
{
    GameHarness::Options options;
    options.installedApps = {"com.lumenforge.vp"};
    boot(options);
    // The time of an app's last promotion is stored under its package name, and must be there
    // before the panel opens and picks its rows. An age of 604800 seconds still hides slots, while
    // 604801 lets casino show; vp is out because it is installed.
    profile().setInt("com.lumenforge.slots", static_cast<int>(kNow) - kWeek);     // exactly a week: not yet
    profile().setInt("com.lumenforge.casino", static_cast<int>(kNow) - kWeek - 1); // more than a week
    MoreGamesPopView* panel = openFromTheTopBar();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(keysOf(*panel), (std::vector<std::string>{"casino"}));
    // With all three apps shown casino stands second, at 220; alone it moves up to the first
    // place, 350.
    EXPECT_EQ(panel->getRows().front()->getPositionY(), 350.f) << "shown rows stack from the top";
}

TEST_F(MoreGames, AnEmptyPanelLeavesTheRewardAtItsDefault)
{
    GameHarness::Options options;
    options.installedApps = {"com.lumenforge.vp", "com.lumenforge.casino", "com.lumenforge.slots"};
    boot(options);
    MoreGamesPopView* panel = openFromTheTopBar();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->getRows().empty());
    EXPECT_EQ(earnCoins(), SettingsKeys::kEarnCoinsDefault);
    tap(*panel->getCloseButton());
    EXPECT_EQ(theOpen<MoreGamesPopView>(), nullptr);
}

TEST_F(MoreGames, ARowAsksForItsStorePageAndClosesThePanel)
{
    boot();
    MoreGamesPopView* panel = openFromTheTopBar();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->getRows().size(), 3u);
    const size_t before = sentCount();
    // Row 1 is casino in the order vp, casino, slots, and its short key is what the request
    // carries as "method".
    tap(*panel->getRows()[1]);
    EXPECT_EQ(theOpen<MoreGamesPopView>(), nullptr);
    game->frames(2);
    EXPECT_EQ(sentSince(before, "open_in_appstore"),
              (std::vector<std::string>{R"({"msg_type":"open_in_appstore","method":"casino"})"}));
}

} // namespace
} // namespace lobbytest
