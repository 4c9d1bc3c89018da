// The held finger of --autoplay, and its answers where the flow waits for the player.
#include "AutoPlay.h"

#include "GameBottomView.h"
#include "GameMainView.h"
#include "GameSession.h"
#include "LightAskPop.h"
#include "MessageBoxPopView.h"
#include "WheelGame.h"
#include "WheelGameView.h"
#include "RatePopView.h"
#include "SpinBtn.h"
#include "StorePopView.h"
#include "ZKSimpleButton.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"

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

SpinBtn* spinButton(GameMainView& screen)
{
    return screen.getBottomView() ? screen.getBottomView()->getSpinBtn() : nullptr;
}

eng::Vec2 middleOf(const eng::Node& node)
{
    const eng::Size& size = node.getContentSize();
    return node.convertToWorldSpace(eng::Vec2(size.width / 2.f, size.height / 2.f));
}

} // namespace

void AutoPlay::update(GameSession& session)
{
    GameMainView* screen = session.gameScreen();
    if (!screen) return;
    if (answerDialogs(session, *screen)) return;
    answerPrompts(*screen, kFinger);
    holdSpinButton(session);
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
        phase_ = Phase::Restart;
    }
    return true;
}

void AutoPlay::answerPrompts(GameMainView& screen, int finger)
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
    case Phase::Restart:
        // The flow ended at the store with the button still in auto-spin: a tap ends that
        // and spins; then the button is held into auto-spin afresh.
        if (!button || !button->isEnable() || !button->isVisibleInHierarchy()) return;
        if (button->getState() == SpinBtn::kStateAutoSpin) touches.tap(middleOf(*button), kFinger);
        phase_ = Phase::WaitForButton;
        return;
    }
}
