// The host's message entry, message by message: the reply text, what it did to the
// profile, the events it posted and what it logged. Each case runs on a freshly booted game
// (200000 coins, 20 gems), so no case sees another's effects.
#include "EventRecorder.h"
#include "GameHarness.h"

#include "base/PlayCounters.h"
#include "core/JavaMessages.h"
#include "data/CoinMeters.h"
#include "data/DataCenter.h"
#include "data/SettingsKeys.h"

#include "engine/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using testsupport::EventRecorder;

const std::vector<std::string> kWatched = {"coin_changed", "gems_changed", "buy_coins_successed", "buy_gems_successed"};
const std::vector<std::string> kNone = {};
const std::vector<std::string> kCoinsBought = {"coin_changed", "buy_coins_successed"};
const std::vector<std::string> kGemsBought = {"gems_changed", "buy_gems_successed"};
constexpr const char* kRefused = R"({"ret":false})";

struct SIncomingCase {
    const char* what;
    std::string message;
    std::string reply;
    double coinsGained;
    double gemsGained;
    const std::vector<std::string>& events;
    const char* logged; ///< a fragment of the log the message leaves, or null
    std::function<void()> before = {};
};

/// Sets the balance as a long-time player's profile holds it.
void toBalance(double coins)
{
    UserInfo* user = DataCenter::getInst()->getUserInfo();
    ASSERT_TRUE(user->addCoins(coins - user->getCoins(), ECoinSource::Gift));
}

std::string deepNesting()
{
    return std::string(100000, '[') + std::string(100000, ']');
}

