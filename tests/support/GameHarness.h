// The headless harness: boots the whole game through its entry point (GameApp::startGame,
// by way of the desktop player's GameSession) with a profile file in a temporary folder and
// the built assets, then lets a test advance time in exact 1/60 s frames, tap nodes where
// they are on screen, hold and release them, press back, send the game to the background
// and back, and read the profile, the host messages, the sounds, the log and the spins.
// Frames are logic only, which is fast; a test draws the frames it pictures (drawFrame)
// into an off-screen surface.
#pragma once

#include "GameSession.h"
#include "TempDir.h"

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GameMainView;
class GameSlotMachine;
class LevelData;
class MainMenuView;
class SpinBtn;
class UserInfo;

namespace eng {
class Node;
class OffscreenRenderer;
class RecordingAudioDevice;
class SettingsStore;
} // namespace eng

class GameHarness {
public:
    struct Options {
        long seed = 1;
        /// 1 to 5: the level after the loading screen (the player's --level); 0: the game's own.
        int startLevel = 0;
        /// The profile file to play on; empty: a fresh one in the harness's own temp folder.
        std::string profilePath;
        /// Package ids the desktop host reports as installed.
        std::vector<std::string> installedApps;
        /// The asset folder; empty: the build's.
        std::string assetDir;
        /// The engine's clock runs with the frames, as in the player's headless runs.
        bool clockFollowsFrames = false;
    };

    /// Boots the game; a failed boot is reported to GoogleTest and started() is false.
    explicit GameHarness(Options options);
    GameHarness();
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    bool started() const { return session_ != nullptr; }
    GameSession& session() { return *session_; }

    // Time.
    /// Runs `n` frames of 1/60 s.
    void frames(int n);
    void advance(double seconds);
    /// Frames until `done()` holds (checked before each frame) or `maxSeconds` of game time
    /// passed; true when it held.
    bool runUntil(const std::function<bool()>& done, double maxSeconds);
    /// Game time since the boot, in frames.
    int64_t frameCount() const;

    // Screens.
    /// The game screen once its fade is over, else null.
    GameMainView* gameScreen() const;
    /// Runs until the game screen is on show; true when it came within `maxSeconds`.
    bool waitForGameScreen(double maxSeconds = 5.0);
    /// The level map once its fade is over, else null.
    MainMenuView* levelMap() const;
    /// Runs until the level map is on show; true when it came within `maxSeconds`.
    bool waitForLevelMap(double maxSeconds = 5.0);
    SpinBtn* spinButton() const;
    GameSlotMachine* reels() const;

    // Touches, at design points; a node is touched in the middle of its content box.
    static eng::Vec2 middleOf(const eng::Node& node);
    void tap(const eng::Node& node);
    void press(const eng::Node& node);
    void release(const eng::Node& node);
    void pressBack();

    // Spins.
    /// Taps the spin button and runs until the spin it started is over (the flow asked
    /// whether to go on); true when it finished within `maxSeconds`.
    bool spinOnce(double maxSeconds = 60.0);
    /// Holds the spin button until it switches to auto-spin and lifts the finger on it.
    bool holdIntoAutoSpin();
    /// Finished spins so far.
    size_t spinCount() const;

    // The application's lifecycle, as the host drives it.
    void background();
    void foreground();

    // What the game did.
    UserInfo& user() const;
    LevelData& level() const;
    eng::SettingsStore& profile() const;
    const std::vector<std::string>& hostMessageTypes() const;
    eng::RecordingAudioDevice& sounds() const;
    /// Effects played whose name is `name`.
    long effectCount(const std::string& name) const;
    const std::vector<std::string>& logLines() const;
    size_t logCount(const std::string& fragment) const;
    const std::vector<SpinRecord>& spins() const;
    /// Missing files and message boxes since the boot.
    int missingFiles() const;
    int messageBoxes() const;
    /// The missing names, for failure messages.
    static std::string missedNames();

    /// Runs one frame drawn into the off-screen surface (made on first use); the frames
    /// after it stay undrawn. False, with a failure, without a surface.
    bool drawFrame();
    /// The picture on the surface: the last drawn frame (empty without a surface).
    eng::Image lastFrame() const;
    /// Writes the last drawn frame to `path`.
    bool saveScreenshot(const std::string& path) const;
    /// The folder of the build tree where the suites leave their pictures.
    static std::string screenshotDir();
    std::string profilePath() const { return profilePath_; }

private:
    TempDir temp_;
    std::string profilePath_;
    std::unique_ptr<eng::OffscreenRenderer> renderer_;
    std::unique_ptr<GameSession> session_;
};
