// Every level plays 200 auto-spins through its flow with nothing missing, no message box,
// and an exact coin ledger: the balance is the start minus every stake plus every win and
// every reward, spin by spin.
#include "E2eSupport.h"

#include "DataCenter.h"
#include "GameMainView.h"
#include "LightAskPop.h"
#include "SpinBtn.h"
#include "ZKSimpleButton.h"

#include <cmath>

namespace e2e {
namespace {

constexpr size_t kSpins = 200;

/// The player's part where the flow waits for one: a won free-spin run is started with the
/// touch-bonus button, and the lamps question is answered with its close button.
void answerPrompts(GameHarness& game)
{
    GameMainView* screen = game.gameScreen();
    if (!screen) return;
    if (screen->getTouchBonusButton()->isVisible()) game.tap(*screen->getTouchBonusButton());
    for (eng::Node* child : screen->getPopLayer()->getChildren()) {
        if (auto* question = dynamic_cast<LightAskPop*>(child)) {
            game.tap(*question->getCloseButton()); // the question leaves the layer
            return;
        }
    }
}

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
            answerPrompts(game);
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
