// MainMenuView: the level map, opened by the game screen's back-to-map arrow. Each of its
// four pages shows two level cards joined by a path of 18 links that light up one after
// another as far as the player's level reaches, and a bouncing you-are-here marker over the
// last lit one. Cards below their player level are locked; an open card sets the level and
// fades over to its game screen. Around them: the lobby's menu bar, the hour bonus, the
// friends and free-coins buttons, the nudging page arrows, the lobby music and sparkles,
// and the extra-bonus check that pays the cross-promotion reward a second after every
// "foreground". The back key opens the exit dialog.
//
// The map is rebuilt for every showing (from the game screen, or on a page turn), so it
// always follows the current page, player level and rating state.
//
// Ownership: the view belongs to the scene ViewMgr built for it; every child, the pending
// extra-bonus check included, belongs to it through the node tree and ends with it.
#pragma once

#include "base/EventsManager.h"
#include "core/BaseView.h"
#include "lobby/LevelMapTable.h"

#include <array>
#include <string>

class MainMenuBar;
class MainMenuHourBonus;
class MainMenuPathNode;
class ZKSimpleButton;

namespace eng {
class Layer;
class Menu;
class Node;
} // namespace eng

class MainMenuView : public BaseMainView, public IEventsHandler {
public:
    /// Length of the fade into and out of the map.
    static constexpr float kFadeTime = 1.0f;
    /// Seconds between two links lighting up.
    static constexpr float kLinkInterval = 0.2f;
    /// Seconds after "foreground" before the extra bonus is checked.
    static constexpr float kExtraBonusDelay = 1.0f;
    static constexpr int kPopLayerZ = 10;
    static constexpr const char* kMusic = "audio/home_bg.mp3";
    static constexpr const char* kLinkSound = "audio/home_level.mp3";
    static constexpr const char* kTickSound = "audio/hour_bonus.mp3";
    static constexpr const char* kMissSound = "audio/back_game.mp3";
    static constexpr const char* kMarkerPicture = "main/you_are_here.png";

    MainMenuView();

    /// Replaces the current screen by a new map of the current page through the fade.
    static void show();

    /// Builds the whole map in its fixed order, then initView().
    void setupRequestView() override;
    /// Lights the path for the player level, enables the page arrows, posts
    /// "enter_main_menu" and "foreground".
    void initView();
    /// Lights links 0 … step − 1 one by one, kLinkInterval apart, then drops the marker on
    /// the last one; nothing for step 0.
    void setStepTo(int step);
    /// Lights `link` with its sound.
    void onAddObject(MainMenuPathNode* link);
    /// The marker over link step − 1: four bounces with a tick each, then it drops away.
    void onPointToThis(int step);
    /// Cards open their level, the arrows turn the page, friends asks the host to invite,
    /// free coins opens the more-games panel.
    void onClick(eng::Ref* sender);
    /// "foreground" schedules a new extra-bonus check unless the reward alert shows.
    void onEvent(const char* name, const SEventParameters* params) override;
    /// Seconds since the map was built, posted as "on_tick" (drives the rating prompts).
    void update(float dt) override;
    /// Pays the cross-promotion reward through the earned-coins alert when the host
    /// reports the promoted app installed.
    void onCheckExtraBonus();
    /// The hour bonus's countdown from the clock (on return from the background).
    void refreshTime();
    /// The menu bar from the profile.
    void refreshBar();
    /// The back key opens the exit dialog, or closes it when it is open.
    void onBackKey() override;
    void playTick();
    void playMissSound();

    eng::Layer* getPopLayer() const override { return popLayer; }
    /// The page this map shows.
    int getPage() const { return page; }
    ZKSimpleButton* getCardA() const { return cardA; }
    ZKSimpleButton* getCardB() const { return cardB; }
    ZKSimpleButton* getFriendButton() const { return friendButton; }
    ZKSimpleButton* getEarnCoinsButton() const { return earnCoinsButton; }
    ZKSimpleButton* getPrevPageButton() const { return prevPageButton; }
    ZKSimpleButton* getNextPageButton() const { return nextPageButton; }
    MainMenuBar* getMenuBar() const { return menuBar; }
    MainMenuHourBonus* getHourBonus() const { return hourBonus; }
    MainMenuPathNode* getPathNode(int i) const { return pathNodes.at(static_cast<size_t>(i)); }
    /// The you-are-here marker once it was placed, else null.
    eng::Node* getMarker() const { return marker; }
    /// True while an extra-bonus check waits for its second to pass.
    bool hasPendingExtraBonusCheck() const { return pendingCheck != nullptr; }

protected:
    ~MainMenuView() override = default;

private:
    /// The button of `card` (0 = A, 1 = B) of this page, locked below its player level.
    ZKSimpleButton* addCard(eng::Menu* menu, int card);
    void addPageButtons(eng::Menu* menu);
    void addPath();
    /// Opens the level of card `card` (0 = A, 1 = B) of this page; a card beyond the level
    /// table opens nothing, and a level whose spin sequence is refused says so instead.
    void openCard(int card);
    /// The box of a level whose spin sequence is refused; the map stays.
    void showCannotOpen(int level, const std::string& refusal);
    /// A new map after a page turn that succeeded.
    void turnPage(bool forward);
    void cancelExtraBonusCheck();

    ZKSimpleButton* cardA = nullptr; // the map's menu holds the buttons
    ZKSimpleButton* cardB = nullptr;
    ZKSimpleButton* friendButton = nullptr;
    ZKSimpleButton* earnCoinsButton = nullptr;
    ZKSimpleButton* prevPageButton = nullptr;
    ZKSimpleButton* nextPageButton = nullptr;
    MainMenuBar* menuBar = nullptr; // child
    MainMenuHourBonus* hourBonus = nullptr; // child
    std::array<MainMenuPathNode*, LevelMapTable::kLinks> pathNodes{}; // children
    eng::Layer* popLayer = nullptr; // child
    eng::Node* marker = nullptr;    // child, once placed
    double elapsed = 0.0; // in double: float sums of 1/60 s reach whole seconds a frame late
    eng::Node* pendingCheck = nullptr; // child carrying the delayed check, or null
    int page = 0;
};
