// Each level with a last win played as --autoplay --double-up --spend-gems plays it: auto-spin
// through the flow, every win gambled at the card table through touches (DOUBLE, a card, the
// take-in button or the retry bought), the prize paid, and auto-spin going on afterwards; pictures of a won deal
// and of the retry offer are left for a person.
#include "E2eSupport.h"
#include "RealFrame.h"

#include "AutoPlay.h"
#include "base/PlayCounters.h"
#include "bonus/DoubleGame.h"
#include "bonus/DoubleGameView.h"
#include "data/CoinMeters.h"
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

} // namespace
} // namespace e2e
