// SwordGame: level 2's sword pieces. After a spin the reels may award a piece, which flies
// into its place in the outline at the screen's right edge; the tenth piece clears the
// outline and opens the prize wheel. The level's flow waits for "releaseWait" after each
// award decision; the outline sends it when a piece has landed (the wheel, when its game
// is over).
//
// The collected pieces are part of the player's profile, saved the moment a piece is won,
// so leaving the level or a restart keeps them. Process-wide; the outline belongs to the
// game screen's node tree, this object only watches it and that screen's services
// (ScreenLink).
#pragma once

#include "base/SingletonTemplate.h"
#include "bonus/ScreenLink.h"

#include <cstdint>

class SwordGameView;

class SwordGame : public SingletonTemplate<SwordGame> {
public:
    static constexpr int32_t kPieceCount = 10;

    /// Builds the outline on `screen` at (985, 150) showing the pieces the profile holds
    /// (null: the pieces are read, no outline is built).
    void show(GameScreenServices* screen);
    /// The pieces the profile holds, read again (a new profile, a new screen).
    void loadPieces();
    /// This spin's piece decision: one draw, a piece with a chance of 1 in pieceOdds().
    bool drawsPiece() const;
    /// One piece won and saved at once, without its flight (the rules alone, as the
    /// simulator plays them); false (nothing done) with all ten collected.
    bool addPiece();
    /// One piece won: saved at once, then it flies in. True when its flight will let the
    /// waiting flow go on; false (nothing done) with all ten collected or no outline on show.
    bool gainSwordPiece();
    int32_t getPieceNum() const { return pieceNum; }
    bool isCollectAll() const { return pieceNum > kPieceCount - 1; }
    /// No piece collected any more (saved); the outline empties. The wheel calls it in the
    /// transaction that decides its prize.
    void clearSword();
    /// The chance of a piece for this spin's decision: 1 in 3 × pieces + 6.
    int32_t pieceOdds() const { return 3 * pieceNum + 6; }
    /// A complete sword the player left before its wheel was spun: the wheel opens now.
    void takeUpCompleteSword();

    SwordGameView* getView() const { return link.view(); }

private:
    friend class SingletonTemplate<SwordGame>;
    SwordGame() = default;

    /// The pieces the profile holds, a bad value read as the nearest valid one.
    static int32_t storedPieces();

    ScreenLink<SwordGameView> link; // the outline, owned by the game screen
    int32_t pieceNum = 0;
};
