// --autoplay: plays as a player who wants the machine to run by itself. Once the game screen
// is on show and the spin button takes touches, it presses the button's middle, keeps it
// down until the button has switched to auto-spin, and lifts it there (which also spins);
// from then on the level's flow spins by itself. Where the flow waits for the player, the
// player's part is played too: won free spins are started with the touch-bonus button, the
// lamps question of the falling levels is closed (answered no), the prize wheel's button is
// pressed, the chests of level 3's dig are opened, and a notice is closed.
//
// The dialogs the game opens on its own are answered as a keen player would: a broke player's
// out-of-coins dialog is answered with the hour bonus when it is due, else the lower bet it
// offers, else its coin store, whose buy button is tapped (the chosen row, through the
// host's store) and which is closed once the host has credited the purchase; the player
// then holds the spin button into auto-spin again.
// The rating prompt and its thank-you are answered yes, and the hour bonus is collected
// whenever it is due. With --double-up every win is gambled in the double-up card game
// (DoubleUpPlay). Gems buy the double-up's retries and the ball game's extra balls only with
// --spend-gems; what they bought is kept for the summary (GemSpending).
//
// A player about to leave the level (the map tour) ends auto-spin with one tap on the
// button and holds it no more; each new game screen starts the hold afresh.
#pragma once

#include "DoubleUpPlay.h"
#include "GemSpending.h"

#include "engine/base/Geometry.h"

#include <string>

class GameMainView;
class GameSession;
class OutOfCoinsPopView;

namespace eng {
class Node;
} // namespace eng

class AutoPlay {
public:
    /// Touch id of the simulated finger (the window's mouse is 0).
    static constexpr int kFinger = 7;
    /// Touch id of the finger that collects the hour bonus.
    static constexpr int kBonusFinger = 8;

    /// Called after every frame.
    void update(GameSession& session);
    /// True once auto-spin is on.
    bool isEngaged() const { return phase_ == Phase::Engaged; }
    /// Ends auto-spin with a tap on the button and holds it no more on this screen.
    void stopAutoSpin();
    /// True once auto-spin was ended for good on this screen.
    bool isStopped() const { return phase_ == Phase::Stopped; }
    /// Taps what the flow of `screen` waits for, if anything shows; `finger` is the touch id.
    /// Extra balls are bought only as `spending` allows (never without one), and noted there.
    static void answerPrompts(GameMainView& screen, int finger, GemSpending* spending = nullptr);
    /// Gamble every win in the double-up (--double-up).
    void setPlaysDoubleUps(bool plays) { playsDoubleUps_ = plays; }
    /// Buy retries and extra balls with gems (--spend-gems).
    void setSpendsGems(bool spends) { gems_.allowed = spends; }
    /// What was bought with gems so far.
    const GemSpending& gemSpending() const { return gems_; }
    /// Where a finger touches `node`: the middle of its content box, on the screen.
    static eng::Vec2 middleOf(const eng::Node& node);
    /// What autoplay does with the spin button, in words ("holds the spin button (40
    /// frames)"), for the error of a run that stalled.
    std::string describe() const;

private:
    enum class Phase { WaitForButton, Holding, Engaged, Stopping, Stopped };

    /// Answers the dialog on show, if any; true when one is open (nothing else is touched).
    bool answerDialogs(GameSession& session, GameMainView& screen);
    void answerOutOfCoins(OutOfCoinsPopView& dialog);
    void holdSpinButton(GameSession& session);
    /// Lifts a held finger and starts over: no game screen is on show.
    void leaveScreen();
    /// Drops the ball game's balls and answers its question; true while the game is on show.
    static bool playBallGame(GameMainView& screen, int finger, GemSpending* spending);
    /// Taps the hour bonus's collect button while it shows.
    static void collectHourBonus(GameMainView& screen);

    Phase phase_ = Phase::WaitForButton;
    eng::Vec2 at_;
    int heldFrames_ = 0;
    // The open store's buy button was tapped this many frames ago (-1: not yet).
    int framesSinceBuy_ = -1;
    bool playsDoubleUps_ = false;
    GemSpending gems_;
    DoubleUpPlay doubleUp_{gems_};
};
