// SwordGameView: the sword outline of level 2 with its ten pieces and the counter of the
// pieces still missing. A won piece appears at the screen's left behind a spinning shadow,
// waits 2 s, flies into its slot, settles to its size, and then lets the flow go on (or
// opens the wheel after the tenth).
//
// Ownership: a child of the game screen; its pictures are its children.
#pragma once

#include "engine/scene/Layer.h"

#include <array>

class GameScreenServices;
class ZKImage;
class ZKLabelNumber;

class SwordGameView : public eng::Layer {
public:
    static constexpr int kPieceCount = 10;

    /// Hands the view to the autorelease pool and builds the outline, the hidden pieces, the
    /// shadow and the counter (10), for a place on `screen`.
    void initView(GameScreenServices& screen);
    /// Shows the first `count` pieces in their slots at once (a restored sword).
    void showCollected(int count);
    /// Piece `index` arrives: 3.5 s from the screen's left to its slot.
    void gainSwordPiece(int index);
    void playMoveSound();
    /// The piece reached its slot: the shadow goes, the counter drops.
    void onArrivePos();
    /// Every piece hidden, the counter kept.
    void clearSword();
    /// The piece has settled: the wheel after the tenth, else the flow goes on.
    void swordPieceAllActionOver();

    const std::array<ZKImage*, kPieceCount>& getPieces() const { return pieces; }
    ZKImage* getShadow() const { return shadow; }
    ZKLabelNumber* getCounter() const { return counter; }
    /// Where piece `index` rests, in the view's coordinates.
    static eng::Vec2 slotOf(int index);

private:
    GameScreenServices* screen = nullptr;       // the screen holding the outline
    std::array<ZKImage*, kPieceCount> pieces{}; // children
    ZKImage* shadow = nullptr;                  // child
    ZKLabelNumber* counter = nullptr;           // child
};
