// Credits that name their purchase: the id is checked at the door, kept in the profile with
// the credit, and a purchase delivered again is answered as before without a second credit.
// Each case runs on a freshly booted game on a profile file of its own.
#include "EventRecorder.h"
#include "GameHarness.h"
#include "TempDir.h"

#include "core/JavaMessages.h"
#include "data/CreditedPurchases.h"
#include "data/DataCenter.h"

#include "engine/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::EventRecorder;

// Events are compared as whole ordered lists, so a credit must announce the changed balance before
// the purchase. The cases hold these vectors by reference, so the vectors must outlive them.
const std::vector<std::string> kWatched = {"coin_changed", "gems_changed", "buy_coins_successed", "buy_gems_successed"};
const std::vector<std::string> kNone = {};
const std::vector<std::string> kCoinsBought = {"coin_changed", "buy_coins_successed"};
const std::vector<std::string> kGemsBought = {"gems_changed", "buy_gems_successed"};
// Credited, repeated and refused purchases get this same reply, so the tests tell them apart by
// balance, events and log.
constexpr const char* kReply = R"({"ret":false})";

// `idMember` goes in as raw JSON, name included, so a case can send an id of the wrong type or
// another member altogether: "x":1 gives {"msg_type":"add_coins","coins":5000,"x":1}.
std::string coinsFor(const std::string& idMember, int coins = 5000)
{
    return R"({"msg_type":"add_coins","coins":)" + std::to_string(coins) + "," + idMember + "}";
}

// The id is put between quotes unescaped, so a caller writes JSON escapes itself: GPA\"1 in the
// message is read as GPA"1.
std::string coinsWithId(const std::string& id, int coins = 5000)
{
    return coinsFor(R"("purchase_id":")" + id + "\"", coins);
}

std::string gemsWithId(const std::string& id, int gems = 35)
{
    return R"({"msg_type":"add_gems","gems":)" + std::to_string(gems) + R"(,"purchase_id":")" + id + "\"}";
}

struct SPurchaseCase {
    const char* what;
    std::vector<std::string> before; ///< delivered first, their effects not counted
    std::string message;
    double coinsGained;
    double gemsGained;
    const std::vector<std::string>& events;
    std::string logged; ///< a fragment of the log the message leaves
};

std::string creditedLine(const std::string& id)
{
    return "purchase " + id + " credited";
}

TEST(PurchaseIds, EachIdIsCheckedAtTheDoorAndCreditedOnce)
{
    // A store's order number and a base64 purchase token at the longest an id may be.
    const std::string order = "GPA.3374-5519-0921-44610";
    // Exactly kLongestId characters, the last two being "/="; the one "a" added to it below makes
    // the shortest id that is too long.
    const std::string longest = std::string(CreditedPurchases::kLongestId - 2, 'a') + "/=";
    const std::string refusedId = "refused a credit: \"purchase_id\"";
    const std::string again = "was credited before: not again";
    // Where the earlier delivery was refused, for -5 coins or for 2000000000 that would pass the
    // balance limit, the same id must still pay 5000 later: an id kept for a failed credit would
    // cost the player the purchase.
    const SPurchaseCase cases[] = {
        {"a new id", {}, coinsWithId(order), 5000, 0, kCoinsBought, creditedLine(order)},
        {"gems with a new id", {}, gemsWithId("1000000812345678"), 0, 35, kGemsBought, creditedLine("1000000812345678")},
        {"an id at the longest", {}, coinsWithId(longest), 5000, 0, kCoinsBought, creditedLine(longest)},
        {"every character an id may hold", {}, coinsWithId("aZ09._-:+/="), 5000, 0, kCoinsBought, creditedLine("aZ09._-:+/=")},
        {"the same id again", {coinsWithId(order)}, coinsWithId(order), 0, 0, kNone, again},
        {"the same id for another amount", {coinsWithId(order)}, coinsWithId(order, 9000), 0, 0, kNone, again},
        {"an id of coins delivered as gems", {coinsWithId(order)}, gemsWithId(order), 0, 0, kNone, again},
        {"an id delivered again among others", {coinsWithId("a"), coinsWithId(order), gemsWithId("b")}, coinsWithId(order),
         0, 0, kNone, again},
        {"ids differing in case are two purchases", {coinsWithId("abc")}, coinsWithId("ABC"), 5000, 0, kCoinsBought,
         creditedLine("ABC")},
        {"a refused credit keeps no id", {coinsWithId(order, -5)}, coinsWithId(order), 5000, 0, kCoinsBought,
         creditedLine(order)},
        {"a credit past the limit keeps no id", {coinsWithId(order, 2000000000)}, coinsWithId(order), 5000, 0, kCoinsBought,
         creditedLine(order)},
        {"without an id the same credit pays again", {coinsFor(R"("x":1)")}, coinsFor(R"("x":1)"), 5000, 0, kCoinsBought,
         "add coins 5000"},
        {"an id one past the longest", {}, coinsWithId(longest + "a"), 0, 0, kNone, refusedId},
        {"an empty id", {}, coinsWithId(""), 0, 0, kNone, refusedId},
        {"an id with a space", {}, coinsWithId("GPA 1"), 0, 0, kNone, refusedId},
        {"an id with a quote", {}, coinsWithId(R"(GPA\"1)"), 0, 0, kNone, refusedId},
        {"an id with a line break", {}, coinsWithId(R"(GPA\n1)"), 0, 0, kNone, refusedId},
        {"an id with a NUL", {}, coinsWithId(R"(GPA\u00001)"), 0, 0, kNone, refusedId},
        {"an id beyond ASCII", {}, coinsWithId("GPA\xc3\xa9"), 0, 0, kNone, refusedId},
        {"an id as a number", {}, coinsFor(R"("purchase_id":12345)"), 0, 0, kNone, "is not a string"},
        {"an id as null", {}, coinsFor(R"("purchase_id":null)"), 0, 0, kNone, "is not a string"},
        {"an id as an array", {}, coinsFor(R"("purchase_id":["GPA.1"])"), 0, 0, kNone, "is not a string"},
        {"a good id with a bad amount", {}, coinsWithId(order, 0), 0, 0, kNone, "not positive"},
    };
    for (const SPurchaseCase& item : cases) {
        SCOPED_TRACE(item.what);
        // A new game for each case, since several use the same order id and one left from an
        // earlier case would turn a credit into a repeat.
        GameHarness game;
        ASSERT_TRUE(game.waitForGameScreen());
        for (const std::string& earlier : item.before) EXPECT_EQ(callNativeMessage(earlier), kReply);
        // Read after the earlier deliveries: when the same id comes again, coins already stand at
        // 205000 here and must stay there.
        const double coins = game.user().getCoins();
        const double gems = game.user().getGems();
        // An earlier delivery may have logged the same fragment: without an id, "add coins 5000"
        // is already there once and must reach two.
        const size_t loggedBefore = game.logCount(item.logged);
        EventRecorder events(kWatched);
        EXPECT_EQ(callNativeMessage(item.message), kReply);
        EXPECT_FLOAT_EQ(game.user().getCoins(), coins + item.coinsGained);
        EXPECT_FLOAT_EQ(game.user().getGems(), gems + item.gemsGained);
        EXPECT_EQ(events.names, item.events);
        EXPECT_EQ(game.logCount(item.logged), loggedBefore + 1);
    }
}

