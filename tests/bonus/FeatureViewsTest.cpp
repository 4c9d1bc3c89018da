// The feature games outlive the screens they build views on: once a screen has gone (the
// player went to the map), every game has forgotten its views (the wheel and the dig
// included) and that screen's services, and a call that would reach the screen does nothing.
#include "BonusFixture.h"

#include "bonus/DoubleGame.h"
#include "bonus/FreeBonusGame.h"
#include "bonus/SwordGame.h"
#include "bonus/TreasureGame.h"
#include "bonus/WheelGame.h"
#include "core/ViewMgr.h"

namespace {

using bonustest::BonusTest;

class FeatureViewsTest : public BonusTest, public ::testing::WithParamInterface<int> {};

TEST_P(FeatureViewsTest, AScreenThatWentLeavesNoViewBehindInItsGames)
{
    const int level = GetParam();
    GameMainView* view = openLevel(level);
    const bool swordLevel = level == LevelData::kSwordLevel;
    const bool treasureLevel = level == LevelData::kTreasureLevel;
    if (swordLevel) WheelGame::getInst()->startGame(*view, false);
    if (treasureLevel) TreasureGame::getInst()->showDig(view);
    const bool falling = level == LevelData::kSwordLevel || level == LevelData::kTreasureLevel;
    EXPECT_NE(DoubleGame::getInst()->getView(), nullptr);
    EXPECT_NE(freeSpins()->getView(), nullptr);
    EXPECT_NE(FreeBonusGame::getInst()->getView(), nullptr);
    EXPECT_EQ(lamps()->getView() != nullptr, falling);
    EXPECT_EQ(SwordGame::getInst()->getView() != nullptr, swordLevel);
    EXPECT_EQ(WheelGame::getInst()->getView() != nullptr, swordLevel);
    EXPECT_EQ(TreasureGame::getInst()->getMapView() != nullptr, treasureLevel);
    EXPECT_EQ(TreasureGame::getInst()->getDigView() != nullptr, treasureLevel);

    ViewMgr::getInst()->openLevelMap();
    ASSERT_TRUE(game->waitForLevelMap());
    frames(2); // the faded-out scene is freed with a frame's pool

    EXPECT_EQ(DoubleGame::getInst()->getView(), nullptr);
    EXPECT_EQ(freeSpins()->getView(), nullptr);
    EXPECT_EQ(FreeBonusGame::getInst()->getView(), nullptr);
    EXPECT_EQ(lamps()->getView(), nullptr);
    EXPECT_EQ(SwordGame::getInst()->getView(), nullptr);
    EXPECT_EQ(WheelGame::getInst()->getView(), nullptr);
    EXPECT_EQ(TreasureGame::getInst()->getMapView(), nullptr);
    EXPECT_EQ(TreasureGame::getInst()->getDigView(), nullptr);
    // Nothing reaches the screen that went (the sanitizer build would see it).
    EXPECT_FALSE(DoubleGame::getInst()->enter());
    EXPECT_FALSE(SwordGame::getInst()->gainSwordPiece());
    EXPECT_FALSE(TreasureGame::getInst()->collected());
    lamps()->popAskMenu();
    freeSpins()->refreshTimes();
    FreeBonusGame::getInst()->reset();
    WheelGame::getInst()->endGame();
    TreasureGame::getInst()->onDigOver();
    frames(1);
}

INSTANTIATE_TEST_SUITE_P(Levels, FeatureViewsTest, ::testing::Values(1, LevelData::kSwordLevel, LevelData::kTreasureLevel));

} // namespace
