// The taps of --boost N on the bottom bar and the boost panel.
#include "BoostChoice.h"

#include "AutoPlay.h"
#include "core/BasePopView.h"
#include "data/DataCenter.h"
#include "screen/BoostPanel.h"
#include "screen/GameBottomView.h"
#include "screen/GameMainView.h"
#include "GameSession.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"

namespace {

// A tap on the boost button that brought no panel within this many frames is tried again
// (a dialog's veil may have taken it).
constexpr int kPanelWaitFrames = 30;

// True while a modal dialog covers the screen: taps would land on its veil. (A feature
// game built hidden into the pop layer covers nothing until it shows.)
bool dialogOpen(GameMainView& screen)
{
    for (eng::Node* child : screen.getPopLayer()->getChildren()) {
        auto* pop = dynamic_cast<BasePopView*>(child);
        if (pop && pop->isModal() && pop->isVisible()) return true;
    }
    return false;
}

void tap(const eng::Node& node)
{
    eng::TouchDispatcher::instance().tap(AutoPlay::middleOf(node), BoostChoice::kFinger);
}

} // namespace

BoostChoice::BoostChoice(int boost)
    : boost_(boost)
    , phase_(boost == 0 ? Phase::Done : Phase::OpenPanel)
{
}

void BoostChoice::update(GameSession& session)
{
    switch (phase_) {
    case Phase::OpenPanel: openPanel(session); return;
    case Phase::ChooseBoost: chooseBoost(session); return;
    case Phase::Done: return;
    }
}

void BoostChoice::openPanel(GameSession& session)
{
    GameMainView* screen = session.gameScreen();
    if (!screen || !screen->getPopLayer() || dialogOpen(*screen)) return;
    ZKSimpleButton* button = screen->getBottomView()->getBoostBtn();
    if (!button->isEnabled() || !button->isVisibleInHierarchy()) return;
    tap(*button);
    phase_ = Phase::ChooseBoost;
    framesWaited_ = 0;
}

void BoostChoice::chooseBoost(GameSession& session)
{
    GameMainView* screen = session.gameScreen();
    auto* panel = screen ? dynamic_cast<BoostPanel*>(screen->getPopLayer()->getChildByTag(BoostPanel::kTag)) : nullptr;
    if (!panel) {
        if (++framesWaited_ > kPanelWaitFrames) phase_ = Phase::OpenPanel;
        return;
    }
    // Tapped while it still pops in, a button is not where it will stand.
    if (panel->getNumberOfRunningActions() > 0) return;
    phase_ = Phase::Done;
    ZKRadioBtn* button = panel->getBoostButton(boost_);
    if (!button->isEnabled()) {
        failure_ = "the boost panel's x" + std::to_string(boost_) + " button is disabled: " +
                   std::to_string(static_cast<long long>(DataCenter::getInst()->getUserInfo()->getGems())) +
                   " gems cannot pay it";
        tap(*panel->getCloseButton());
        return;
    }
    // A tap on the boost already chosen would clear it.
    if (!button->isSlt()) tap(*button);
    if (DataCenter::getInst()->getLevelData()->getBoost() != boost_) failure_ = "the tap on the boost panel chose nothing";
}

std::string BoostChoice::failure() const
{
    if (!failure_.empty()) return failure_;
    if (!done()) return "the run ended before the boost panel could be reached";
    return {};
}
