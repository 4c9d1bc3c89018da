// The held finger of --autoplay, and its answers where the flow waits for the player.
#include "AutoPlay.h"

#include "bonus/DigTreasureView.h"
#include "bonus/FreeBonusGame.h"
#include "bonus/FreeBonusGameView.h"
#include "data/DataCenter.h"
#include "screen/GameBottomView.h"
#include "screen/GameMainView.h"
#include "GameSession.h"
#include "bonus/LightAskPop.h"
#include "bonus/TreasureChest.h"
#include "bonus/WheelGame.h"
#include "bonus/WheelGameView.h"
#include "core/MessageBoxPopView.h"
#include "dialogs/MainMenuHourBonus.h"
#include "dialogs/OutOfCoinsPopView.h"
#include "dialogs/RatePopView.h"
#include "dialogs/StorePopView.h"
#include "screen/SpinBtn.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"

#include <array>

namespace {

// Longer than the button's 1.5 s hold: a hold the button dropped (it was disabled
// meanwhile) is given up and tried again.
constexpr int kGiveUpFrames = 150;
// Frames after a tap on the store's buy button before the host can have heard of it (the
// game asks the host 0.02 s later).
constexpr int kBuyReachesHostFrames = 3;

// The first pop-up of type `Pop` on the screen's pop layer, or null.
template <class Pop>
Pop* openDialog(GameMainView& screen)
{
    if (!screen.getPopLayer()) return nullptr;
    for (eng::Node* child : screen.getPopLayer()->getChildren()) {
        if (auto* pop = dynamic_cast<Pop*>(child)) return pop;
    }
    return nullptr;
}

// Null until the screen has a bottom view, so callers check the result on each frame.
SpinBtn* spinButton(GameMainView& screen)
{
    return screen.getBottomView() ? screen.getBottomView()->getSpinBtn() : nullptr;
}

} // namespace

eng::Vec2 AutoPlay::middleOf(const eng::Node& node)
{
    const eng::Size& size = node.getContentSize();
    return node.convertToWorldSpace(eng::Vec2(size.width / 2.f, size.height / 2.f));
}

void AutoPlay::update(GameSession& session)
{
    GameMainView* screen = session.gameScreen();
    if (!screen) {
        leaveScreen();
        return;
    }
    if (answerDialogs(session, *screen)) return;
    answerPrompts(*screen, kFinger, &gems_);
    collectHourBonus(*screen);
    if (playsDoubleUps_ && doubleUp_.update(*screen, kFinger, phase_ != Phase::Holding)) {
        // The double-up needs the finger: a hold of the spin button is let go (one begun
        // under a game board never reached the button, and only the hold itself would ever
        // lift it), and once the double-up is over the button is held into auto-spin again.
        if (phase_ == Phase::Holding) eng::TouchDispatcher::instance().touchCancelled(kFinger, at_);
        if (phase_ == Phase::Holding || phase_ == Phase::Engaged) phase_ = Phase::WaitForButton;
        return;
    }
    holdSpinButton(session);
}

std::string AutoPlay::describe() const
{
    switch (phase_) {
    case Phase::WaitForButton: return "waits for the spin button to take a touch";
    case Phase::Holding: return "holds the spin button (" + std::to_string(heldFrames_) + " frames)";
    case Phase::Engaged: return "has auto-spin on";
    case Phase::Stopping: return "is ending auto-spin";
    case Phase::Stopped: return "has ended auto-spin";
    }
    return "";
}

void AutoPlay::leaveScreen()
{
    if (phase_ == Phase::Holding) eng::TouchDispatcher::instance().touchCancelled(kFinger, at_);
    phase_ = Phase::WaitForButton;
    framesSinceBuy_ = -1;
}

void AutoPlay::stopAutoSpin()
{
    if (phase_ == Phase::Holding) eng::TouchDispatcher::instance().touchCancelled(kFinger, at_);
    if (phase_ != Phase::Stopped) phase_ = Phase::Stopping;
}

