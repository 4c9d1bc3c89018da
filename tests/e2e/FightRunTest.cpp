// Level 4 played as --autoplay plays it, until the Titan falls once: auto-spin through the
// flow by a held finger, the fight turns between spins, the award reaching the balance at
// the fall, the fight starting again and auto-spin playing on, the coin ledger exact spin
// by spin and the summary's features line counting the fight. Pictures of the duel under
// way, of a lost fight (when one comes first), of the won fight's message and of the
// restarted fight are left in the build tree for a person to look at.
#include "E2eSupport.h"
#include "RealFrame.h"

#include "AutoPlay.h"
#include "base/PlayCounters.h"
#include "data/SettingsKeys.h"
#include "screen/FightMode.h"
#include "screen/GameFighter.h"
#include "screen/GameMainView.h"

#include "engine/base/Clock.h"
#include "engine/scene/Layer.h"
#include "engine/store/SettingsStore.h"

namespace e2e {
namespace {

constexpr double kMostSeconds = 1200.0;

bool attackFlying(GameMainView& screen)
{
    return screen.getPopLayer()->getChildByTag(GameFighter::kAttackTag) != nullptr;
}

/// One drawn frame, checked as a real one and left as `name` in the pictures' folder.
void picture(GameHarness& game, const std::string& name)
{
    ASSERT_TRUE(game.drawFrame());
    EXPECT_TRUE(realframe::isRealFrame(game.lastFrame())) << name;
    EXPECT_TRUE(game.saveScreenshot(GameHarness::screenshotDir() + "/" + name));
}

TEST(FightRun, AutoplayFightsUntilTheTitanFallsAndFightsOn)
{
    // The hour bonus is not due in this run (the ledger below counts stakes, wins and
    // rewards): a first start installs the profile, then the bonus is taken just now.
    TempDir dir;
    GameHarness::Options options = onLevel(4, 2);
    options.profilePath = dir.file("profile.db");
    {
        GameHarness install(options);
        ASSERT_TRUE(install.waitForGameScreen());
    }
    eng::SettingsStore::openFile(options.profilePath)
        ->setInt(SettingsKeys::kHourBonusTime, static_cast<int>(eng::Clock::now()));
    GameHarness game(options);
    ASSERT_TRUE(game.waitForGameScreen());
    GameMainView* screen = game.gameScreen();
    FightMode* fight = screen->getFightMode();
    ASSERT_NE(fight, nullptr);
    PlayCounters* counters = PlayCounters::getInst();
    counters->reset();
    const double start = game.user().getCoins();
    AutoPlay autoPlay;

    bool flightShot = false, lossShot = false;
    float pool = 0.0f, coins = 0.0f;
    const bool won = game.runUntil(
        [&] {
            autoPlay.update(game.session());
            if (!flightShot && attackFlying(*screen)) {
                game.advance(0.7); // half-way
                picture(game, "fight-under-way.png");
                flightShot = true;
            }
            if (!lossShot && counters->count(EPlayedFeature::FightsLost) > 0) {
                game.advance(0.5); // "you lost" has risen
                picture(game, "fight-lost.png");
                lossShot = true;
            }
            if (counters->count(EPlayedFeature::FightsWon) > 0) return true;
            pool = fight->getPool();
            coins = game.user().getCoins();
            return false;
        },
        kMostSeconds);
    ASSERT_TRUE(won) << "the Titan never fell: " << counters->describe();
    EXPECT_TRUE(autoPlay.isEngaged());
    EXPECT_GE(pool, 30.0f * game.level().getBet());
    EXPECT_NEAR(game.user().getCoins(), coins + pool, 0.5) << "the pool is paid at the fall";
    game.advance(0.5);
    picture(game, "fight-won.png");

    ASSERT_TRUE(game.runUntil(
        [&] {
            autoPlay.update(game.session());
            return fight->isEnemyAttacking();
        },
        8.0))
        << "the fight starts again";
    EXPECT_FLOAT_EQ(fight->getTitan()->getHp(), 30.0f);
    EXPECT_FLOAT_EQ(fight->getPool(), 0.0f);
    const size_t spinsAtRestart = game.spinCount();
    ASSERT_TRUE(game.runUntil(
        [&] {
            autoPlay.update(game.session());
            return game.spinCount() >= spinsAtRestart + 2;
        },
        60.0))
        << "auto-spin plays on";
    picture(game, "fight-restarted.png");
    EXPECT_EQ(game.spinButton()->getState(), SpinBtn::kStateAutoSpin);

    const std::string features = counters->describe();
    const std::string lost = std::to_string(counters->count(EPlayedFeature::FightsLost));
    EXPECT_NE(features.find("fights-won 1, fights-lost " + lost + ","), std::string::npos) << features;
    double balance = start;
    for (const SpinRecord& spin : game.spins()) {
        balance += -spin.bet + spin.win + spin.reward;
        ASSERT_NEAR(spin.coins, balance, 0.5) << "the ledger broke at spin " << spin.number;
    }
    expectHealthy(game);
}

} // namespace
} // namespace e2e
