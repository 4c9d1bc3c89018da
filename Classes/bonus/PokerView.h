// PokerView: one card of the double-up table. A tappable item showing the card's back while
// face down; turning it squeezes the card to a line, shows the face (with "good luck" on
// the marked card of its row) and opens it out again; a revealed mark spins up and back.
//
// Ownership: an item of the table's button menu; the back, the face and the mark (a child
// of the face) are its children.
#pragma once

#include "engine/input/MenuItem.h"

class ZKImage;
class ZKLabel;

class PokerView : public eng::MenuItem {
public:
    /// Action tags of the turn and of the mark's spin.
    static constexpr int kTurnActionTag = 10001;
    static constexpr int kMarkActionTag = 10002;
    /// Each half of a turn, in seconds: a full turn lasts twice this.
    static constexpr float kHalfTurnSeconds = 1.f;

    /// Hands the card to the autorelease pool and builds it face down, marked or not; a tap
    /// calls `selector` on `target` with the card.
    void createView(bool marked, eng::Ref* target, eng::MenuHandler selector);
    /// Shows (true) or hides the mark.
    void setValue(bool marked);
    bool isMarked() const;
    /// Shows the face (true) or the back; nothing when it already shows that side.
    void setFront(bool up);
    bool isFront() const { return faceUp; }
    /// Face up and no longer turning.
    bool isOpen() const;
    /// Turns a face-down card over in 2 s; nothing for a card already face up.
    void playTurnPoker();
    /// Half way through the turn: the face shows.
    void onTurnHalf();
    /// The turn is over: a visible mark spins up and back.
    void onTurnOver();
    /// Face down at once, any turn or spin of the mark stopped and undone.
    void resetFaceDown();

    void setPos(int index) { pos = index; }
    int getPos() const { return pos; }
    /// Sets the opacity of the card and of every picture on it.
    void setOpacity(uint8_t opacity) override;

    const ZKImage* getFace() const { return face; }
    const ZKLabel* getMark() const { return mark; }

private:
    ZKImage* back = nullptr; // child
    ZKImage* face = nullptr; // child
    ZKLabel* mark = nullptr; // child of the face
    float markRestScale = 1.f; // the mark's scale at rest, fitted to the face
    bool faceUp = false;
    int pos = 0;
};
