// Level 4's fight as the profile file keeps it: the game closed and started again, killed
// while the hero's blow is on its way, and killed once the Titan's fall was decided. What
// the next start must show or pay is read from the file with SQLite, not with the game.
#include "KillSupport.h"

#include "base/PlayCounters.h"
#include "data/DataCenter.h"
#include "screen/FightMode.h"
#include "screen/GameFighter.h"
#include "screen/GameMainView.h"

namespace e2e {
namespace {

constexpr int kLevel = 4;

FightMode* fightOf(const GameHarness& game)
{
    GameMainView* screen = game.gameScreen();
    return screen ? screen->getFightMode() : nullptr;
}

/// The one open fight record of `raw`, or 0.
long long openFight(const RawProfile& raw)
{
    for (const auto& [id, state] : raw.openState) {
        if (state.count(FightMode::kHeroState) && state.count(FightMode::kTitanState)) return id;
    }
    return 0;
}

/// A new start on `profile` shows the fight the file holds: same record, pool and hit points.
void expectShown(const GameHarness& game, const RawProfile& file, long long id)
{
    FightMode* fight = fightOf(game);
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(fight->getRecord().id, id);
    EXPECT_NEAR(fight->getPool(), file.openHeld.at(id), 0.01);
    EXPECT_NEAR(fight->getHero()->getHp(), file.openState.at(id).at(FightMode::kHeroState), 1e-3);
    EXPECT_NEAR(fight->getTitan()->getHp(), file.openState.at(id).at(FightMode::kTitanState), 1e-3);
    EXPECT_TRUE(fight->isEnemyAttacking());
}

TEST(FightKept, TheFightComesBackWhenTheGameStartsAgain)
{
    TempDir dir;
    const std::string profile = dir.file("profile.db");
    {
        GameHarness game(onProfile(profile, kLevel, 5));
        ASSERT_TRUE(game.waitForGameScreen());
        ASSERT_TRUE(game.holdIntoAutoSpin());
        FightMode* fight = fightOf(game);
        ASSERT_NE(fight, nullptr);
        // Both fighters hit, and no spin under way that the next start would settle.
        ASSERT_TRUE(game.runUntil(
            [&] {
                return fight->getHero()->getHp() < 30.0f && fight->getTitan()->getHp() < 30.0f &&
                       fight->isEnemyAttacking() && !game.session().spins().inSpin();
            },
            kMostGameSeconds));
    }
    const RawProfile closed = readProfile(profile);
    const long long id = openFight(closed);
    ASSERT_NE(id, 0);
    EXPECT_GT(closed.openHeld.at(id), 0.0);
    EXPECT_LT(closed.openState.at(id).at(FightMode::kHeroState), 30.0);
    EXPECT_LT(closed.openState.at(id).at(FightMode::kTitanState), 30.0);

    GameHarness again(onProfile(profile, kLevel, 6));
    ASSERT_TRUE(again.waitForGameScreen());
    expectShown(again, closed, id);
    EXPECT_NEAR(again.user().getCoins(), closed.coins, 0.01);
}

// Killed just after a winning spin sent the hero's blow: the next start shows the Titan hit
// and the pool holding the win, and settles nothing (the win had reached the pool).
TEST(FightKept, AKillWhileTheHerosBlowFliesKeepsTheBlowAndThePool)
{
    TempDir dir;
    const std::string profile = dir.file("profile.db");
    ASSERT_TRUE(killedAt(profile, kLevel, 5, {"the hero strikes", "flow exectue checkFightEnd", 1}, autoSpin));
    const RawProfile killed = readProfile(profile);
    EXPECT_TRUE(killed.openSpins.empty());
    const long long id = openFight(killed);
    ASSERT_NE(id, 0);
    EXPECT_LT(killed.openState.at(id).at(FightMode::kTitanState), 30.0) << "the blow in flight is kept";

    GameHarness restarted(onProfile(profile, kLevel, 6));
    ASSERT_TRUE(restarted.waitForGameScreen());
    EXPECT_EQ(restarted.logCount("completed at start"), 0u);
    expectShown(restarted, killed, id);
    EXPECT_NEAR(restarted.user().getCoins(), killed.coins, 0.01);
}

// Killed once the hero's last blow was on its way: the Titan has fallen for the profile, so
// the next visit of level 4 pays the pool, once.
TEST(FightKept, AKillAfterTheTitansFallPaysThePoolOnceOnTheNextVisit)
{
    TempDir dir;
    const std::string profile = dir.file("profile.db");
    ASSERT_TRUE(killedAt(profile, kLevel, 5, {"the Titan falls", "flow exectue checkFightEnd", 1}, autoSpin));
    const RawProfile killed = readProfile(profile);
    const long long id = openFight(killed);
    ASSERT_NE(id, 0);
    EXPECT_EQ(killed.openState.at(id).at(FightMode::kTitanState), 0.0);
    const double pool = killed.openHeld.at(id);
    EXPECT_GE(pool, 30 * 500.0) << "at least 30 bets of wins felled the Titan";

    // Each game counts its features from nothing, as a new process does.
    {
        GameHarness restarted(onProfile(profile, kLevel, 6));
        ASSERT_TRUE(restarted.waitForGameScreen());
        restarted.advance(1.0);
        EXPECT_NEAR(restarted.user().getCoins(), killed.coins + pool, 0.01);
        EXPECT_FALSE(fightOf(restarted)->isEnemyAttacking()) << "the award shows; the next fight comes after it";
        EXPECT_EQ(PlayCounters::getInst()->count(EPlayedFeature::FightsWon), 1);
    }
    const RawProfile paid = readProfile(profile);
    ASSERT_EQ(paid.closedHeld.count(id), 1u);
    EXPECT_EQ(paid.openHeld.count(id), 0u);
    EXPECT_NEAR(paid.coins, killed.coins + pool, 0.01);

    GameHarness again(onProfile(profile, kLevel, 7));
    ASSERT_TRUE(again.waitForGameScreen());
    again.advance(1.0);
    EXPECT_NEAR(again.user().getCoins(), paid.coins, 0.01) << "paid once";
    EXPECT_EQ(PlayCounters::getInst()->count(EPlayedFeature::FightsWon), 0) << "no second award";
}

} // namespace
} // namespace e2e
