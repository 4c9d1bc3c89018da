// TreasureGame: level 3's treasure hunt. After a spin the reels may award a map fragment,
// which flies into its place on the map at the screen's right edge; the tenth fragment
// opens the chest dig, whose prize is paid in coins. The level's flow waits for
// "releaseWait" after each award decision; the map sends it when a fragment has landed,
// the dig when its game is over.
//
// What the player has collected is kept in the profile: the fragments under
// "treasure_fragments", saved the moment one is won, and a dig from its start to its payout
// as a "dig" feature record (hidden points, open chests, points so far; held = the coins
// those points are worth). The fragments become the record in one transaction, and the
// record is closed in the transaction that pays it, so leaving the level, quitting or a
// kill resumes the dig on the next visit to level 3, never losing the prize or paying it
// twice.
//
// Process-wide. The map and the dig belong to the game screen's node tree; this object only
// watches them and that screen's services (ScreenLink).
#pragma once

#include "base/SingletonTemplate.h"
#include "bonus/ScreenLink.h"
#include "bonus/TreasureDig.h"
#include "data/FeatureHold.h"

#include <cstdint>

class DigTreasureView;
class TreasureMapView;

class TreasureGame : public SingletonTemplate<TreasureGame> {
public:
    static constexpr int32_t kFragmentCount = 10;
    /// A spin's chance of a fragment: 1 in this.
    static constexpr int32_t kFragmentOdds = 10;

    /// Builds the map on `screen`, tucked at (1085, 120), showing the fragments the profile
    /// holds (null: the fragments are read, no map is built). A dig left open is not taken
    /// up here: see takeUpKeptDig.
    void show(GameScreenServices* screen);
    /// A falling spin starts: the map's tab is off and a pulled-out map slides back.
    void onStartSpin();
    /// The spin is over: the map's tab works again.
    void onOverSpin();
    /// This spin's fragment decision: one draw, a fragment with a chance of 1 in kFragmentOdds.
    static bool drawsFragment();
    /// One fragment won and saved at once, without its flight (the rules alone, as the
    /// simulator plays them); false (nothing done) with all ten collected.
    bool addFragment();
    /// One fragment won: saved at once, then it flies in. True when its flight will let the
    /// waiting flow go on; false (nothing done) with no map on show or all ten collected.
    bool collected();
    bool isCollectAllMap() const { return mapCount > kFragmentCount - 1; }
    /// Fragments collected (what the counter shows).
    uint8_t getCurMapIndex() const { return static_cast<uint8_t>(mapCount); }
    /// The ten fragments become a dig on the pop layer of `screen`: the chests' points are
    /// dealt, the dig's record opened and the fragments cleared, in one transaction; then
    /// the dig slides in (null: the rules alone, no view).
    void showDig(GameScreenServices* screen);

    /// Opens chest `chest` of the dig under way and saves it; the tenth opening pays the
    /// prize. False (nothing changes) when there is no dig, the chest is open already or
    /// ten are open.
    bool openChest(int chest);
    /// The dig under way (or the last one played on this screen).
    const TreasureDig& getDig() const { return dig; }
    /// The profile holds a dig not paid yet.
    bool hasOpenDig() const { return hold.id != 0; }
    /// The dig's pictures have gone: the flow goes on (or, for a dig taken up when the
    /// screen opened, the bars come back and the games kept beside it are taken up).
    void onDigOver();

    /// A dig left open on this level, or ten fragments whose dig never opened, comes back
    /// on `screen`: the bars are locked and the dig slides in. True when one did (the other
    /// kept games then wait for its end).
    bool takeUpKeptDig(GameScreenServices& screen);

    TreasureMapView* getMapView() const { return mapLink.view(); }
    DigTreasureView* getDigView() const { return digLink.view(); }

private:
    friend class SingletonTemplate<TreasureGame>;
    TreasureGame() = default;

    /// The fragments the profile holds, a bad value read as the nearest valid one.
    static int32_t loadFragments();
    /// Builds the dig's view on the pop layer of `screen` when there is none, and slides it in.
    void openDigView(GameScreenServices* screen);
    /// Pays the finished dig's prize into the balance and closes its record; once.
    void payDig();

    ScreenLink<TreasureMapView> mapLink; // the map, owned by the game screen
    ScreenLink<DigTreasureView> digLink; // the dig, owned by the game screen's pop layer
    int32_t mapCount = 0;
    TreasureDig dig;
    SFeatureHold hold;
    // The dig was taken up when the screen opened: no flow waits for its end.
    bool resumed = false;
};
