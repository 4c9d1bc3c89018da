// The map tour's steps on the game screen and on the map.
#include "MapTour.h"

#include "AutoPlay.h"
#include "GameSession.h"

#include "bonus/FreeSpinGame.h"
#include "bonus/WheelGame.h"
#include "core/BasePopView.h"
#include "core/MessageBoxPopView.h"
#include "dialogs/AlertEarnMoney.h"
#include "lobby/MainMenuView.h"
#include "screen/GameBottomView.h"
#include "screen/GameMainView.h"
#include "screen/GameSlotMachine.h"
#include "screen/GameTopView.h"
#include "screen/SpinBtn.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"

namespace {

constexpr int kFramesPerSecond = 60;

// Rounds to the nearest whole frame: 0.5 s gives 30.
int framesOf(double seconds)
{
    return static_cast<int>(seconds * kFramesPerSecond + 0.5);
}

bool canTap(const ZKSimpleButton* button)
{
    return button && button->isEnabled() && button->isVisibleInHierarchy();
}

// Touches the middle of the node, converted from its own coordinates to world ones, with the
// auto-player's finger.
void tap(const eng::Node& node)
{
    const eng::Size& size = node.getContentSize();
    eng::TouchDispatcher::instance().tap(node.convertToWorldSpace(eng::Vec2(size.width / 2.f, size.height / 2.f)),
                                         AutoPlay::kFinger);
}

// A dialog is open on the screen's pop layer (the auto-player answers it first).
bool dialogOpen(const GameMainView& screen)
{
    if (!screen.getPopLayer()) return false;
    for (eng::Node* child : screen.getPopLayer()->getChildren()) {
        if (dynamic_cast<BasePopView*>(child) && child->isVisible()) return true;
    }
    return false;
}

} // namespace

MapTour::MapTour(int spinsPerLevel)
    : spinsPerLevel_(spinsPerLevel)
{
}

void MapTour::update(GameSession& session, AutoPlay& autoPlay)
{
    if (over_) return;
    GameMainView* screen = session.gameScreen();
    // A screen that has gone is forgotten at once. Otherwise a new one created at the same address
    // would pass for the old one and keep its spin count; the map below is treated alike.
    if (!screen) screen_ = nullptr;
    MainMenuView* map = session.levelMap();
    if (!map) map_ = nullptr;
    if (screen) onGameScreen(session, *screen, autoPlay);
    if (map) onMap(*map);
}

void MapTour::onGameScreen(GameSession& session, GameMainView& screen, AutoPlay& autoPlay)
{
    const size_t spins = session.spins().spins().size();
    if (screen_ != &screen) {
        screen_ = &screen;
        // The tracker counts over the whole session, so each arrival notes its own start: arriving
        // at 12 with 5 spins per level, the tour stays until 17.
        spinsAtArrival_ = spins;
    }
    if (spins - spinsAtArrival_ < static_cast<size_t>(spinsPerLevel_)) return;
    // Auto-spin is stopped first and leaving waits for a later update, when readyToLeave finds the
    // reels and the spin button at rest.
    if (!autoPlay.isStopped()) {
        autoPlay.stopAutoSpin();
        return;
    }
    if (readyToLeave(screen)) tap(*screen.getTopView()->getBackToMapBtn());
}

bool MapTour::readyToLeave(GameMainView& screen)
{
    SpinBtn* spin = screen.getBottomView() ? screen.getBottomView()->getSpinBtn() : nullptr;
    if (!spin || !spin->isEnable() || spin->getState() != SpinBtn::kStateNormal) return false;
    if (screen.getSlotMachine()->getState() != ESlotMachineIdle) return false;
    // A bonus waiting for its touch or a free-spin run still to play keeps the tour on the level.
    if (screen.getTouchBonusButton()->isVisibleInHierarchy() || FreeSpinGame::getInst()->hasRun()) return false;
    if (screen.getChildByTag(WheelGame::kTag) || dialogOpen(screen)) return false;
    return canTap(screen.getTopView()->getBackToMapBtn());
}

// True while a dialog is there, even if its button cannot be tapped yet, so onMap touches no card
// beneath it.
bool MapTour::answerDialogs(MainMenuView& map)
{
    for (eng::Node* child : map.getChildren()) {
        auto* alert = dynamic_cast<AlertEarnMoney*>(child);
        if (!alert) continue;
        if (canTap(alert->getYesButton())) tap(*alert->getYesButton());
        return true;
    }
    // A level that cannot open says why in a box; it is read and closed.
    for (eng::Node* child : map.getPopLayer()->getChildren()) {
        auto* box = dynamic_cast<MessageBoxPopView*>(child);
        if (!box) continue;
        if (canTap(box->getOkButton())) tap(*box->getOkButton());
        return true;
    }
    return false;
}

void MapTour::onMap(MainMenuView& map)
{
    // A new map, or a new page slid into place on it.
    if (map_ != &map || page_ != map.getPage()) {
        map_ = &map;
        page_ = map.getPage();
        framesOnMap_ = 0;
        framesToWait_ = framesOf(kLookSeconds);
        pagesSeen_.set(static_cast<size_t>(map.getPage()));
    }
    // The frame is counted before the test, so the count goes on during a wait. Dialogs are looked
    // for only once the wait has passed.
    if (++framesOnMap_ < framesToWait_ || answerDialogs(map)) return;
    const int page = map.getPage();
    ZKSimpleButton* cards[LevelMapTable::kCardsPerPage] = {map.getCardA(), map.getCardB()};
    for (int card = 0; card < LevelMapTable::kCardsPerPage; ++card) {
        const size_t index = static_cast<size_t>(LevelMapTable::cardIndex(page, card));
        // `tried_` outlives the map, so coming back from a level moves on to the next card. Closed
        // cards are passed over without being marked.
        if (tried_.test(index) || !map.isCardOpen(card) || !canTap(cards[card])) continue;
        // Marked at the tap and not when the level opens, so a level that refuses to open is not
        // tried again.
        tried_.set(index);
        tap(*cards[card]);
        // The wait counts from now: at frame 90, a wait of 2 s would run to frame 210. If the map
        // is still up by then, the next card gets its turn.
        framesToWait_ = framesOnMap_ + framesOf(kCardWaitSeconds);
        return;
    }
    // The page is turned only when none of its cards is left to tap. When the button cannot be
    // tapped either, the tour is over, and update() does nothing from then on.
    if (canTap(map.getNextPageButton())) {
        tap(*map.getNextPageButton());
        framesToWait_ = framesOnMap_ + framesOf(kCardWaitSeconds);
        return;
    }
    over_ = true;
}
