// A seeded auto-spin game of level 4 on the headless harness, drawn, until the Titan falls
// once: the award reaches the balance at the fall, the fight starts again and auto-spin
// plays on; the coin ledger stays exact spin by spin. Pictures of the duel under way, of a
// lost fight (when one comes first), of the won fight's message and of the restarted fight
// are left in the build tree for a person to look at.
#include "E2eSupport.h"

#include "FightMode.h"
#include "GameFighter.h"
#include "GameMainView.h"
#include "PlayCounters.h"

#include "engine/scene/Layer.h"

namespace e2e {
namespace {

constexpr double kMostSeconds = 900.0;

std::string picture(const std::string& name)
{
    return GameHarness::screenshotDir() + "/" + name;
}

bool attackFlying(GameMainView& screen)
{
    return screen.getPopLayer()->getChildByTag(GameFighter::kAttackTag) != nullptr;
}

TEST(FightRun, LevelFourPlaysUntilTheTitanFallsAndFightsOn)
{
    GameHarness game(onLevel(4, 2, true));
    ASSERT_TRUE(game.waitForGameScreen());
    GameMainView* screen = game.gameScreen();
    FightMode* fight = screen->getFightMode();
    ASSERT_NE(fight, nullptr);
    PlayCounters* counters = PlayCounters::getInst();
    const int wonBefore = counters->count(EPlayedFeature::FightsWon);
    const int lostBefore = counters->count(EPlayedFeature::FightsLost);
    const double start = game.user().getCoins();
    ASSERT_TRUE(game.holdIntoAutoSpin());

    bool flightShot = false, lossShot = false;
    float pool = 0.0f, coins = 0.0f;
    ASSERT_TRUE(game.runUntil(
        [&] {
            if (!flightShot && attackFlying(*screen)) {
                game.advance(0.7); // half-way
                EXPECT_TRUE(game.saveScreenshot(picture("fight-under-way.png")));
                flightShot = true;
            }
            if (!lossShot && counters->count(EPlayedFeature::FightsLost) > lostBefore) {
                game.advance(0.5); // "you lost" has risen
                EXPECT_TRUE(game.saveScreenshot(picture("fight-lost.png")));
                lossShot = true;
            }
            if (counters->count(EPlayedFeature::FightsWon) > wonBefore) return true;
            pool = fight->getPool();
            coins = game.user().getCoins();
            return false;
        },
        kMostSeconds))
        << "the Titan never fell";
    EXPECT_GE(pool, 30.0f * game.level().getBet());
    EXPECT_NEAR(game.user().getCoins(), coins + pool, 0.5) << "the pool is paid at the fall";
    game.advance(0.5);
    EXPECT_TRUE(game.saveScreenshot(picture("fight-won.png")));

    ASSERT_TRUE(game.runUntil([&] { return fight->isEnemyAttacking(); }, 8.0)) << "the fight starts again";
    EXPECT_FLOAT_EQ(fight->getTitan()->getHp(), 30.0f);
    const size_t spinsAtRestart = game.spinCount();
    ASSERT_TRUE(game.runUntil([&] { return game.spinCount() >= spinsAtRestart + 2; }, 60.0)) << "auto-spin plays on";
    EXPECT_TRUE(game.saveScreenshot(picture("fight-restarted.png")));
    EXPECT_EQ(game.spinButton()->getState(), SpinBtn::kStateAutoSpin);

    double balance = start;
    for (const SpinRecord& spin : game.spins()) {
        balance += -spin.bet + spin.win + spin.reward;
        ASSERT_NEAR(spin.coins, balance, 0.5) << "the ledger broke at spin " << spin.number;
    }
    expectHealthy(game);
}

} // namespace
} // namespace e2e
