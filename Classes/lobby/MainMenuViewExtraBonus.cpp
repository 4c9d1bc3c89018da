// The map's extra-bonus check: a second after every "foreground" the map reads which
// promoted app the host last noted ("extra_bonus") and, when the host reports that app
// installed (or the note is "video", which needs no app), opens the earned-coins alert that
// pays the promotion reward. A check still waiting is replaced by the next one and ends
// with the map.
#include "lobby/MainMenuView.h"

#include "core/ViewMgr.h"
#include "data/SettingsKeys.h"
#include "dialogs/AlertEarnMoney.h"
#include "dialogs/MoreGamesPopView.h"

#include "engine/actions/Actions.h"
#include "engine/store/SettingsStore.h"

#include <cstring>
#include <string>

namespace {

// Whether the note `bonus` earns the reward now. Each promoted app is asked about under its
// own key, as the alert keeps the reward's time under that app's own package id.
bool bonusEarned(const std::string& bonus)
{
    if (bonus == "video") return true;
    if (bonus == "vp") return MoreGamesPopView::isVpInstalled();
    if (bonus == "casino") return MoreGamesPopView::isCasinoInstalled();
    if (bonus == "slots") return MoreGamesPopView::isSlotsInstalled();
    return false;
}

} // namespace

void MainMenuView::onEvent(const char* name, const SEventParameters* /*params*/)
{
    if (std::strcmp(name, "foreground") != 0 || AlertEarnMoney::m_IsShowing) return;
    cancelExtraBonusCheck();
    pendingCheck = eng::Node::create();
    addChild(pendingCheck);
    pendingCheck->runAction(eng::Sequence::create({
        eng::DelayTime::create(kExtraBonusDelay),
        eng::CallFunc::create([this] { onCheckExtraBonus(); }),
    }));
}

void MainMenuView::cancelExtraBonusCheck()
{
    if (!pendingCheck) return;
    pendingCheck->removeFromParent(); // stops its action with it
    pendingCheck = nullptr;
}

void MainMenuView::onCheckExtraBonus()
{
    cancelExtraBonusCheck();
    const std::string bonus = eng::SettingsStore::current().getString(SettingsKeys::kExtraBonus, "");
    if (!bonusEarned(bonus) || AlertEarnMoney::m_IsShowing) return;
    BaseMainView* screen = ViewMgr::getInst()->getCurrentMainView();
    if (screen) openPopUp<AlertEarnMoney>(screen);
}
