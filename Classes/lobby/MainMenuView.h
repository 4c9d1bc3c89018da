// MainMenuView: the level map, opened by the game screen's back-to-map arrow. Each of its
// four pages (MainMenuPage) shows two level cards joined by a path of 18 links that light
// up one after another as far as the player's level reaches, and a bouncing you-are-here
// marker over the last lit one. Cards below their player level are locked, except the card
// of the level the game opened on; an open card sets the level and fades over to its game
// screen, a locked one says what opens it. Around them: the lobby's menu bar, the hour
// bonus, the friends and more-games buttons, the nudging page arrows, the lobby music and
// sparkles, and the extra-bonus check that pays the cross-promotion reward a second after
// every "foreground". The back key closes the dialog on top, else opens the exit dialog.
//
// The map is built for every showing from the game screen, so it follows the current page,
// player level and rating state; the arrows slide the next page in beside the one on show
// while everything around the pages (the balance in the bar among them) stays.
//
// Ownership: the view belongs to the scene ViewMgr built for it; every child, the pending
// extra-bonus check included, belongs to it through the node tree and ends with it.
#pragma once

#include "base/EventsManager.h"
#include "core/BaseView.h"
#include "lobby/LevelMapTable.h"
#include "lobby/MainMenuPage.h"

#include <string>

class MainMenuBar;
class MainMenuHourBonus;
class MainMenuPage;
class MainMenuPathNode;
class ZKMarker;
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
    static constexpr float kLinkInterval = MainMenuPage::kLinkInterval;
    /// Seconds a page turn takes to slide the next page in.
    static constexpr float kPageSlideSeconds = 0.4f;
    /// Seconds after "foreground" before the extra bonus is checked.
    static constexpr float kExtraBonusDelay = 1.0f;
    static constexpr int kPopLayerZ = 10;
    static constexpr const char* kMusic = "audio/home_bg.mp3";
    static constexpr const char* kLinkSound = MainMenuPage::kLinkSound;
    static constexpr const char* kTickSound = MainMenuPage::kTickSound;
    static constexpr const char* kMissSound = MainMenuPage::kMissSound;

    MainMenuView();

    /// Replaces the current screen by a new map of the current page through the fade.
    static void show();

    /// Builds the whole map in its fixed order, then initView().
    void setupRequestView() override;
    /// Lights the page's path for the player level, shows the page arrows that can turn,
    /// posts "enter_main_menu" and "foreground".
    void initView();
    /// Cards open their level (a locked one says what opens it), the arrows slide the next
    /// page in, friends asks the host to invite, more games opens the more-games panel.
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
    /// The back key closes the dialog on top, else opens the exit dialog (or closes it).
    void onBackKey() override;

    eng::Layer* getPopLayer() const override { return popLayer; }
    /// The page this map shows (the one sliding in counts once it is in place).
    int getPage() const;
    MainMenuPage* getCurrentPage() const { return currentPage; }
    ZKSimpleButton* getCardA() const;
    ZKSimpleButton* getCardB() const;
    /// Whether card `card` (0 = A, 1 = B) of the page on show is unlocked.
    bool isCardOpen(int card) const;
    /// True while a page turn slides.
    bool isTurningPage() const { return turning; }
    ZKSimpleButton* getFriendButton() const { return friendButton; }
    ZKSimpleButton* getEarnCoinsButton() const { return earnCoinsButton; }
    ZKSimpleButton* getPrevPageButton() const { return prevPageButton; }
    ZKSimpleButton* getNextPageButton() const { return nextPageButton; }
    MainMenuBar* getMenuBar() const { return menuBar; }
    MainMenuHourBonus* getHourBonus() const { return hourBonus; }
    MainMenuPathNode* getPathNode(int i) const;
    /// The you-are-here marker of the page on show once it was placed, else null.
    ZKMarker* getMarker() const;
    /// True while an extra-bonus check waits for its second to pass.
    bool hasPendingExtraBonusCheck() const { return pendingCheck != nullptr; }

protected:
    ~MainMenuView() override = default;

private:
    void addPageButtons(eng::Menu* menu);
    /// A new page `number`, built beside the map's own children.
    MainMenuPage* buildPage(int number);
    /// Opens the level of card `card` (0 = A, 1 = B) of this page; a locked card says what
    /// opens it, a card beyond the level table opens nothing, and a level whose spin
    /// sequence is refused says so instead.
    void openCard(int card);
    /// The box of a level whose spin sequence is refused; the map stays.
    void showCannotOpen(int level, const std::string& refusal);
    /// The box of a locked card: what opens it.
    void showLocked(int card);
    /// Slides the next (or previous) page in when the page can turn.
    void turnPage(bool forward);
    /// The page arrows that can turn show and take taps.
    void refreshPageButtons();
    void cancelExtraBonusCheck();

    ZKSimpleButton* friendButton = nullptr;
    ZKSimpleButton* earnCoinsButton = nullptr;
    ZKSimpleButton* prevPageButton = nullptr;
    ZKSimpleButton* nextPageButton = nullptr;
    MainMenuBar* menuBar = nullptr; // child
    MainMenuHourBonus* hourBonus = nullptr; // child
    MainMenuPage* currentPage = nullptr; // child
    eng::Layer* popLayer = nullptr; // child
    double elapsed = 0.0; // in double: float sums of 1/60 s reach whole seconds a frame late
    eng::Node* pendingCheck = nullptr; // child carrying the delayed check, or null
    bool turning = false;
};