void AutoPlay::collectHourBonus(GameMainView& screen)
{
    MainMenuHourBonus* bonus = screen.getHourBonus();
    ZKSimpleButton* collect = bonus ? bonus->getCollectButton() : nullptr;
    // Its own finger: the one on the spin button may be down.
    if (collect && collect->isVisibleInHierarchy()) eng::TouchDispatcher::instance().tap(middleOf(*collect), kBonusFinger);
}

bool AutoPlay::answerDialogs(GameSession& session, GameMainView& screen)
{
    eng::TouchDispatcher& touches = eng::TouchDispatcher::instance();
    if (auto* prompt = openDialog<RatePopView>(screen)) {
        touches.tap(middleOf(*prompt->getYesButton()), kFinger);
        return true;
    }
    if (auto* thanks = openDialog<RateFinishPopView>(screen)) {
        touches.tap(middleOf(*thanks->getYesButton()), kFinger);
        return true;
    }
    if (auto* broke = openDialog<OutOfCoinsPopView>(screen)) {
        answerOutOfCoins(*broke);
        return true;
    }
    auto* store = openDialog<BuyCoinPopView>(screen);
    if (!store) return false;
    if (framesSinceBuy_ < 0) {
        // A finger still down from holding the spin button is lifted first.
        if (phase_ == Phase::Holding) touches.touchCancelled(kFinger, at_);
        touches.tap(middleOf(*store->getBuyButton()), kFinger);
        framesSinceBuy_ = 0;
    } else if (++framesSinceBuy_ > kBuyReachesHostFrames && session.host().pendingPurchases() == 0) {
        touches.tap(middleOf(*store->getCloseButton()), kFinger);
        framesSinceBuy_ = -1;
        if (phase_ != Phase::Stopping && phase_ != Phase::Stopped) phase_ = Phase::WaitForButton;
    }
    return true;
}

void AutoPlay::answerOutOfCoins(OutOfCoinsPopView& dialog)
{
    // Once it has popped in: the free coins when due, else the lower bet, else the store.
    if (dialog.getNumberOfRunningActions() > 0) return;
    eng::TouchDispatcher& touches = eng::TouchDispatcher::instance();
    if (phase_ == Phase::Holding) touches.touchCancelled(kFinger, at_);
    ZKSimpleButton* collect = dialog.getHourBonus()->getCollectButton();
    ZKSimpleButton* answer = dialog.getStoreButton();
    if (collect->isVisibleInHierarchy()) {
        answer = collect;
    } else if (dialog.getLowerBetButton()) {
        answer = dialog.getLowerBetButton();
    }
    touches.tap(middleOf(*answer), kFinger);
    // The flow ended auto-spin with the unpaid spin: the button is held into it afresh.
    if (phase_ != Phase::Stopping && phase_ != Phase::Stopped) phase_ = Phase::WaitForButton;
}

void AutoPlay::answerPrompts(GameMainView& screen, int finger, GemSpending* spending)
{
    eng::TouchDispatcher& touches = eng::TouchDispatcher::instance();
    if (ZKSimpleButton* touchBonus = screen.getTouchBonusButton(); touchBonus && touchBonus->isVisibleInHierarchy()) {
        touches.tap(middleOf(*touchBonus), finger);
    }
    // The prize wheel's button is pressed once the wheel has dropped in.
    if (auto* wheel = dynamic_cast<WheelGameView*>(screen.getChildByTag(WheelGame::kTag))) {
        ZKSimpleButton* spin = wheel->getSpinButton();
        if (wheel->isVisible() && spin->isEnabled() && spin->getOpacity() == 255) touches.tap(middleOf(*spin), finger);
    }
    if (!screen.getPopLayer()) return;
    if (playBallGame(screen, finger, spending)) return;
    // The chest dig: one closed chest that takes taps is opened a frame, the first in order.
    if (auto* dig = dynamic_cast<DigTreasureView*>(screen.getPopLayer()->getChildByTag(DigTreasureView::kTag));
        dig && dig->isVisible()) {
        for (int i = 0; i < DigTreasureView::kChestCount; ++i) {
            TreasureChest* chest = dig->getChest(i);
            if (chest->isVisible() && chest->isEnabled()) {
                touches.tap(middleOf(*chest), finger);
                return;
            }
        }
    }
    for (eng::Node* child : screen.getPopLayer()->getChildren()) {
        auto* question = dynamic_cast<LightAskPop*>(child);
        if (question && question->getCloseButton()) {
            touches.tap(middleOf(*question->getCloseButton()), finger); // the question leaves the layer
            return;
        }
        // A notice (a game completed at start) is read and closed.
        auto* notice = dynamic_cast<MessageBoxPopView*>(child);
        if (notice && notice->getOkButton()) {
            touches.tap(middleOf(*notice->getOkButton()), finger);
            return;
        }
    }
}

