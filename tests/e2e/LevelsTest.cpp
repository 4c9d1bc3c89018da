// Every level plays 200 auto-spins through its flow with nothing missing, no message box,
// and an exact coin ledger: the balance is the start minus every stake plus every win and
// every reward, spin by spin.
#include "E2eSupport.h"

#include "AutoPlay.h"
#include "DataCenter.h"
#include "GameMainView.h"
#include "SpinBtn.h"

#include <cmath>

namespace e2e {
namespace {

constexpr size_t kSpins = 200;

class LevelRun : public ::testing::TestWithParam<int> {};

TEST_P(LevelRun, TwoHundredAutoSpinsKeepTheLedgerExact)
{
    const int level = GetParam();
    GameHarness game(onLevel(level, 100 + level));
    ASSERT_TRUE(game.waitForGameScreen());
    const double start = game.user().getCoins();
    ASSERT_TRUE(game.holdIntoAutoSpin());
    // Generous: a spin with a long cascade and its celebrations takes well under 30 s.
    ASSERT_TRUE(game.runUntil(
        [&] {
            // The player's part where the flow waits: a won free-spin run is started and the
            // lamps question is closed, as --autoplay does.
            if (GameMainView* screen = game.gameScreen()) AutoPlay::answerPrompts(*screen, AutoPlay::kFinger);
            return game.spinCount() >= kSpins;
        },
        30.0 * kSpins))
        << "auto-spin stopped after " << game.spinCount() << " spins";

    double balance = start;
    for (const SpinRecord& spin : game.spins()) {
        EXPECT_EQ(spin.level, level);
        EXPECT_GT(spin.bet, 0.0f);
        EXPECT_GE(spin.win, 0.0f) << "spin " << spin.number;
        EXPECT_GE(spin.reward, 0.0f) << "spin " << spin.number;
        balance += -spin.bet + spin.win + spin.reward;
        ASSERT_NEAR(spin.coins, balance, 0.5) << "the ledger broke at spin " << spin.number;
    }
    EXPECT_EQ(game.spinButton()->getState(), SpinBtn::kStateAutoSpin);
    expectHealthy(game);
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelRun, ::testing::Values(1, 2, 3, 4, 5),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

} // namespace
} // namespace e2e
