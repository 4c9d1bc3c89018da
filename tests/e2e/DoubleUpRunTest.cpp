// Each level with a last win played as --autoplay --double-up --spend-gems plays it: auto-spin
// through the flow, every win gambled at the card table through touches (DOUBLE, a card, the
// take-in button or the retry bought), the prize paid, and auto-spin going on afterwards; pictures of a won deal
// and of the retry offer are left for a person. A win offered while autoplay's finger is down
// on the spin button, under a dialog that took the touch, is still gambled.
#include "E2eSupport.h"
#include "RealFrame.h"

#include "AutoPlay.h"
#include "base/PlayCounters.h"
#include "bonus/DoubleGame.h"
#include "bonus/DoubleGameView.h"
#include "core/PopUpStack.h"
#include "data/CoinMeters.h"
#include "screen/GameBottomView.h"
#include "screen/GameMainView.h"
#include "screen/SpinHistoryPopView.h"
#include "widgets/ZKSimpleButton.h"

#include <string>

namespace e2e {
namespace {

constexpr double kMostSeconds = 1200.0;
constexpr int kGames = 4;

class DoubleUpRun : public ::testing::TestWithParam<int> {};

TEST_P(DoubleUpRun, AutoplayGamblesEveryWinAtTheTableAndPlaysOn)
{
    const int level = GetParam();
    GameHarness game(onLevel(level, 7));
    ASSERT_TRUE(game.waitForGameScreen());
    PlayCounters::getInst()->reset();
    const CoinMeters::Totals before = CoinMeters::read();
    AutoPlay autoPlay;
    autoPlay.setPlaysDoubleUps(true);
    autoPlay.setSpendsGems(true); // the retries too
    DoubleGame* doubleUp = DoubleGame::getInst();
    bool pictured = false;
    bool offerPictured = false;
    size_t spinsAfterGames = 0;
    const bool done = game.runUntil(
        [&] {
            const DoubleGameView* table = doubleUp->getView();
            if (!pictured && table && table->isVisible() && table->getTakeInButton()->isVisible() &&
                table->allCardsOpen()) {
                // A won deal, every card open and the prize offered: one drawn frame.
                EXPECT_TRUE(game.drawFrame());
                EXPECT_TRUE(realframe::isRealFrame(game.lastFrame()));
                EXPECT_TRUE(game.saveScreenshot(GameHarness::screenshotDir() + "/double-up-" + std::to_string(level) + ".png"));
                pictured = true;
            }
            const eng::Node* offer = table ? table->getChildByTag(DoubleGameView::kLosePopTag) : nullptr;
            if (!offerPictured && offer && offer->getNumberOfRunningActions() == 0) {
                // A miss, and the retry offered over the open cards.
                EXPECT_TRUE(game.drawFrame());
                EXPECT_TRUE(realframe::isRealFrame(game.lastFrame()));
                EXPECT_TRUE(game.saveScreenshot(GameHarness::screenshotDir() + "/double-up-retry-" + std::to_string(level) + ".png"));
                offerPictured = true;
            }
            autoPlay.update(game.session());
            const int32_t games = PlayCounters::getInst()->count(EPlayedFeature::DoubleUps);
            if (games < kGames) return false;
            if (spinsAfterGames == 0) spinsAfterGames = game.spinCount();
            return game.spinCount() > spinsAfterGames + 1 && !doubleUp->isPlaying();
        },
        kMostSeconds);
    ASSERT_TRUE(done) << PlayCounters::getInst()->describe();
    EXPECT_TRUE(pictured) << "no game was won in the run";
    EXPECT_TRUE(offerPictured) << "no card was missed in the run";
    EXPECT_FALSE(doubleUp->isPlaying());
    const int32_t games = PlayCounters::getInst()->count(EPlayedFeature::DoubleUps);
    EXPECT_GE(games, kGames);
    const std::string features = PlayCounters::getInst()->describe();
    EXPECT_NE(features.find(", double-ups " + std::to_string(games) + ","), std::string::npos) << features;
    const auto featureMeter = static_cast<size_t>(ECoinMeter::Features);
    EXPECT_NE(CoinMeters::read()[featureMeter], before[featureMeter]) << "stakes and prizes are booked as feature coins";
    expectHealthy(game);
}

// The fight level shows no last win, so it offers no double-up.
INSTANTIATE_TEST_SUITE_P(Levels, DoubleUpRun, ::testing::Values(1, 2, 3, 5),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

// Autoplay begins its hold of the spin button under a dialog (as under the dig's board): the
// dialog's shield takes the touch, so the button never switches to auto-spin. When the dialog
// has gone and a win is offered for doubling, the finger is lifted and the win gambled, and
// auto-spin is held again afterwards; a finger left down kept DOUBLE lit for ever.
TEST(DoubleUpHeldFinger, AWinOfferedWhileTheFingerIsDownUnderADialogIsStillGambled)
{
    GameHarness game(onLevel(1, 7));
    ASSERT_TRUE(game.waitForGameScreen());
    GameMainView* screen = game.gameScreen();
    AutoPlay autoPlay;
    autoPlay.setPlaysDoubleUps(true);
    SpinHistoryPopView* dialog = SpinHistoryPopView::showOnGameScreen();
    ASSERT_NE(dialog, nullptr);
    game.frames(30); // popped in
    for (int frame = 0; frame < 30; ++frame) {
        autoPlay.update(game.session());
        game.frames(1);
    }
    ASSERT_NE(game.spinButton()->getState(), SpinBtn::kStateAutoSpin) << "the dialog took the held touch";
    ASSERT_EQ(game.spinCount(), 0u);
    game.tap(*dialog->getCloseButton());
    game.frames(30);
    ASSERT_EQ(PopUpStack::topDialog(), nullptr) << "the dialog has closed";
    screen->refreshLastWin(400);
    ASSERT_TRUE(screen->getBottomView()->getDoubleBtn()->isEnabled()) << "DOUBLE offers the win";

    PlayCounters::getInst()->reset();
    DoubleGame* doubleUp = DoubleGame::getInst();
    bool staked = false;
    const bool over = game.runUntil(
        [&] {
            staked = staked || doubleUp->isPlaying();
            autoPlay.update(game.session());
            return PlayCounters::getInst()->count(EPlayedFeature::DoubleUps) == 1 &&
                   game.spinButton()->getState() == SpinBtn::kStateAutoSpin;
        },
        30.0);
    EXPECT_TRUE(staked) << "the win was never staked at the table";
    EXPECT_TRUE(over) << "the double-up was not played to its end and auto-spin held again";
    expectHealthy(game);
}

} // namespace
} // namespace e2e
