// A picture of every level just after a paying spin, drawn by the software renderer: a
// real frame of the game, left in the build tree (e2e-screenshots/level-N.png) for a person
// to look at. Only that frame is drawn.
#include "E2eSupport.h"
#include "RealFrame.h"

#include "engine/render/Image.h"

namespace e2e {
namespace {

class LevelPicture : public ::testing::TestWithParam<int> {};

TEST_P(LevelPicture, IsTakenAfterAWin)
{
    const int level = GetParam();
    GameHarness game(onLevel(level, 40 + level));
    ASSERT_TRUE(game.waitForGameScreen());
    bool won = false;
    for (int spin = 0; spin < 40 && !won; ++spin) {
        game.level().setLastWin(0.0f);
        ASSERT_TRUE(game.spinOnce()) << "spin " << spin << " did not end";
        won = game.level().getLastWin() > 0.0f;
    }
    ASSERT_TRUE(won) << "no paying spin in 40";
    game.advance(0.4); // the first win line and the flying coins are on screen
    ASSERT_TRUE(game.drawFrame());
    const std::string path = GameHarness::screenshotDir() + "/level-" + std::to_string(level) + ".png";
    ASSERT_TRUE(game.saveScreenshot(path));
    eng::Image picture;
    ASSERT_TRUE(eng::loadImageFile(path, picture)) << "the saved file reads back";
    EXPECT_TRUE(realframe::isRealFrame(picture)) << path;
    expectHealthy(game);
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelPicture, ::testing::Values(1, 2, 3, 4, 5),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

} // namespace
} // namespace e2e