TEST(PurchaseIds, TheIdsCreditedStayInTheProfileFileForTheNextStart)
{
    TempDir folder;
    GameHarness::Options options;
    // Both runs open this one file; `folder` is declared before either game, so it is destroyed
    // after both.
    options.profilePath = folder.file("profile.db");
    float coins = 0.0f;
    float gems = 0.0f;
    {
        // The inner scope ends the first run before the second opens the profile, so what the
        // second knows of these ids comes from the file.
        GameHarness game(options);
        ASSERT_TRUE(game.waitForGameScreen());
        coins = game.user().getCoins();
        gems = game.user().getGems();
        callNativeMessage(coinsWithId("GPA.1"));
        callNativeMessage(gemsWithId("GPA.2"));
    }
    GameHarness again(options);
    ASSERT_TRUE(again.waitForGameScreen());
    EXPECT_FLOAT_EQ(again.user().getCoins(), coins + 5000);
    EXPECT_FLOAT_EQ(again.user().getGems(), gems + 35);
    callNativeMessage(coinsWithId("GPA.1"));
    callNativeMessage(gemsWithId("GPA.2"));
    // A new id still pays after the restart: 5000 from the first run plus 700 makes 5700, while
    // the two repeats add nothing.
    callNativeMessage(coinsWithId("GPA.3", 700));
    EXPECT_FLOAT_EQ(again.user().getCoins(), coins + 5700);
    EXPECT_FLOAT_EQ(again.user().getGems(), gems + 35);
    EXPECT_EQ(again.logCount("was credited before: not again"), 2u);
}

TEST(PurchaseIds, TheNewestIdsAreKeptAndTheOldestGoes)
{
    GameHarness game;
    ASSERT_TRUE(game.waitForGameScreen());
    const auto id = [](int n) { return "order-" + std::to_string(n); };
    // Ids 0 to kKept inclusive are one more than the profile keeps, so the last credit pushes out
    // order-0.
    for (int n = 0; n <= CreditedPurchases::kKept; ++n) callNativeMessage(coinsWithId(id(n), 1));
    const double coins = game.user().getCoins();
    // The oldest of kKept + 1 is forgotten; the next oldest and the newest are still known.
    callNativeMessage(coinsWithId(id(1), 1));
    callNativeMessage(coinsWithId(id(CreditedPurchases::kKept), 1));
    EXPECT_FLOAT_EQ(game.user().getCoins(), coins);
    // Crediting order-0 again stores one more id and so pushes another out, which is why the ids
    // that must still be known are tried first.
    callNativeMessage(coinsWithId(id(0), 1));
    EXPECT_FLOAT_EQ(game.user().getCoins(), coins + 1);
    // Asking for up to 1000 records lets a surplus show; a request for just kKept would hide it.
    EXPECT_EQ(game.profile().latestRecords(CreditedPurchases::kKind, 1000).size(),
              static_cast<size_t>(CreditedPurchases::kKept));
}

} // namespace
