// The prize banner of the bonus games: one per game screen, its rise, the coins' flight to
// the counter while the amount rolls down, and its end.
#include "BonusFixture.h"

#include "bonus/CoinFlyLabel.h"
#include "widgets/ZKImage.h"
#include "widgets/ZKLabelNumber.h"

#include "engine/render/OffscreenRenderer.h"

using bonustest::BonusTest;

namespace {

// Converts seconds to frames at 60 a second. The added 0.5 rounds to the nearest frame, since the
// cast alone would cut a product such as 17.999 to 17 instead of 18.
int framesFor(double seconds)
{
    return static_cast<int>(seconds * 60.0 + 0.5);
}

TEST_F(BonusTest, ThePrizeBannerRisesFliesItsCoinsToTheCounterAndHidesAsItReachesZero)
{
    GameMainView* view = openLevel(3);
    int firstGone = 0;
    int secondGone = 0;
    CoinFlyLabel* banner = CoinFlyLabel::showOnGameScreen(*view, 1200.f, [&] { ++firstGone; });
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(view->getPopLayer()->getChildByTag(CoinFlyLabel::kTag), banner);
    // No frame has run since the first show, so the waiter counted below is called inside this
    // second call, not by a timer.
    EXPECT_EQ(CoinFlyLabel::showOnGameScreen(*view, 300.f, [&] { ++secondGone; }), banner)
        << "one banner per screen, shown again";
    EXPECT_EQ(firstGone, 1) << "a show cut short lets its waiter go at once";
    EXPECT_EQ(banner->getAmountLabel()->getValue(), 300.f);
    EXPECT_EQ(banner->getAmountLabel()->getString(), "300 coins");
    EXPECT_FLOAT_EQ(banner->getPositionY(), CoinFlyLabel::kY - 800.f);

    frames(framesFor(0.3) + 1);
    EXPECT_EQ(banner->getPosition(), eng::Vec2(CoinFlyLabel::kX, CoinFlyLabel::kY));
    EXPECT_FALSE(banner->getCoins()[0]->isVisible()) << "the coins wait for 1.6 s";

    // 19 frames have run; 79 more make 98, just past the 96 of 1.6 s.
    frames(framesFor(1.3) + 1); // 1.6 s since the show
    for (ZKImage* coin : banner->getCoins()) EXPECT_TRUE(coin->isVisible());
    // Now 212 frames in, four short of the 216 (3.6 s) at which the roll ends.
    frames(framesFor(1.9));
    EXPECT_TRUE(banner->isVisible());
    EXPECT_GT(banner->getAmountLabel()->getValue(), 0.f) << "still rolling down";
    EXPECT_EQ(secondGone, 0);
    // The amount reaches 0 two seconds into the flight, and the banner goes with it.
    frames(framesFor(0.1) + 2);
    EXPECT_EQ(banner->getAmountLabel()->getValue(), 0.f);
    // Coin positions are relative to the banner, so they are converted before being compared with
    // a point on the screen.
    const eng::Vec2 counter = banner->convertToWorldSpace(banner->getCoins()[4]->getPosition());
    EXPECT_NEAR(counter.x, CoinFlyLabel::kX - 94.f, 0.5f) << "the last coin reached the coin counter";
    EXPECT_NEAR(counter.y, CoinFlyLabel::kY + 442.f, 0.5f);
    EXPECT_FALSE(banner->isVisible());
    EXPECT_EQ(secondGone, 1);
    frames(framesFor(3.0));
    EXPECT_EQ(secondGone, 1) << "told once";
}

TEST_F(BonusTest, ThePrizeBannerReadsYouWinAndThePrizeOverTheScreen)
{
    auto renderer = eng::OffscreenRenderer::create(1136, 640);
    ASSERT_TRUE(renderer);
    app->setRenderer(renderer.get());
    CoinFlyLabel::showOnGameScreen(*openLevel(3), 12345.f);
    // One second falls after the 0.3 s rise and before the coins appear at 1.6 s, so the banner is
    // captured at rest.
    frames(framesFor(1.0));
    EXPECT_TRUE(app->saveScreenshot(std::string(SLOTS_ASSET_DIR) + "/../bonus-coin-banner.png"));
    // The app was given a raw pointer, so it must let go before the local renderer is destroyed at
    // the end of the test.
    app->setRenderer(nullptr);
}

} // namespace
