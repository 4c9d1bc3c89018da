// Every level plays 200 auto-spins through its flow with nothing missing, no message box,
// and books that close after every spin: the balance is the start less every stake plus
// what each spin's grid pays by the shipped pay table, plus what the feature and reward
// meters moved.
#include "E2eSupport.h"

#include "AutoPlay.h"
#include "CoinAudit.h"
#include "data/DataCenter.h"
#include "screen/GameMainView.h"
#include "screen/SpinBtn.h"

#include <string>

namespace e2e {
namespace {

constexpr size_t kSpins = 200;

class LevelRun : public ::testing::TestWithParam<int> {};

TEST_P(LevelRun, TwoHundredAutoSpinsKeepTheLedgerExact)
{
    const int level = GetParam();
    GameHarness game(onLevel(level, 100 + level));
    ASSERT_TRUE(game.waitForGameScreen());
    audit::CoinAudit books(game.profile(), audit::Opening::now(game.profile(), game.user().getCoins()));
    ASSERT_TRUE(game.holdIntoAutoSpin());
    size_t audited = 0;
    std::string offBooks;
    // Generous: a spin with a long cascade and its celebrations takes well under 30 s.
    ASSERT_TRUE(game.runUntil(
        [&] {
            // The player's part where the flow waits: a won free-spin run is started and the
            // lamps question is closed, as --autoplay does.
            if (GameMainView* screen = game.gameScreen()) AutoPlay::answerPrompts(*screen, AutoPlay::kFinger);
            if (game.spinCount() > audited) {
                audited = game.spinCount();
                offBooks = books.check(game.user().getCoins());
            }
            return game.spinCount() >= kSpins || !offBooks.empty();
        },
        30.0 * kSpins))
        << "auto-spin stopped after " << game.spinCount() << " spins";
    ASSERT_EQ(offBooks, "") << "after spin " << audited;
    EXPECT_GE(books.spinsBooked(), static_cast<int>(kSpins));
    EXPECT_GT(books.winsPriced(), 0.0) << "200 spins and not one win";
    for (const SpinRecord& spin : game.spins()) {
        EXPECT_EQ(spin.level, level);
        EXPECT_GT(spin.bet, 0.0f);
    }
    EXPECT_EQ(game.spinButton()->getState(), SpinBtn::kStateAutoSpin);
    expectHealthy(game);
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelRun, ::testing::Values(1, 2, 3, 4, 5),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

} // namespace
} // namespace e2e
