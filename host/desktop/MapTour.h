// --tour: with --autoplay, a walk over the level map as a player would make it, through
// touches at the widgets' places only. On each game screen auto-spin plays a number of
// spins; then auto-spin is ended with a tap, and once the reels rest with nothing waiting
// for the player the back-to-map arrow is tapped. On the map every open card not yet tried
// is tapped in turn (left, then right; a card that opens nothing is tried once and left),
// then the next-page arrow; when the last page has no card left to try, the tour is over.
// On the way it takes an earned-coins reward and closes the box of a level that cannot open.
// So one run from the first page opens every level the player's level unlocks.
#pragma once

#include "lobby/LevelMapTable.h"

#include <bitset>
#include <cstddef>

class AutoPlay;
class GameMainView;
class GameSession;
class MainMenuView;

class MapTour {
public:
    /// Seconds a map shows before the tour touches it (its path lights meanwhile).
    static constexpr double kLookSeconds = 1.0;
    /// Seconds the tour waits after tapping a card before it tries the next one.
    static constexpr double kCardWaitSeconds = 0.5;

    /// Plays `spinsPerLevel` finished spins on each game screen before leaving it.
    explicit MapTour(int spinsPerLevel);

    /// Called after every frame, after the auto-player's own update.
    void update(GameSession& session, AutoPlay& autoPlay);
    /// True once every open card of every page was tried.
    bool isOver() const { return over_; }
    /// Cards tapped so far, and pages looked at.
    int cardsTapped() const { return static_cast<int>(tried_.count()); }
    int pagesSeen() const { return static_cast<int>(pagesSeen_.count()); }
    int spinsPerLevel() const { return spinsPerLevel_; }

private:
    void onGameScreen(GameSession& session, GameMainView& screen, AutoPlay& autoPlay);
    void onMap(MainMenuView& map);
    /// Takes the reward of an earned-coins alert on the map, or closes a box that says why
    /// a level cannot open; true while one shows.
    static bool answerDialogs(MainMenuView& map);
    /// The spins are played and nothing waits for the player: the arrow may be tapped.
    static bool readyToLeave(GameMainView& screen);

    int spinsPerLevel_;
    bool over_ = false;
    std::bitset<LevelMapTable::kCards> tried_;
    std::bitset<LevelMapTable::kPages> pagesSeen_;
    // The screen on show and when the tour met it; reset whenever no screen of that kind
    // shows, so a later screen born at the same address is met afresh.
    const GameMainView* screen_ = nullptr;
    size_t spinsAtArrival_ = 0;
    const MainMenuView* map_ = nullptr;
    int page_ = -1; // the page of map_ last seen
    int framesOnMap_ = 0;
    int framesToWait_ = 0;
};
