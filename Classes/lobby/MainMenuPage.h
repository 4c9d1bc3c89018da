// MainMenuPage: one page of the level map. Its background, its two level cards, the 18 path
// links that light one after another as far as the player's level reaches on this page, and
// the you-are-here marker over the last lit one, its box kept clear of the cards and the
// screen's edge. A locked card stays tappable, dimmed under the lock that covers its PLAY
// plate, so a tap can say what opens it; the level the game opens on is never locked. The
// map slides its pages in and out; a tap on a card goes to the map.
//
// Ownership: `new`, then createView() hands it to the autorelease pool; the map that adds it
// owns it, and every picture of the page through it.
#pragma once

#include "lobby/LevelMapTable.h"

#include "engine/input/MenuItem.h"
#include "engine/scene/Node.h"

#include <array>

class MainMenuPathNode;
class ZKMarker;
class ZKSimpleButton;

namespace eng {
class Menu;
} // namespace eng

class MainMenuPage : public eng::Node {
public:
    /// Seconds between two links lighting up.
    static constexpr float kLinkInterval = 0.2f;
    static constexpr const char* kLinkSound = "audio/home_level.mp3";
    static constexpr const char* kTickSound = "audio/hour_bonus.mp3";
    static constexpr const char* kMissSound = "audio/back_game.mp3";

    /// Builds page `page` for a player of `playerLevel`, the card of `startLevel` open as
    /// well; a tap on a card calls `callback` of `target` (not retained: the map) with its
    /// button.
    void createView(int page, int playerLevel, int startLevel, eng::Ref* target, eng::MenuHandler callback);
    /// Lights the path for the player level (setStepTo).
    void lightPath();
    /// Lights links 0 … step − 1 one by one, kLinkInterval apart, then drops the marker on
    /// the last one; nothing for step 0.
    void setStepTo(int step);
    /// Lights `link` with its sound.
    void onAddObject(MainMenuPathNode* link);
    /// The marker over link step − 1: four bounces with a tick each, then it drops away.
    void onPointToThis(int step);
    /// Whether the page's cards take taps (not while the page slides).
    void setCardsEnabled(bool enabled);

    int getPage() const { return page; }
    /// The button of card `card` (0 = A, 1 = B).
    ZKSimpleButton* getCard(int card) const { return cards.at(static_cast<size_t>(card)); }
    /// Whether card `card` is unlocked (a card beyond the level table opens nothing even so).
    bool isCardOpen(int card) const { return open.at(static_cast<size_t>(card)); }
    MainMenuPathNode* getPathNode(int i) const { return pathNodes.at(static_cast<size_t>(i)); }
    /// The marker once it was placed, else null.
    ZKMarker* getMarker() const { return marker; }

private:
    void addCard(int card, int playerLevel, int startLevel);
    void addPath();

    int page = 0;
    int step = 0;
    eng::Menu* menu = nullptr; // child, holds the cards
    std::array<ZKSimpleButton*, LevelMapTable::kCardsPerPage> cards{}; // in menu
    std::array<bool, LevelMapTable::kCardsPerPage> open{};
    std::array<MainMenuPathNode*, LevelMapTable::kLinks> pathNodes{}; // children
    ZKMarker* marker = nullptr; // child, once placed
};
