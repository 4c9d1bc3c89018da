// The coin fly-in of a win: five coins per bet won, at least 3 and at most 20, from the
// screen's pool of 20; level 5 only plays the drop sound.
#include "E2eSupport.h"

#include "screen/GameMainView.h"
#include "widgets/ZKImage.h"

namespace e2e {
namespace {

int flyingCoins(const GameMainView& screen)
{
    int count = 0;
    for (const ZKImage* coin : screen.getCoinSprites()) count += coin->isVisible() ? 1 : 0;
    return count;
}

struct FlyIn {
    float bets;
    int coins;
};

class CoinFlyIn : public ::testing::TestWithParam<FlyIn> {};

TEST_P(CoinFlyIn, FliesFiveCoinsPerBetWonWithinThreeToTwenty)
{
    GameHarness game(onLevel(1));
    ASSERT_TRUE(game.waitForGameScreen());
    GameMainView* screen = game.gameScreen();
    ASSERT_EQ(flyingCoins(*screen), 0) << "coins of the pool show before any win";
    screen->addCoinEffect(GetParam().bets * game.level().getBet());
    EXPECT_EQ(flyingCoins(*screen), GetParam().coins);
    game.advance(2.0);
    EXPECT_EQ(game.effectCount("audio/coin_fly.mp3"), 1);
    EXPECT_EQ(game.effectCount("audio/drop_coin.mp3"), 1);
}

INSTANTIATE_TEST_SUITE_P(Wins, CoinFlyIn, ::testing::Values(FlyIn{2.0f, 10}, FlyIn{0.2f, 3}, FlyIn{50.0f, 20}));

TEST(CoinFlyInLevel5, PlaysTheDropSoundOnlyAndFliesNothing)
{
    GameHarness game(onLevel(5));
    ASSERT_TRUE(game.waitForGameScreen());
    GameMainView* screen = game.gameScreen();
    screen->addCoinEffect(2.0f * game.level().getBet());
    EXPECT_EQ(flyingCoins(*screen), 0);
    game.advance(2.0);
    EXPECT_EQ(game.effectCount("audio/coin_fly.mp3"), 0);
    EXPECT_EQ(game.effectCount("audio/drop_coin.mp3"), 1);
}

} // namespace
} // namespace e2e
