// FreeBonusGame: the ball bonus game of the normal levels. Three bonus symbols on a line open
// it: ten balls, each dropped by a tap at its x, bounce down through the pegs into one of five
// prize slots worth a share of the bet; when the balls are gone the player may buy ten more,
// once per game, for 10 gems; the sum is paid when the game ends, the prize banner shows it,
// and the waiting flow gets "bonusOver".
//
// The game in progress is a feature record of the journal ("ball"): the balls not yet landed,
// the prize so far (its held coins), whether the extra balls were bought and the bet. A game
// cut short by leaving, quitting or a kill opens again on the next visit of its level with
// what it had, and pays once.
//
// Process-wide; the view is built once per game screen into its pop layer, and the game acts
// on that screen while the view lives (ScreenLink).
#pragma once

#include "base/SingletonTemplate.h"
#include "data/FeatureConfig.h"
#include "bonus/BallBoard.h"
#include "bonus/ScreenLink.h"
#include "data/FeatureHold.h"

#include <array>
#include <cstdint>

class FreeBonusGameView;

class FreeBonusGame : public SingletonTemplate<FreeBonusGame> {
public:
    /// Tag of the view on the pop layer.
    static constexpr int kTag = 105;
    static constexpr int kBallsPerGame = 10;
    static constexpr float kRetryGems = 10.f;
    static_assert(BallBoard::kSlotCount == SFeatureConfig::kBallSlots, "one divisor per slot");
    /// What `slot`'s prize divides the bet by (FeatureConfig.csv; as shipped a fifth, a tenth,
    /// all of it, a tenth, a fifth).
    static int slotDivisor(int slot);

    /// The prize a ball landing in `slot` adds at `bet`: the exact share.
    static double slotPrize(int slot, double bet);

    /// Builds the hidden view into the pop layer of `screen` unless it holds one already.
    /// Null: no screen, no view.
    void createView(GameScreenServices* screen);
    /// A new game: the view slides in with ten balls and the game's music loops.
    void show();
    /// A game the profile kept for the current level goes on (at a screen's opening).
    void takeUpKeptGame();
    bool canRetry() const { return retryCount <= 0; }
    void retry() { retryCount += 1; }
    /// Ten more balls on the view.
    void reset();
    /// The game is over: the view slides out, the prize is paid once and the banner shows it;
    /// the flow goes on (or, for a kept game, the bars come back).
    void hide();
    /// The view's balls left (with those still falling) and prize: saved in the game's record.
    void saveProgress(int32_t ballsOwed, double prize);

    int32_t getRetryCount() const { return retryCount; }
    /// The bet the game pays its slots with.
    float getBet() const { return bet; }
    FreeBonusGameView* getView() const { return link.view(); }

private:
    friend class SingletonTemplate<FreeBonusGame>;
    FreeBonusGame() = default;

    /// Slides the view in and starts the music.
    void slideIn();

    ScreenLink<FreeBonusGameView> link; // the view, owned by the pop layer of its game screen
    int32_t retryCount = 0;
    float bet = 0.f;
    SFeatureHold game;
    bool resumed = false;
};
