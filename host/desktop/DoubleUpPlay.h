// --double-up, with --autoplay: the player gambles every win in the double-up card game.
// When a win is offered for doubling, the player taps the spin button to end auto-spin (the
// bar stays locked while the flow spins by itself), waits for the spin to end, taps DOUBLE,
// turns a random card, takes the prize after one success once every card lies open, and after
// a miss buys the retry when --spend-gems allows it and the gems do (else goes back to the
// game), noting what it paid. Every step is a touch at a widget's
// place on screen; afterwards AutoPlay holds the spin button into auto-spin again.
#pragma once

#include "GemSpending.h"

#include <random>

class DoubleGameView;
class GameMainView;

class DoubleUpPlay {
public:
    /// Retries are bought as `spending` allows and noted there.
    explicit DoubleUpPlay(GemSpending& spending) : spending_(spending) {}

    /// Plays the player's part on `screen` with the touch id `finger`; `fingerFree` is false
    /// while the spin button is being held. True while the double-up needs the player and
    /// the finger: the spin button is left alone, and a finger holding it is lifted.
    bool update(GameMainView& screen, int finger, bool fingerFree);

private:
    /// The table is on show: a card, the take-in button or the retry offer, when ready.
    void playTable(DoubleGameView& table, int finger);

    GemSpending& spending_;
    bool atTable_ = false;
    // The player's own choice of card: a generator of its own, so the game's draws stay
    // those of its seed.
    std::minstd_rand choice_{20240611u};
};
