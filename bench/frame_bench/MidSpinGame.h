// The whole game booted headless as the player boots it (GameSession, off-screen renderer
// of the player's size, a fixed seed, a profile in a temporary folder), played by the
// player's --autoplay until a level's reels have spun for a moment: the frame the drawing
// benchmarks draw again and again.
#pragma once

#include "AutoPlay.h"
#include "GameSession.h"

#include <filesystem>
#include <memory>
#include <string>

namespace eng {
class OffscreenRenderer;
class Renderer;
} // namespace eng

namespace framebench {

inline constexpr int kFrameWidth = 1136;
inline constexpr int kFrameHeight = 640;

/// A private folder for one run's profile, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    bool ok() const { return !path_.empty(); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

/// Session settings of a benchmark run: the built assets, `profilePath`, `seed`, `level`
/// (0: the game's own start), warnings and errors only.
SessionSettings benchSettings(const std::string& profilePath, long seed, int level);

class MidSpinGame {
public:
    /// Frames of game time the reels have spun when the frame is taken.
    static constexpr int kFramesIntoSpin = 20;

    /// Boots `level` and plays to the middle of a spin; null with `error` when it cannot.
    static std::unique_ptr<MidSpinGame> start(int level, std::string& error);
    ~MidSpinGame();

    GameSession& session() { return *session_; }
    eng::OffscreenRenderer& renderer() { return *renderer_; }
    int level() const { return level_; }

    /// Draws the running scene once into `renderer` as the App does after its update.
    void drawFrame(eng::Renderer& renderer);
    /// One frame of game time without drawing, autoplay going on; false when it threw.
    bool updateFrame();
    /// True while the game screen's reels spin.
    bool isSpinning() const;

private:
    MidSpinGame() = default;
    bool playIntoSpin(std::string& error);

    int level_ = 0;
    ScratchFolder folder_;
    std::unique_ptr<eng::OffscreenRenderer> renderer_;
    std::unique_ptr<GameSession> session_;
    AutoPlay autoPlay_;
};

} // namespace framebench
