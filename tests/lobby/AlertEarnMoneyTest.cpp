// The earned-coins alert: pays "earn_coins" (300 unless raised), keeps the time under the
// installed app's own package id, clears "extra_bonus", and tells the map while it shows.
#include "LobbyFixture.h"

#include "data/CoinMeters.h"
#include "data/SettingsKeys.h"
#include "dialogs/AlertEarnMoney.h"

namespace lobbytest {
namespace {

// Runs the alert from opening to payout: each test boots the game, opens the alert through
// openAlert, notes the coins, taps the yes button and checks the difference. The first test writes
// its raised reward and its promotion key to the profile before the alert opens; the second leaves
// the profile as boot made it.
class EarnedCoins : public LobbyTest {
protected:
    AlertEarnMoney* openAlert()
    {
        // The alert goes on the screen itself, not on its pop layer.
        auto* alert = openPopUp<AlertEarnMoney>(&screen());
        game->frames(kPopInFrames);
        return alert;
    }
};

TEST_F(EarnedCoins, TakingTheRewardPaysItAndEndsThatAppsPromotion)
{
    const std::pair<const char*, const char*> bonuses[] = {
        {"vp", "com.lumenforge.vp"}, {"casino", "com.lumenforge.casino"}, {"slots", "com.lumenforge.slots"}};
    for (const auto& [key, package] : bonuses) {
        SCOPED_TRACE(key);
        // Each round boots anew, since the check that the other two packages hold no time would
        // fail on a profile that kept the previous round's payout.
        boot();
        profile().setInt(SettingsKeys::kEarnCoins, 50000);
        profile().setString(SettingsKeys::kExtraBonus, key);
        AlertEarnMoney* alert = openAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_TRUE(AlertEarnMoney::m_IsShowing);
        EXPECT_FALSE(alert->getCloseButton()->isVisible());
        // Coins and meter are read with the alert already open, so the tap alone accounts for the
        // difference: 200000 coins must become 250000.
        const double coins = user()->getCoins();
        const double promotions = CoinMeters::read()[static_cast<size_t>(ECoinMeter::Promotions)];
        tap(*alert->getYesButton());
        EXPECT_FLOAT_EQ(user()->getCoins(), coins + 50000.f);
        EXPECT_EQ(CoinMeters::read()[static_cast<size_t>(ECoinMeter::Promotions)], promotions + 50000.0);
        EXPECT_EQ(profile().getInt(package, -1), static_cast<int>(kNow));
        // The default of -1 stands for a key never written.
        for (const char* other : {"com.lumenforge.vp", "com.lumenforge.casino", "com.lumenforge.slots"}) {
            if (std::string(other) == package) continue;
            EXPECT_EQ(profile().getInt(other, -1), -1) << other;
        }
        EXPECT_EQ(profile().getString(SettingsKeys::kExtraBonus, "unset"), "");
        game->frames(1);
        EXPECT_FALSE(AlertEarnMoney::m_IsShowing) << "the alert is gone";
    }
}

TEST_F(EarnedCoins, WithoutARaisedRewardThreeHundredArePaid)
{
    boot();
    AlertEarnMoney* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    const double coins = user()->getCoins();
    tap(*alert->getYesButton());
    EXPECT_FLOAT_EQ(user()->getCoins(), coins + 300.f);
}

} // namespace
} // namespace lobbytest
