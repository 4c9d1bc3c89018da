// One run of the whole game on the desktop, shared by the player and the end-to-end
// harness: the asset folder as search path, the profile opened from its file, the desktop
// host answering the game's messages, a sound device (a recording one unless a real one is
// handed in), the log tap and the spin tracker; then the game starts through its entry
// point, GameApp::startGame, and runs frame by frame. The session remembers the missing-file
// and message-box counters at its start so that it can tell what this run added.
//
// Ownership: the session owns the GameApp, the host and the log tap; the sound device and
// the store pass to the engine. Only one session may live at a time (one GameApp per process).
#pragma once

#include "DesktopHost.h"
#include "LogTap.h"
#include "SpinTracker.h"

#include "engine/audio/AudioDevice.h"
#include "engine/base/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GameApp;
class GameMainView;
class MainMenuView;

namespace eng {
class RecordingAudioDevice;
} // namespace eng

struct SessionSettings {
    std::string assetDir;
    std::string profilePath;
    /// Creates the profile's folder first (for the default place under the user's data).
    bool createProfileFolder = false;
    /// Seeds the game's generator; without one the start draws a seed from the device's
    /// entropy, as a phone's start does (logged as "seed N" either way).
    std::optional<long> seed;
    /// 1 to 5: the level the loading screen opens instead of the game's own start.
    int startLevel = 0;
    bool keepLog = false;
    eng::LogLevel echoLevel = eng::LogLevel::Warning;
    /// The sound output; null records instead of playing.
    std::unique_ptr<eng::AudioDevice> audio;
    eng::Size frameSize{1136.f, 640.f};
    /// Package ids the desktop host reports as installed.
    std::vector<std::string> installedApps;
    /// The engine's wall clock runs with the frames (a second every 60 of them, from where
    /// it stood at the start) instead of the device's: headless runs, whose frames pass
    /// faster or slower than the device's time, then see the hours they play.
    bool clockFollowsFrames = false;
};

class GameSession {
public:
    /// Starts the game. Null, with `error` saying why, when the profile cannot be opened or
    /// another game is running in the process.
    static std::unique_ptr<GameSession> start(SessionSettings settings, std::string& error);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    GameApp& app() const { return *app_; }
    DesktopHost& host() { return host_; }
    LogTap& log() { return *log_; }
    SpinTracker& spins() { return spins_; }
    const SpinTracker& spins() const { return spins_; }
    /// The recording sound device, or null when real sound plays.
    eng::RecordingAudioDevice* recordedAudio() const { return recorder_; }
    /// The seed the game's generator started from.
    long seed() const;

    /// One frame of exactly 1/60 s, under the game lock (the host's message entry may be
    /// called from another thread), then the host's purchases and, when the clock follows
    /// the frames, its second. False when the frame threw; the session is then unusable
    /// and thrownMessage() says what happened.
    bool frame();
    /// Frames of 1/60 s until `seconds` of game time have passed or a frame threw.
    bool advance(double seconds);
    bool hasThrown() const { return !thrown_.empty(); }
    const std::string& thrownMessage() const { return thrown_; }

    /// Files asked for and not found, and message boxes shown, since the session started.
    int missingFiles() const;
    int messageBoxes() const;
    /// Flow files refused (their level did not open) and words of the loaded flows that the
    /// game does not know, since the session started.
    int refusedFlows() const;
    int unknownFlowWords() const;

    /// The game screen once it is on show (its fade over), else null.
    GameMainView* gameScreen() const;
    /// The level map once it is on show (its fade over), else null.
    MainMenuView* levelMap() const;

private:
    GameSession() = default;
    /// A second on the engine's clock every 60 frames, when it follows them.
    void advanceClock();

    std::unique_ptr<LogTap> log_;
    DesktopHost host_;
    SpinTracker spins_;
    std::unique_ptr<GameApp> app_;
    eng::RecordingAudioDevice* recorder_ = nullptr; // owned by the audio engine
    std::string thrown_;
    int missesAtStart_ = 0;
    int boxesAtStart_ = 0;
    bool clockFollowsFrames_ = false;
    bool clockWasPinned_ = false;
    int framesIntoSecond_ = 0;
};
