// GameScreenServices: what the feature games and the dialogs may ask of a game screen. The
// screen (GameMainView, in screen/) implements it; the features below it in the layers
// are handed their screen's services in the call that creates their views and act on that
// screen only, while a dialog opened by an event acts on the screen on show (current()).
//
// Ownership: the services are the screen itself; whoever holds them holds them no longer
// than the views they put on that screen.
#pragma once

namespace eng {
class Layer;
class Node;
} // namespace eng

class GameScreenServices {
public:
    /// The services of the game screen on show, or null (the loading screen, the level map).
    static GameScreenServices* current();

    /// The screen itself, for the views that sit between its layers (the sword outline, the
    /// treasure map, the wheel).
    virtual eng::Node* getScreenNode() = 0;
    /// The parent of every dialog and feature view opened during play.
    virtual eng::Layer* getPopLayer() const = 0;
    /// Sends `trigger` (one of FlowTrigger) to the flow of this screen's level; nothing when
    /// the screen runs no flow.
    virtual void sendTrigger(const char* trigger) = 0;

    /// Locks (true) or unlocks the bars, as while a spin runs.
    virtual void setNotDisturb(bool notDisturb) = 0;
    /// Enables or disables the spin button.
    virtual void enableSpinBtn(bool enable) = 0;
    /// The top bar's coin label rolls to the balance.
    virtual void refreshCoin() = 0;
    /// The bottom bar's gem label from the profile.
    virtual void refreshGem() = 0;
    /// The bottom bar's total bet from the profile (the bet was chosen elsewhere).
    virtual void refreshTotalBet() = 0;
    /// Flies coins from the reels to the coin counter for a win of `coins`.
    virtual void addCoinEffect(double coins) = 0;

    /// Whether the last win may go into the double-up game.
    virtual void setCanDouble(bool canDouble) = 0;
    /// The double-up game closed with `multiplier` on `stake` and has paid its prize.
    virtual void onDoubleGameOver(int multiplier, double stake) = 0;
    /// The kept games that wait while a kept dig is played: the free-spin run, the sword.
    virtual void takeUpKeptRuns() = 0;
    /// The level's music, looping.
    virtual void playBGM() = 0;

protected:
    GameScreenServices() = default;
    ~GameScreenServices() = default;
    GameScreenServices(const GameScreenServices&) = delete;
    GameScreenServices& operator=(const GameScreenServices&) = delete;
};
