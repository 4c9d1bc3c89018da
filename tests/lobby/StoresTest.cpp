// The coin and gem stores: opened from the top bar's "+" and bought through the host, whose
// credit arrives later while the store stays open. (A broke player meets the out-of-coins
// dialog first: OutOfCoinsTest.cpp.)
#include "LobbyFixture.h"

#include "base/PlayCounters.h"
#include "data/SettingsKeys.h"
#include "dialogs/StorePopView.h"
#include "screen/GameBottomView.h"
#include "widgets/ZKAtlasNumber.h"

namespace lobbytest {
namespace {

// What the desktop host's catalogue sells for coin row 4 and gem row 2.
constexpr float kCoinRowFour = 50000.f;
constexpr float kGemRowTwo = 80.f;
// At 60 frames a second, 40 frames last about 0.67 s, which leaves a margin over the host's delay.
constexpr int kCreditFrames = 40; // past the host's 0.5 s

class Stores : public LobbyTest {
protected:
    // Opens the coin store by the "+" beside the coins and waits for the pop-in to end. Null means
    // that no store is open.
    BuyCoinPopView* openCoinStoreFromTheTopBar()
    {
        tap(*screen().getTopView()->getBuyCoinsBtn());
        game->frames(kPopInFrames);
        return theOpen<BuyCoinPopView>();
    }
};

TEST_F(Stores, TheTopBarsPlusOpensTheCoinStoreCentredWithRowTwoChosen)
{
    boot();
    BuyCoinPopView* store = openCoinStoreFromTheTopBar();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getRowGroup().getButtons().size(), 6u);
    // Rows count from 0, so index 2 is the third of the six. The group's index and the button's
    // own state are checked separately, as both must agree.
    EXPECT_EQ(store->getRowGroup().getSltIndex(), 2);
    EXPECT_TRUE(store->getRowGroup().getButtons()[2]->isSlt());
    // For a store of 786 x 460 on the 1136 x 640 screen this gives the corner (175, 90).
    EXPECT_EQ(store->getPosition(), eng::Vec2((1136.f - 786.f) / 2.f, (640.f - 460.f) / 2.f));
    EXPECT_TRUE(store->isModal());
    EXPECT_EQ(PlayCounters::getInst()->count(EPlayedFeature::StoreOpened), 1);
}

TEST_F(Stores, BuyingARowAsksTheHostWhoseCreditArrivesWhileTheStoreStaysOpen)
{
    boot();
    BuyCoinPopView* store = openCoinStoreFromTheTopBar();
    ASSERT_NE(store, nullptr);
    // The balance before the purchase; the later checks add the row's coins to it, so they do not
    // depend on what a new player starts with.
    const double coins = user()->getCoins();
    const size_t before = sentCount();
    // Tapping a row only chooses it. The request goes out with the buy button and carries the
    // chosen index, here 4.
    tap(*store->getRowGroup().getButtons()[4]);
    EXPECT_EQ(store->getRowGroup().getSltIndex(), 4);
    tap(*store->getBuyButton());
    EXPECT_EQ(game->logCount("Buy coin index is 4"), 1u);
    // Two frames are enough for the request to go out but far short of the host's delay, so the
    // balance must still be the old one.
    game->frames(2);
    EXPECT_EQ(sentSince(before, "iap_buy_coins"), (std::vector<std::string>{R"({"msg_type":"iap_buy_coins","coins":4})"}));
    EXPECT_FLOAT_EQ(user()->getCoins(), coins) << "nothing is credited before the host says so";

    game->frames(kCreditFrames);
    EXPECT_FLOAT_EQ(user()->getCoins(), coins + kCoinRowFour);
    EXPECT_EQ(user()->getNeedShowAds(), -1);
    EXPECT_EQ(theOpen<BuyCoinPopView>(), store) << "the store stays open";
    // The balance is already right here; the top bar's number is given another second before it is
    // compared.
    game->advance(1.0);
    EXPECT_DOUBLE_EQ(screen().getTopView()->getCoinLabel()->getValue(), coins + kCoinRowFour);

    tap(*store->getCloseButton());
    EXPECT_EQ(theOpen<BuyCoinPopView>(), nullptr);
}

TEST_F(Stores, TheGemStoreOpensOnTheCurrentScreenAndSellsGems)
{
    boot();
    // The gem store is opened by its own static call, with no button involved, and returns null if
    // it could not open.
    ASSERT_NE(BuyGemPopView::show(), nullptr);
    game->frames(kPopInFrames);
    BuyGemPopView* store = theOpen<BuyGemPopView>();
    ASSERT_NE(store, nullptr);
    const double gems = user()->getGems();
    const size_t before = sentCount();
    // No row is tapped first, so the purchase uses the row chosen on opening: index 2 in the
    // request, and 80 gems in the credit.
    tap(*store->getBuyButton());
    game->frames(kCreditFrames);
    EXPECT_EQ(sentSince(before, "iap_buy_gems"), (std::vector<std::string>{R"({"msg_type":"iap_buy_gems","gems":2})"}));
    EXPECT_FLOAT_EQ(user()->getGems(), gems + kGemRowTwo);
    // The label shows whole gems without a decimal part, so the expected sum is cut to an int
    // before it becomes text.
    EXPECT_EQ(screen().getBottomView()->getGemLabel()->getString(), std::to_string(static_cast<int>(gems + kGemRowTwo)))
        << "the bottom bar shows the gems bought";
    EXPECT_EQ(game->logCount("Buy gem index is 2"), 1u);
}

} // namespace
} // namespace lobbytest
