// --double-up, with --autoplay: the player gambles every win in the double-up card game.
// When a win is offered for doubling, the player taps the spin button to end auto-spin (the
// bar stays locked while the flow spins by itself), waits for the spin to end, taps DOUBLE,
// turns a random card, takes the prize after one success once every card lies open, and after a miss buys the retry
// when the gems allow it (else goes back to the game). Every step is a touch at a widget's
// place on screen; afterwards AutoPlay holds the spin button into auto-spin again.
#pragma once

#include <random>

class DoubleGameView;
class GameMainView;

class DoubleUpPlay {
public:
    /// Plays the player's part on `screen` with the touch id `finger`; `fingerFree` is false
    /// while the spin button is being held. True while the double-up needs the player, so
    /// the spin button is left alone.
    bool update(GameMainView& screen, int finger, bool fingerFree);

private:
    /// The table is on show: a card, the take-in button or the retry offer, when ready.
    void playTable(DoubleGameView& table, int finger);

    bool atTable_ = false;
    // The player's own choice of card: a generator of its own, so the game's draws stay
    // those of its seed.
    std::minstd_rand choice_{20240611u};
};