TEST(IncomingMessages, EachMessageGetsItsReplyAndEffect)
{
    const SIncomingCase cases[] = {
        {"need_ads", R"({"msg_type":"need_ads"})", R"({"ret":false,"need_show":0})", 0, 0, kNone, nullptr},
        {"add_coins", R"({"msg_type":"add_coins","coins":5000})", kRefused, 5000, 0, kCoinsBought, "add coins 5000"},
        {"add_coins up to a billion", R"({"msg_type":"add_coins","coins":1000000000})", kRefused, 1e9f, 0, kCoinsBought,
         "add coins 1000000000"},
        {"add_gems", R"({"msg_type":"add_gems","gems":35})", kRefused, 0, 35, kGemsBought, "add gems 35"},
        {"need_tj decided yes", R"({"msg_type":"need_tj"})", R"({"ret":false,"need":true})", 0, 0, kNone, nullptr,
         [] { eng::SettingsStore::current().setInt(SettingsKeys::kTapjoy, 1); }},
        {"need_tj decided no", R"({"msg_type":"need_tj"})", R"({"ret":false,"need":false})", 0, 0, kNone, nullptr,
         [] { eng::SettingsStore::current().setInt(SettingsKeys::kTapjoy, -1); }},
        {"unlisted type", R"({"msg_type":"show_me_the_money","coins":5})", kRefused, 0, 0, kNone,
         "can't find handler show_me_the_money"},
        {"a type that only starts like a known one", R"({"msg_type":"add_coins\u0000x","coins":5})", kRefused, 0, 0,
         kNone, "can't find handler"},
        {"no msg_type", R"({"coins":5})", kRefused, 0, 0, kNone, "without a string \"msg_type\""},
        {"msg_type not a string", R"({"msg_type":1,"coins":5})", kRefused, 0, 0, kNone, "without a string"},
        {"not an object", R"(["add_coins",5])", kRefused, 0, 0, kNone, "without a string"},
        {"not JSON", "add_coins 5000", kRefused, 0, 0, kNone, "is not JSON"},
        {"cut short", R"({"msg_type":"add_coins","coins":50)", kRefused, 0, 0, kNone, "is not JSON"},
        {"empty", "", kRefused, 0, 0, kNone, "is not JSON"},
        {"nested past any stack", deepNesting(), kRefused, 0, 0, kNone, "without a string"},
        {"NaN", R"({"msg_type":"add_coins","coins":NaN})", kRefused, 0, 0, kNone, "is not JSON"},
        {"number past a double", R"({"msg_type":"add_coins","coins":1e999})", kRefused, 0, 0, kNone, "is not JSON"},
        {"negative coins", R"({"msg_type":"add_coins","coins":-5000})", kRefused, 0, 0, kNone, "not positive"},
        {"zero gems", R"({"msg_type":"add_gems","gems":0})", kRefused, 0, 0, kNone, "not positive"},
        {"fraction", R"({"msg_type":"add_coins","coins":12.5})", kRefused, 0, 0, kNone, "not a whole number"},
        {"whole number written as a fraction", R"({"msg_type":"add_gems","gems":5.0})", kRefused, 0, 0, kNone,
         "not a whole number"},
        {"amount as text", R"({"msg_type":"add_coins","coins":"5000"})", kRefused, 0, 0, kNone, "not a whole number"},
        {"amount missing", R"({"msg_type":"add_gems"})", kRefused, 0, 0, kNone, "\"gems\" is missing"},
        {"past 32 bits", R"({"msg_type":"add_coins","coins":3000000000})", kRefused, 0, 0, kNone, "not a whole number"},
        {"past the balance limit", R"({"msg_type":"add_coins","coins":2000000000})", kRefused, 0, 0, kNone,
         "the balance would pass"},
        // A purchase is refused whole rather than capped: the player would pay for nothing.
        {"up to the balance limit exactly", R"({"msg_type":"add_coins","coins":5000})", kRefused, 5000, 0, kCoinsBought,
         "add coins 5000", [] { toBalance(UserInfo::kBalanceLimit - 5000.0); }},
        {"one coin past the balance limit", R"({"msg_type":"add_coins","coins":5001})", kRefused, 0, 0, kNone,
         "the balance would pass", [] { toBalance(UserInfo::kBalanceLimit - 5000.0); }},
        // Gems have a balance limit of their own: a billion gems take a billion more, to the limit, not one
        // coin's worth past it.
        {"gems up to the balance limit", R"({"msg_type":"add_gems","gems":1000000000})", kRefused, 0, 1e9, kGemsBought,
         "add gems 1000000000", [] { DataCenter::getInst()->getUserInfo()->addGems(1e9 - 20.0); }},
        {"gems past the balance limit", R"({"msg_type":"add_gems","gems":1000001000})", kRefused, 0, 0, kNone,
         "refused a credit of 1000001000 gems: the balance would pass",
         [] { DataCenter::getInst()->getUserInfo()->addGems(1e9 - 20.0); }},
    };
    for (const SIncomingCase& item : cases) {
        SCOPED_TRACE(item.what);
        GameHarness game;
        ASSERT_TRUE(game.waitForGameScreen());
        if (item.before) item.before();
        const double coins = game.user().getCoins();
        const double gems = game.user().getGems();
        EventRecorder events(kWatched);
        EXPECT_EQ(callNativeMessage(item.message), item.reply);
        EXPECT_EQ(game.user().getCoins(), coins + item.coinsGained);
        EXPECT_EQ(game.user().getGems(), gems + item.gemsGained);
        EXPECT_EQ(events.names, item.events);
        if (item.logged) {
            EXPECT_EQ(game.logCount(item.logged), 1u);
        }
        // A credit is the player's at once: it is in the profile before the reply returns.
        EXPECT_EQ(game.profile().getDouble(SettingsKeys::kCoin), coins + item.coinsGained);
    }
}

TEST(IncomingMessages, ACreditIsGivenCapitalOnThePurchasesMeterAndCountedAsAPurchase)
{
    GameHarness game;
    ASSERT_TRUE(game.waitForGameScreen());
    const double given = DataCenter::getInst()->getStatisticsData()->getOriginCapital();
    callNativeMessage(R"({"msg_type":"add_coins","coins":5000})");
    callNativeMessage(R"({"msg_type":"add_coins","coins":-5})");
    EXPECT_FLOAT_EQ(DataCenter::getInst()->getStatisticsData()->getOriginCapital(), given + 5000.f);
    EXPECT_EQ(CoinMeters::read()[static_cast<size_t>(ECoinMeter::Purchases)], 5000.0);
    EXPECT_EQ(PlayCounters::getInst()->count(EPlayedFeature::Purchases), 1);
}

TEST(IncomingMessages, AMessageBeforeTheGameStartedChangesNothing)
{
    // No game runs in this process between harnesses: the profile is not loaded, and a
    // credit now would be overwritten by the load.
    EXPECT_EQ(callNativeMessage(R"({"msg_type":"add_coins","coins":5000})"), kRefused);
    EXPECT_EQ(callNativeMessage(R"({"msg_type":"need_ads"})"), kRefused);
}

} // namespace
