// GameApp: the application object the engine drives. Launch sets the frame rate and the
// design resolution, builds the game data and shows the loading screen; background freezes
// time and pauses the music; foreground brings both back and tells the game ("active",
// then "foreground").
//
// Hosts (the Android renderer entry, the desktop player, tests) point the game at its files
// with useGameFiles() and start it through startGame(), so no host needs JNI to run it. A
// start seeds the game's generator first (GameSeed.h): from the seed given, else from a
// fresh draw of the device's entropy. A host that plays more than one game in a process
// (the desktop session, the test suites) calls resetProcessState() before each.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/time/App.h"

#include <memory>
#include <string>

class GameApp : public eng::App {
public:
    /// Design resolution of every screen, in points.
    static constexpr float kDesignWidth = 1136.0f;
    static constexpr float kDesignHeight = 640.0f;
    /// Frame interval the game runs at: 60 frames per second.
    static constexpr double kFrameInterval = 1.0 / 60.0;

    /// Makes `assetDir` the one folder package files are read from and the SQLite file at
    /// `profilePath` the settings store that holds the player's profile. False, with nothing
    /// changed and the reason in `whyNot`, when the profile cannot be used there (a folder,
    /// no folder to hold it, another application's database, a file that cannot be written,
    /// a damaged file that cannot be set aside, a file another game holds). Once the game
    /// runs, the first change the profile cannot save is told to the player in a message
    /// box, and so is a damaged profile set aside (on the first screen when it was found at
    /// the start).
    static bool useGameFiles(const std::string& assetDir, const std::string& profilePath, std::string* whyNot = nullptr);

    /// Puts the game's process-wide state back as a new process has it, so that a game
    /// started next plays as the first of its process: the feature games' state, the effects
    /// queue, the spin under way and its round, the random draws' event counters, queued
    /// sounds and delayed events, the rate prompts shown, the flows' load reports, the play
    /// counters, the loading screen's start level and the time scale. The listeners of the
    /// spin journal and the files in use stay: they are the host's; the generator is seeded
    /// by the start. False, with nothing changed, while an application runs.
    static bool resetProcessState();

    /// Creates the process's GameApp for a surface of `frameSize` pixels and runs its launch,
    /// the game's generator seeded from a fresh draw of the device's entropy (a phone's
    /// start). The caller owns the result; a second one while the first lives is refused
    /// (null) and leaves the generator alone.
    static std::unique_ptr<GameApp> startGame(const eng::Size& frameSize);
    /// As above, the generator seeded with `seed`: the run that seed dealt before, again.
    static std::unique_ptr<GameApp> startGame(const eng::Size& frameSize, long seed);

    /// The seed the game's generator started from, logged at the start as "seed N".
    long seed() const { return seed_; }

    /// The drawing context was lost and is back: every texture is uploaded again. No game
    /// state changes.
    void restoreContext();

    /// Frame rate, design resolution, the notices of a damaged profile or table, game data,
    /// loading screen; always true.
    bool applicationDidFinishLaunching() override;
    /// Stops the frame loop, freezes time, pauses the music, and makes the profile's changes
    /// survive a power loss too (the process may not come back).
    void applicationDidEnterBackground() override;
    /// Restarts the frame loop and time, resumes the music, refreshes the hour bonus of the
    /// map when it shows, posts "active" then "foreground".
    void applicationWillEnterForeground() override;

private:
    static std::unique_ptr<GameApp> start(const eng::Size& frameSize, long seed, bool drawn);

    long seed_ = 0;
};
