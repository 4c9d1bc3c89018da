// The game's own screens through the GPU backend: each level's reels mid-spin, the level
// map, a dialog over the game screen and the ball game, each frame drawn through the GLES
// renderer into the pbuffer and through the software renderer from the same state, then
// compared (FrameDiff.h). Every scene prints its row of the table: the share of pixels
// differing beyond the tolerance, the largest difference, the share outside their
// neighbourhood in the software frame, the GLES draw calls and triangles.
//
// The two backends differ wherever a picture is drawn at another size or at a fractional
// position (the GPU filters linearly, the software backend takes the nearest texel: the
// reels mid-spin) and on the edges of turned triangles: 0.8 to 2.9 % of the pixels by more
// than the tolerance, by up to 228, all of them within the range of their neighbours. The
// neighbourhood share is what is held: 0.035 to 0.126 % measured, at most 0.25 % allowed,
// while a blend factor of one for the source's alpha puts 0.30 (the ball game) to 18 % of
// the frame outside it, a flipped texture coordinate 44 to 88 %, and a missing scissor
// 0.68 % (level 4) and 1.4 % (level 1), whose reels spill past their window.
#include "GlesFixture.h"

#include "GameHarness.h"
#include "RealFrame.h"
#include "Steering.h"

#include "AutoPlay.h"
#include "app/GameApp.h"
#include "bonus/FreeBonusGame.h"
#include "bonus/FreeBonusGameView.h"
#include "core/ExitDialog.h"
#include "screen/GameMainView.h"
#include "screen/GameTopView.h"
#include "screen/SpinBtn.h"
#include "widgets/ZKSimpleButton.h"

#include <cstdio>
#include <functional>

using namespace eng;
using namespace glestest;

namespace {

constexpr int kTolerance = 8;
constexpr double kMostOff = 0.0025;
constexpr int kFramesIntoSpin = 20;

struct SceneCase {
    std::string name;
    int level;
    /// Plays from the game screen to the state drawn; false when it did not get there.
    std::function<bool(GameHarness&)> reach;
};

bool midSpin(GameHarness& game)
{
    game.tap(*game.spinButton());
    game.frames(kFramesIntoSpin);
    return true;
}

bool onTheMap(GameHarness& game)
{
    game.tap(*game.gameScreen()->getTopView()->getBackToMapBtn());
    return game.waitForLevelMap(10.0);
}

bool exitDialog(GameHarness& game)
{
    game.pressBack();
    game.advance(1.0); // the dialog's pop-in is over
    return game.gameScreen()->getChildByTag(ExitDialog::kTag) != nullptr;
}

bool ballGame(GameHarness& game)
{
    AutoPlay autoPlay;
    bool steered = false;
    return game.runUntil(
        [&] {
            autoPlay.update(game.session());
            // The generator's counters exist once a spin has been drawn.
            if (!steered && game.spinCount() >= 1) steered = steering::steerToBonus();
            auto* board = dynamic_cast<FreeBonusGameView*>(game.gameScreen()->getPopLayer()->getChildByTag(FreeBonusGame::kTag));
            if (!board || !board->isVisible() || board->getBoard().ballCount() == 0) return false;
            game.advance(0.8); // the first ball on its way down
            return true;
        },
        300.0);
}

std::vector<SceneCase> scenes()
{
    std::vector<SceneCase> all;
    for (int level = 1; level <= 5; ++level) all.push_back({"level " + std::to_string(level) + " mid-spin", level, midSpin});
    all.push_back({"the level map", 2, onTheMap});
    all.push_back({"the exit dialog", 2, exitDialog});
    all.push_back({"the ball game", 1, ballGame});
    return all;
}

class GlesScene : public GlesTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(GlesScene, DrawsTheSoftwareFrame)
{
    const SceneCase& scene = GetParam();
    GameHarness::Options options;
    options.seed = 7;
    options.startLevel = scene.level;
    GameHarness game(options);
    ASSERT_TRUE(game.waitForGameScreen());
    ASSERT_TRUE(scene.reach(game)) << scene.name << " was not reached";
    Scene* running = game.session().app().getRunningScene();
    ASSERT_NE(running, nullptr);

    drawScene(*running, *gles_); // the first frame also uploads
    drawScene(*running, *gles_);
    const RenderStats stats = gles_->stats();
    const Image gpu = gles_->readFrame();
    drawScene(*running, *software_);
    const Image reference = software_->frameImage();
    EXPECT_TRUE(realframe::isRealFrame(gpu)) << scene.name;
    const FrameDiff diff = compareFrames(gpu, reference, kTolerance);
    std::printf("| %-20s | %6.3f %% | %3d | %6.3f %% | %3zu | %4zu |\n", scene.name.c_str(), diff.differingShare * 100.0,
                diff.largest, diff.offShare * 100.0, stats.batches, stats.texturedTriangles + stats.colorTriangles);
    EXPECT_LE(diff.offShare, kMostOff) << scene.name << ": " << diff;
    if (diff.offShare > kMostOff) {
        const std::string stem = GameHarness::screenshotDir() + "/gles-" + slug(scene.name) + "-";
        saveImagePng(gpu, stem + "gpu.png");
        saveImagePng(reference, stem + "software.png");
    }
}

INSTANTIATE_TEST_SUITE_P(GameScreens, GlesScene, ::testing::ValuesIn(scenes()),
                         [](const ::testing::TestParamInfo<SceneCase>& info) { return slug(info.param.name); });

} // namespace
