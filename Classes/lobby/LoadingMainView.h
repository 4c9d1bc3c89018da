// LoadingMainView: the first screen of every start. A splash picture with an animated
// loading sign; half a second after it has appeared it selects level 2 and fades over to
// that level's game screen. It holds no state; a development host may name another
// start level for the whole process. A level whose flow file is refused does not open: the
// splash stays and a box tells the player why, offering to close the game.
#pragma once

#include "core/BaseView.h"

#include <string>

class LoadingMainView : public BaseMainView {
public:
    /// Seconds between the splash having appeared and leaving it.
    static constexpr float kShowTime = 0.5f;
    /// The level every start opens.
    static constexpr int kStartLevel = 2;
    /// Length of the fade into the game screen.
    static constexpr float kFadeTime = 1.0f;
    /// The splash: the first picture every start shows, drawn by the build's asset generator.
    static constexpr const char* kSplashPicture = "loading/loading.jpg";

    /// Development shortcut of the desktop player: the splash opens `level` (1 to 5)
    /// instead of kStartLevel; 0 or any other value restores the normal start.
    static void setStartLevelOverride(int level);
    /// The level the splash opens.
    static int getStartLevel();

    /// Splash picture and loading sign.
    void setupRequestView() override;
    /// The splash is fully on screen: leave it kShowTime later.
    void onEnterTransitionDidFinish() override;
    /// Selects the start level and fades to its game screen, or says why it cannot open.
    void onTimeOut(float dt);
    /// The box of a level that cannot open: its YES closes the game.
    void onCloseGame();

private:
    void showCannotOpen(int level, const std::string& refusal);

    static int startLevelOverride; // 0: the normal start
};
