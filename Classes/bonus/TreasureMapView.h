// TreasureMapView: level 3's treasure map at the screen's right edge, with its ten fragment
// slots, the counter of fragments collected and a tab to pull it out and push it back. A
// won fragment appears at the screen's middle behind a spinning shadow while the map slides
// out under it, flies into its slot, settles, and the map slides back: then the flow goes
// on, or the tenth fragment opens the dig.
//
// A pop-up class built by its own initView (no shield, no pop-in): it only slides.
// Ownership: a child of the game screen; its pictures are its children.
#pragma once

#include "bonus/TreasureMapLayout.h"
#include "core/BasePopView.h"
#include "widgets/ZKLabelNumber.h"

#include <array>

class GameScreenServices;
class ZKImage;

/// The map's counter: "3/10".
class TreasureNumber : public ZKLabelNumber {
public:
    void formatValue(char* buffer, double value) override;
};

/// Where the map rests.
enum class EMapSlide : int {
    Tucked = 0,
    PulledOut = 1,
    Moving = 2,
};

class TreasureMapView : public BasePopView {
public:
    static constexpr int kFragmentCount = 10;
    static constexpr float kTuckedX = TreasureMapLayout::tuckedX(1136.f);
    static constexpr float kPulledOutX = TreasureMapLayout::pulledOutX(1136.f);
    static constexpr float kMapY = 120.f;
    static constexpr float kSlideSeconds = 0.3f;

    /// Hands the view to the autorelease pool and builds the map, the hidden fragments, the
    /// shadow, the counter (0/10) and the tab, for a place on `screen`.
    void initView(GameScreenServices& screen);
    /// Shows the first `count` fragments in their slots at once (a kept map).
    void showCollected(int count);
    /// A spin starts: the tab is off; a pulled-out map slides back.
    void onStartSpin();
    /// The spin is over: the tab works again.
    void onOverSpin();
    /// Fragment `index` arrives: 4.5 s from the screen's middle to its slot, then the map
    /// slides back.
    void gainSwordPiece(int index);
    /// Slides out (only when tucked).
    void mapGoOut();
    /// Slides back (only when pulled out) and at once lets the flow go on, or opens the dig
    /// when all ten fragments are in.
    void mapGoIn();
    void onMapGoOutOver();
    void onMapGoInOver();
    /// The fragment reached its slot: the shadow goes.
    void onArrivePos();
    void playMoveSound();
    /// The counter shows the fragments collected.
    void refreshMapNum();
    /// Every fragment hidden, the counter at 0.
    void clearPiece();
    /// The tab: tucked → out, out → back, moving → nothing.
    void onClick(eng::Ref* sender) override;

    EMapSlide getSlideState() const { return slide; }
    const std::array<ZKImage*, kFragmentCount>& getFragments() const { return fragments; }
    ZKImage* getShadow() const { return shadow; }
    TreasureNumber* getCounter() const { return counter; }
    eng::MenuItem* getTab() const { return tab; }
    /// Where fragment `index` rests, in the map's coordinates.
    static eng::Vec2 slotOf(int index);

private:
    /// The fragment has settled: the map slides back, or, when it is not out (it was pushed
    /// back by hand while the fragment flew), the flow is let go at once.
    void onFragmentSettled();
    /// What sliding back does at once: the dig after the tenth fragment, else "releaseWait".
    void releaseFlow();
    void slideTo(float x, EMapSlide atEnd);

    GameScreenServices* screen = nullptr;             // the screen holding the map
    std::array<ZKImage*, kFragmentCount> fragments{}; // children
    ZKImage* shadow = nullptr;                        // child
    TreasureNumber* counter = nullptr;                // child
    eng::MenuItem* tab = nullptr;                     // in the tab's menu, a child
    EMapSlide slide = EMapSlide::Tucked;
};
