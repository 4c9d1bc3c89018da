// The desktop player's in-process host answers the game's messages the way a phone
// without sibling apps and without ads does, and keeps what the game sent.
#include "E2eSupport.h"

#include "DesktopHost.h"

#include "engine/host/JavaHost.h"

namespace e2e {
namespace {

// Only the reply text is passed on and the result's `found` flag is dropped, so the tests that ask
// whether the method exists at all call JavaHost themselves.
std::optional<std::string> callHost(const std::string& message)
{
    return eng::JavaHost::instance()
        .callStaticStringMethod(DesktopHost::kClassName, DesktopHost::kMethodName, DesktopHost::kSignature, message)
        .value;
}

TEST(HostMessages, ASiblingAppIsNeverInstalledAndNothingElseIsAnswered)
{
    // The harness has to stay alive through the calls: once it is gone the same lookup finds
    // nothing, as the last test checks.
    GameHarness game;
    ASSERT_TRUE(game.started());
    EXPECT_EQ(callHost(R"({"msg_type":"has_installed","package":"com.lumenforge.vp"})"), std::optional<std::string>(R"({"has":false})"));
    EXPECT_EQ(callHost(R"({"msg_type":"ads_show"})"), std::nullopt);
    EXPECT_EQ(callHost(R"({"msg_type":"iap_buy_coins","coins":2})"), std::nullopt);
    EXPECT_EQ(callHost("not json"), std::nullopt);
    // Unanswered messages are still recorded, in the order sent; text that is not JSON is kept
    // with an empty type.
    EXPECT_EQ(game.hostMessageTypes(), (std::vector<std::string>{"has_installed", "ads_show", "iap_buy_coins", ""}));
    EXPECT_EQ(game.logCount("host received {\"msg_type\":\"ads_show\"}"), 1u);
}

TEST(HostMessages, AnotherMethodOrSignatureIsNotFound)
{
    GameHarness game;
    ASSERT_TRUE(game.started());
    // Each of the two lookups changes one part and keeps the others right, so name and signature
    // are shown to matter separately.
    EXPECT_FALSE(eng::JavaHost::instance().callStaticStringMethod(DesktopHost::kClassName, "onOtherMessage",
                                                                  DesktopHost::kSignature, "{}").found);
    EXPECT_FALSE(eng::JavaHost::instance().callStaticStringMethod(DesktopHost::kClassName, DesktopHost::kMethodName,
                                                                  "(I)V", "{}").found);
}

TEST(HostMessages, APurchaseCreditsTheCoinsAsGivenCapitalAndTellsTheGame)
{
    GameHarness game;
    ASSERT_TRUE(game.waitForGameScreen());
    // Set up after the game screen is reached and before the purchase, so it hears this purchase.
    // Its list only selects names; the order checked below is the order of firing, balance change
    // first.
    EventRecorder events({"buy_coins_successed", "coin_changed"});
    const double coins = game.user().getCoins();
    const double given = DataCenter::getInst()->getStatisticsData()->getOriginCapital();
    game.session().host().simulateCoinPurchase(5000);
    EXPECT_FLOAT_EQ(game.user().getCoins(), coins + 5000.0f);
    EXPECT_FLOAT_EQ(DataCenter::getInst()->getStatisticsData()->getOriginCapital(), given + 5000.0f);
    EXPECT_EQ(events.names, (std::vector<std::string>{"coin_changed", "buy_coins_successed"}));
    EXPECT_EQ(game.logCount("add coins 5000"), 1u);
}

TEST(HostMessages, NoHostIsLeftBehindAfterTheGame)
{
    { GameHarness game; }
    // The inner scope has already destroyed the harness here, so this lookup runs with no game
    // alive.
    EXPECT_FALSE(eng::JavaHost::instance()
                     .callStaticStringMethod(DesktopHost::kClassName, DesktopHost::kMethodName, DesktopHost::kSignature, "{}")
                     .found);
}

} // namespace
} // namespace e2e
