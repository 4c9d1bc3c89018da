// The double-up as --double-up plays it: the way to the table and the taps at it.
#include "DoubleUpPlay.h"

#include "AutoPlay.h"
#include "bonus/DigTreasureView.h"
#include "bonus/DoubleGame.h"
#include "bonus/DoubleGameView.h"
#include "bonus/FreeBonusGame.h"
#include "bonus/LosePop.h"
#include "bonus/PokerView.h"
#include "bonus/WheelGame.h"
#include "data/DataCenter.h"
#include "screen/GameBottomView.h"
#include "screen/GameMainView.h"
#include "screen/GameSlotMachine.h"
#include "screen/SpinBtn.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/input/TouchDispatcher.h"

#include <vector>

namespace {

bool shown(const eng::Node* node)
{
    return node && node->isVisible();
}

/// A feature game's board is on show over the bar (the ball game, the dig, the wheel).
bool coveredByGameBoard(GameMainView& screen)
{
    const eng::Node* layer = screen.getPopLayer();
    return (layer && (shown(layer->getChildByTag(FreeBonusGame::kTag)) || shown(layer->getChildByTag(DigTreasureView::kTag)))) ||
           shown(screen.getChildByTag(WheelGame::kTag));
}

} // namespace

bool DoubleUpPlay::update(GameMainView& screen, int finger, bool fingerFree)
{
    GameBottomView* bar = screen.getBottomView();
    DoubleGameView* table = DoubleGame::getInst()->getView();
    if (table && table->isVisibleInHierarchy()) {
        atTable_ = true;
        if (fingerFree) playTable(*table, finger);
        return true;
    }
    if (atTable_) {
        // The table has gone: auto-spin again.
        atTable_ = false;
        return false;
    }
    // A feature game's board covers the bar: a tap meant for DOUBLE or the spin button
    // would land on it (drop a ball, open a chest).
    if (coveredByGameBoard(screen)) return false;
    ZKSimpleButton* doubleButton = bar ? bar->getDoubleBtn() : nullptr;
    if (!doubleButton || !doubleButton->isVisibleInHierarchy() || !bar->getCanDouble()) return false;
    if (!fingerFree) return true;
    eng::TouchDispatcher& touches = eng::TouchDispatcher::instance();
    if (doubleButton->isEnabled()) {
        touches.tap(AutoPlay::middleOf(*doubleButton), finger);
        return true;
    }
    // The win shows while the bar is locked: a tap on the spin button ends auto-spin, and the
    // flow unlocks the bar once the spin is over.
    SpinBtn* spin = bar->getSpinBtn();
    if (spin->getState() == SpinBtn::kStateAutoSpin) {
        if (spin->isEnable()) touches.tap(AutoPlay::middleOf(*spin), finger);
        return true;
    }
    // A bar still locked once the reels are idle keeps the win from the double-up (a
    // free-spin run waiting to start): play on.
    return screen.getSlotMachine()->getState() != ESlotMachineIdle;
}

void DoubleUpPlay::playTable(DoubleGameView& table, int finger)
{
    eng::TouchDispatcher& touches = eng::TouchDispatcher::instance();
    DoubleGame* game = DoubleGame::getInst();
    if (auto* offer = dynamic_cast<LosePop*>(table.getChildByTag(DoubleGameView::kLosePopTag))) {
        // The offer is answered once it has popped in.
        if (offer->getNumberOfRunningActions() > 0) return;
        const bool buys = spending_.allowed && game->canSave() &&
                          DataCenter::getInst()->getUserInfo()->getGems() >= static_cast<float>(game->retryPrice());
        UserInfo* user = DataCenter::getInst()->getUserInfo();
        const double gemsBefore = user->getGems();
        touches.tap(AutoPlay::middleOf(buys ? *offer->getRetryButton() : *offer->getBackButton()), finger);
        // The retry is paid in the tap: what left the balance is what it cost.
        const int paid = static_cast<int>(gemsBefore - user->getGems());
        if (paid > 0) {
            ++spending_.retries;
            spending_.retryGems += paid;
        }
        return;
    }
    // The table has slid in and the game is still open.
    if (table.getPositionY() != 0.f || !game->isPlaying()) return;
    ZKSimpleButton* takeIn = table.getTakeInButton();
    if (takeIn->isVisible()) {
        // The prize is taken once the button has faded in and every card lies open.
        if (takeIn->getOpacity() == 255 && table.allCardsOpen()) touches.tap(AutoPlay::middleOf(*takeIn), finger);
        return;
    }
    std::vector<PokerView*> open;
    for (PokerView* card : table.getCards()) {
        if (card->isEnabled()) open.push_back(card);
    }
    if (open.empty()) return;
    std::uniform_int_distribution<size_t> any(0, open.size() - 1);
    touches.tap(AutoPlay::middleOf(*open[any(choice_)]), finger);
}
