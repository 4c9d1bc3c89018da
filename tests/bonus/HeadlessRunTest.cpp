// Whole seeded games on the headless harness: level 1 (scatter) and level 2 (lamps) are
// played until a free-spin run has been won, started and completed. Only the frames that
// are pictured are drawn (the free-spin bar, the lamps question): each must be a real frame,
// and is left in the build tree for a person to look at. A run stops at its first failure.
#include "GameHarness.h"
#include "RealFrame.h"

#include "AutoPlay.h"

#include "bonus/FreeBonusGame.h"
#include "bonus/FreeBonusGameView.h"
#include "bonus/FreeSpinGame.h"
#include "bonus/LightAskPop.h"
#include "data/DataCenter.h"
#include "screen/GameMainView.h"
#include "screen/GameSlotMachine.h"
#include "screen/SpinBtn.h"
#include "widgets/ZKSimpleButton.h"

#include <gtest/gtest.h>

namespace {

constexpr int kMostSpins = 600;
constexpr double kSpinSeconds = 120.0;

class HeadlessRun : public ::testing::Test {
protected:
    static GameHarness::Options onLevel(int level, long seed)
    {
        GameHarness::Options options;
        options.startLevel = level;
        options.seed = seed;
        return options;
    }

    static LightAskPop* question(GameMainView* screen)
    {
        for (eng::Node* child : screen->getPopLayer()->getChildren()) {
            if (auto* pop = dynamic_cast<LightAskPop*>(child)) return pop;
        }
        return nullptr;
    }

    static bool ballGameOnShow()
    {
        const FreeBonusGameView* board = FreeBonusGame::getInst()->getView();
        return board && board->isVisible();
    }

    static std::string picture(const std::string& name) { return GameHarness::screenshotDir() + "/" + name; }

    /// Draws the next frame, checks it is a real one and saves it to `path`.
    static void takePicture(GameHarness& game, const std::string& path)
    {
        ASSERT_TRUE(game.drawFrame());
        EXPECT_TRUE(realframe::isRealFrame(game.lastFrame())) << path;
        EXPECT_TRUE(game.saveScreenshot(path)) << path;
    }

    /// Taps spin until a free-spin run is won, answering the lamps question with its close
    /// button (the first time after taking its picture to `questionShot`, when given); a
    /// ball game on the way is played as the desktop player's autoplay plays it.
    /// True when the touch-bonus button came.
    static bool spinUntilFreeSpinsWon(GameHarness& game, const std::string& questionShot = {})
    {
        GameMainView* screen = game.gameScreen();
        bool questionShown = false;
        for (int spin = 0; spin < kMostSpins && !HasFailure(); ++spin) {
            game.tap(*game.spinButton());
            const bool stopped = game.runUntil(
                [&] {
                    if (HasFailure() || screen->getTouchBonusButton()->isVisible()) return true;
                    if (LightAskPop* pop = question(screen)) {
                        if (!questionShot.empty() && !questionShown) {
                            game.advance(0.5); // the question has popped in
                            takePicture(game, questionShot);
                            questionShown = true;
                        }
                        game.tap(*pop->getCloseButton());
                    }
                    AutoPlay::answerPrompts(*screen, AutoPlay::kFinger);
                    return game.reels()->getState() == ESlotMachineIdle && !ballGameOnShow();
                },
                kSpinSeconds);
            if (!stopped) {
                ADD_FAILURE() << "spin " << spin << " did not end";
                return false;
            }
            if (screen->getTouchBonusButton()->isVisible()) return true;
        }
        return false;
    }

    /// Starts the won run with the touch-bonus button, pictures the bar under way and plays
    /// the run out: the spins pass without taps and the total reaches the coins once.
    static void playTheRun(GameHarness& game, const std::string& barShot)
    {
        GameMainView* screen = game.gameScreen();
        FreeSpinGame* freeSpins = FreeSpinGame::getInst();
        const int granted = freeSpins->getFreeSpinTimes();
        EXPECT_GE(granted, 11);
        const double coinsBeforeRun = game.user().getCoins();
        game.tap(*screen->getTouchBonusButton());
        EXPECT_TRUE(freeSpins->isShown());
        EXPECT_FALSE(game.spinButton()->isEnable());

        ASSERT_TRUE(game.runUntil([&] { return freeSpins->getFreeSpinTimes() <= granted - 3; }, kSpinSeconds));
        game.advance(0.6); // the bar is in and the spin under way
        takePicture(game, barShot);
        if (HasFailure()) return;
        EXPECT_EQ(game.user().getCoins(), coinsBeforeRun) << "nothing is credited before the run ends";

        ASSERT_TRUE(game.runUntil([&] { return game.reels()->getState() == ESlotMachineIdle; }, granted * kSpinSeconds))
            << "the run did not end";
        EXPECT_EQ(freeSpins->getFreeSpinTimes(), 0);
        EXPECT_FALSE(freeSpins->isShown());
        EXPECT_TRUE(game.spinButton()->isEnable());
        EXPECT_GE(game.user().getCoins(), coinsBeforeRun);
        EXPECT_EQ(game.missingFiles(), 0) << "missing: " << GameHarness::missedNames();
        EXPECT_EQ(game.messageBoxes(), 0);
    }
};

TEST_F(HeadlessRun, LevelOnePlaysUntilAScatterRunIsCompleted)
{
    GameHarness game(onLevel(1, 5));
    ASSERT_TRUE(game.waitForGameScreen());
    ASSERT_TRUE(spinUntilFreeSpinsWon(game)) << "no scatter run in " << kMostSpins << " spins";
    EXPECT_EQ(FreeSpinGame::getInst()->getFreeSpinTimes(), 11);
    playTheRun(game, picture("free-spins-level-1.png"));
}

TEST_F(HeadlessRun, LevelTwoPlaysUntilALampsRunIsCompleted)
{
    GameHarness game(onLevel(2, 6));
    ASSERT_TRUE(game.waitForGameScreen());
    ASSERT_TRUE(spinUntilFreeSpinsWon(game, picture("lamps-question.png"))) << "no lamps run in " << kMostSpins << " spins";
    playTheRun(game, picture("free-spins-level-2.png"));
}

} // namespace