bool AutoPlay::playBallGame(GameMainView& screen, int finger, GemSpending* spending)
{
    auto* balls = dynamic_cast<FreeBonusGameView*>(screen.getPopLayer()->getChildByTag(FreeBonusGame::kTag));
    if (!balls || !balls->isVisible()) return false;
    eng::TouchDispatcher& touches = eng::TouchDispatcher::instance();
    if (auto* question = dynamic_cast<MessageBoxPopView*>(balls->getChildByTag(FreeBonusGameView::kQuestionTag))) {
        // Ten more balls when allowed, the gems allow and no boost is spending them, else the
        // game ends.
        const bool boosted = DataCenter::getInst()->getLevelData()->getBoost() > 1;
        const bool buys = spending && spending->allowed && !boosted &&
                          DataCenter::getInst()->getUserInfo()->getGems() >= FreeBonusGame::kRetryGems;
        const double gemsBefore = DataCenter::getInst()->getUserInfo()->getGems();
        touches.tap(middleOf(buys ? *question->getOkButton() : *question->getCancelButton()), finger);
        // The purchase is taken in the tap: what left the balance is what it cost.
        const int paid = static_cast<int>(gemsBefore - DataCenter::getInst()->getUserInfo()->getGems());
        if (spending && paid > 0) {
            ++spending->ballRounds;
            spending->ballGems += paid;
        }
        return true;
    }
    // One ball at a time, once the board is in place, at x positions spread over the board
    // (picked by the balls left, so the same game state drops at the same place).
    static constexpr std::array<float, 7> kDropX = {180.f, 640.f, 410.f, 1000.f, 95.f, 870.f, 300.f};
    const int left = balls->getLives();
    if (balls->getPosition() == eng::Vec2(0.f, 0.f) && left > 0 && balls->getBoard().ballCount() == 0) {
        touches.tap(eng::Vec2(kDropX[static_cast<size_t>(left) % kDropX.size()], 400.f), finger);
    }
    return true;
}

void AutoPlay::holdSpinButton(GameSession& session)
{
    SpinBtn* button = session.gameScreen() ? spinButton(*session.gameScreen()) : nullptr;
    eng::TouchDispatcher& touches = eng::TouchDispatcher::instance();
    switch (phase_) {
    case Phase::WaitForButton:
        if (!button || !button->isEnable() || !button->isVisibleInHierarchy()) return;
        at_ = middleOf(*button);
        touches.touchBegan(kFinger, at_);
        heldFrames_ = 0;
        phase_ = Phase::Holding;
        return;
    case Phase::Holding:
        ++heldFrames_;
        if (button && button->getState() == SpinBtn::kStateAutoSpin) {
            touches.touchEnded(kFinger, at_);
            phase_ = Phase::Engaged;
        } else if (!button || heldFrames_ > kGiveUpFrames) {
            touches.touchCancelled(kFinger, at_);
            phase_ = Phase::WaitForButton;
        }
        return;
    case Phase::Engaged: return;
    case Phase::Stopping:
        // The touch that begins on a button in auto-spin switches it back (and spins or
        // stops the reels as any tap would); the flow then ends after that spin.
        if (!button || !button->isEnable() || !button->isVisibleInHierarchy()) return;
        if (button->getState() == SpinBtn::kStateAutoSpin) touches.tap(middleOf(*button), kFinger);
        phase_ = Phase::Stopped;
        return;
    case Phase::Stopped: return;
    }
}
