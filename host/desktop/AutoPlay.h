// --autoplay: plays as a player who wants the machine to run by itself. Once the game screen
// is on show and the spin button takes touches, it presses the button's middle, keeps it
// down until the button has switched to auto-spin, and lifts it there (which also spins);
// from then on the level's flow spins by itself. Where the flow waits for the player, the
// player's part is played too: won free spins are started with the touch-bonus button, the
// lamps question of the falling levels is closed (answered no), and a notice is closed.
#pragma once

#include "engine/base/Geometry.h"

class GameMainView;
class GameSession;

class AutoPlay {
public:
    /// Touch id of the simulated finger (the window's mouse is 0).
    static constexpr int kFinger = 7;

    /// Called after every frame.
    void update(GameSession& session);
    /// True once auto-spin is on.
    bool isEngaged() const { return phase_ == Phase::Engaged; }
    /// Taps what the flow of `screen` waits for, if anything shows; `finger` is the touch id.
    static void answerPrompts(GameMainView& screen, int finger);

private:
    enum class Phase { WaitForButton, Holding, Engaged };

    void holdSpinButton(GameSession& session);

    Phase phase_ = Phase::WaitForButton;
    eng::Vec2 at_;
    int heldFrames_ = 0;
};
