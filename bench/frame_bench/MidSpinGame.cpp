// Boot, the walk to mid-spin, and one frame of drawing or of update.
#include "MidSpinGame.h"

#include "app/GameApp.h"
#include "screen/GameMainView.h"
#include "screen/GameSlotMachine.h"

#include "engine/audio/AudioDevice.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/Scene.h"

#include <cstdlib>
#include <system_error>

namespace framebench {
namespace {

// Game time allowed to reach the game screen and to start spinning there.
constexpr int kFrameLimit = 60 * 60;

} // namespace

ScratchFolder::ScratchFolder()
{
    std::error_code failed;
    std::string pattern = (std::filesystem::temp_directory_path(failed) / "frame_bench-XXXXXX").string();
    if (failed) return;
    // mkdtemp overwrites the six X characters in place, hence the mutable string. On failure path_
    // stays empty, which is what ok() reports.
    if (mkdtemp(pattern.data())) path_ = pattern;
}

ScratchFolder::~ScratchFolder()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

SessionSettings benchSettings(const std::string& profilePath, long seed, int level)
{
    SessionSettings settings;
    settings.assetDir = SLOTS_ASSET_DIR;
    settings.profilePath = profilePath;
    settings.seed = seed;
    settings.startLevel = level;
    settings.echoLevel = eng::LogLevel::Warning;
    return settings;
}

std::unique_ptr<MidSpinGame> MidSpinGame::start(int level, std::string& error)
{
    // The constructor is private, so make_unique cannot reach it. Each early return below destroys
    // a partly built game, which is why the destructor accepts a null session_.
    std::unique_ptr<MidSpinGame> game(new MidSpinGame());
    game->level_ = level;
    if (!game->folder_.ok()) {
        error = "no temporary folder";
        return nullptr;
    }
    game->renderer_ = eng::OffscreenRenderer::create(kFrameWidth, kFrameHeight);
    if (!game->renderer_) {
        error = "no off-screen surface";
        return nullptr;
    }
    // The seed is a fixed base plus the level, so level 3 gets base + 3 and repeats the same seed
    // on each run.
    game->session_ = GameSession::start(benchSettings(game->folder_.file("profile.db"), 20240601 + level, level), error);
    if (!game->session_) return nullptr;
    if (!game->playIntoSpin(error)) return nullptr;
    return game;
}

MidSpinGame::~MidSpinGame()
{
    if (session_) session_->app().setRenderer(nullptr);
    // The session ends here, ahead of the members: the renderer and the folder holding its profile
    // are still there while it shuts down.
    session_.reset();
}

bool MidSpinGame::playIntoSpin(std::string& error)
{
    int spinningFrames = 0;
    for (int frame = 0; frame < kFrameLimit; ++frame) {
        if (!updateFrame()) {
            error = "a frame threw: " + session_->thrownMessage();
            return false;
        }
        // Only consecutive spinning frames count. A spin that stops after 12 frames starts again
        // from 0, so success means 20 in a row, all within the 3600 frames of the limit.
        spinningFrames = isSpinning() ? spinningFrames + 1 : 0;
        if (spinningFrames == kFramesIntoSpin) return true;
    }
    error = "the reels did not spin within a minute of game time";
    return false;
}

bool MidSpinGame::isSpinning() const
{
    // Autoplay starts before the game screen exists, so a missing screen or machine simply counts
    // as not spinning.
    GameMainView* screen = session_->gameScreen();
    return screen && screen->getSlotMachine() && screen->getSlotMachine()->getState() == ESlotMachineSpinning;
}

void MidSpinGame::drawFrame(eng::Renderer& renderer)
{
    renderer.beginFrame(eng::Color4B(0, 0, 0, 255));
    if (eng::Scene* scene = session_->app().getRunningScene()) scene->visit(renderer, eng::AffineTransform::identity());
    renderer.endFrame();
}

bool MidSpinGame::updateFrame()
{
    // Autoplay acts only after a frame that succeeded; a false return leaves the message for
    // playIntoSpin to read from the session.
    if (!session_->frame()) return false;
    autoPlay_.update(*session_);
    return true;
}

} // namespace framebench
