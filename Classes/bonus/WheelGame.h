// WheelGame: the prize wheel that the tenth sword piece of level 2 opens. The player presses
// the button in its centre; the number disc turns and stops on one of five equally likely
// segments worth 2, 5, 10, 15 or 20 bets (WheelRules); the prize is paid and shown on a
// "You win" banner with flying coins; the wheel slides away and the waiting flow gets
// "releaseWait".
//
// The prize is a feature record of the journal from the moment it is decided (in the same
// transaction that clears the complete sword) until it is paid: a kill in between pays it
// at the next start, never twice.
//
// Process-wide; each game builds its own view on the game screen it is started on and acts on
// that screen while the view lives (ScreenLink).
#pragma once

#include "base/SingletonTemplate.h"
#include "bonus/ScreenLink.h"
#include "bonus/WheelRules.h"
#include "data/FeatureHold.h"

#include <cstdint>

class WheelGameView;

class WheelGame : public SingletonTemplate<WheelGame> {
public:
    /// Tag of the wheel on the game screen.
    static constexpr int kTag = 987;
    static constexpr int kSegmentCount = WheelRules::kSegmentCount;

    /// Builds the wheel on `screen` and lets it drop in. `resumed`: the sword was completed
    /// before the player left; no flow waits, so the bars stay locked until the wheel is
    /// over.
    void startGame(GameScreenServices& screen, bool resumed);
    /// The centre button: decides the segment and the prize, then the disc turns.
    void startWheel();
    /// The bet multiple of the chosen segment.
    int32_t getResult() const { return WheelRules::segment(resultIndex); }
    int32_t getResultIndex() const { return resultIndex; }
    /// Pays the decided prize (once) and returns it.
    double payPrize();
    /// The banner is over: the wheel slides away and the flow goes on.
    void endGame();

    WheelGameView* getView() const { return link.view(); }

private:
    friend class SingletonTemplate<WheelGame>;
    WheelGame() = default;

    ScreenLink<WheelGameView> link; // the wheel, owned by the game screen it was started on
    int32_t resultIndex = 0;
    SFeatureHold prize;
    bool resumed = false;
};
