// What the game screen takes up when it opens: the notice of a game that was completed at
// start, a chest dig left open on level 3, and what the player left on this level (quitting,
// a kill, or leaving the level), which goes on where it was: a free-spin run, a ball game, a
// complete sword's wheel, level 4's fight (its fight node took it up when it was built; one
// whose last blow was already on its way ends now).
#include "screen/GameMainView.h"

#include "base/PlayCounters.h"
#include "base/ZKSceneTools.h"
#include "bonus/FreeBonusGame.h"
#include "bonus/FreeSpinGame.h"
#include "bonus/SwordGame.h"
#include "bonus/SwordGameView.h"
#include "bonus/TreasureGame.h"
#include "core/MessageBoxPopView.h"
#include "data/DataCenter.h"
#include "screen/GameEffectMgr.h"
#include "screen/GameFlow.h"
#include "screen/GameSlotMachine.h"
#include "widgets/ZKNumberFormat.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/scene/Layer.h"

namespace {

constexpr int kNoticeFontSize = 26;

} // namespace

void GameMainView::takeUpKeptGames()
{
    showRecoveryNotice();
    // A dig comes first: a free-spin run it interrupted goes on once the dig is over.
    if (TreasureGame::getInst()->takeUpKeptDig(*this)) return;
    takeUpKeptRuns();
}

void GameMainView::takeUpKeptRuns()
{
    resumeFreeSpins();
    FreeBonusGame::getInst()->takeUpKeptGame();
    SwordGame* sword = SwordGame::getInst();
    if (sword->getView() && sword->getView()->getParent() == this) sword->takeUpCompleteSword();
    showGameOver();
}

void GameMainView::showRecoveryNotice()
{
    DataCenter* data = DataCenter::getInst();
    const std::string notice = data->getRecoveryReport().notice();
    if (notice.empty()) return;
    data->clearRecoveryNotice();
    auto* box = new MessageBoxPopView();
    box->createView("Welcome back", notice.c_str(), "common/ok.png", nullptr, nullptr, nullptr, nullptr, nullptr,
                    false, kNoticeFontSize);
    popLayer->addChild(box);
    box->setPosition(ZKSceneTools::getMidPos(box));
}

void GameMainView::resumeFreeSpins()
{
    FreeSpinGame* run = FreeSpinGame::getInst();
    if (!run->hasRun()) return;
    if (run->getFreeSpinTimes() <= 0) {
        finishKeptRun();
    } else if (run->wasStarted()) {
        startKeptRun();
    } else {
        // The run was won but not started: the player starts it, as the first time.
        waitingKeptRun = true;
        showFreeSpinBtn(true);
    }
}

void GameMainView::startKeptRun()
{
    waitingKeptRun = false;
    FreeSpinGame::getInst()->show();
    playLevelMusic("freespin.mp3");
    // The bars stay locked for the whole run, as they are for a run won on this visit.
    setNotDisturb(true);
    flowDelegate->resumeFreeSpinMode();
    spin();
}

void GameMainView::finishKeptRun()
{
    const UserInfo* user = DataCenter::getInst()->getUserInfo();
    const long long before = wholeCoins(user->getCoins());
    const double total = FreeSpinGame::getInst()->settleRun();
    PlayCounters::getInst()->note(EPlayedFeature::FreeSpins);
    if (total <= 0.0) return;
    // What the labels show is what the balance label moved by.
    const int shown = wholeCoins32(static_cast<double>(wholeCoins(user->getCoins()) - before));
    refreshCoin();
    refreshLastWin(shown);
    addCoinEffect(total);
    GameEffectMgr* effects = GameEffectMgr::getInst();
    effects->playEffectFreeSpinWin(shown);
    effects->checkAndExecute();
}
