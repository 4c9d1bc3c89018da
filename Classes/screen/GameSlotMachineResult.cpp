// The reels' results: a spin's payout settled where it belongs (SpinSettlement) and shown,
// and the end of a free-spin run.
#include "screen/GameSlotMachine.h"

#include "bonus/FreeSpinGame.h"
#include "bonus/LightGame.h"
#include "data/SpinSettlement.h"
#include "screen/GameEffectMgr.h"
#include "screen/GameMainView.h"
#include "screen/GameSlotMachineLevel.h"
#include "slot/GameRandom.h"
#include "slot/SlotPayout.h"
#include "widgets/ZKNumberFormat.h"

#include <cstdio>

using reels::levelData;
using reels::slotData;

void GameSlotMachine::displayWinEffect()
{
    const LevelData* level = levelData();
    const SSpinPayout payout = SlotPayout::compute(DataCenter::getInst()->getSlotLevel(), slotData()->getResult(),
                                                   level->getBet(), level->getLineNumber(), level->getBoost());
    GameEffectMgr* effects = GameEffectMgr::getInst();
    if (payout.fiveOfAKind) effects->playEffect5Kind();
    if (!slotData()->getResult().empty()) LightGame::getInst()->clearCombo();
    startLineCycle();
    const SWinCredit credit = creditWin(payout.win);
    // The banner shows what the labels show of the win.
    if (payout.bigWin) effects->playEffectBigWin(credit.shown);
    effects->checkAndExecute();
}

SWinCredit GameSlotMachine::creditWin(double win)
{
    // Reels on their own have no fight.
    const SWinningsHolders holders =
        screen ? screen->getWinningsHolders() : SWinningsHolders{nullptr, FreeSpinGame::getInst()->runUnderWay()};
    const SWinCredit credit = SpinSettlement::game().creditWin(win, holders);
    showCredit(win, credit);
    return credit;
}

void GameSlotMachine::showCredit(double win, const SWinCredit& credit)
{
    if (credit.to == EWinCredit::FreeSpinRun) {
        FreeSpinGame::getInst()->refreshTotalWin();
        return;
    }
    if (!screen) return;
    if (levelData()->getCurLevel() == LevelData::kFightLevel) {
        // The blow (or, between fights, the coins) is the fight's to show.
        if (credit.to == EWinCredit::Balance && win > 0.0) screen->refreshCoin();
        screen->refreshLastWin(credit.shown);
        screen->addCoinEffect(win);
        return;
    }
    if (win > 0.0) {
        screen->refreshCoin();
        screen->refreshLastWin(credit.shown);
        screen->addCoinEffect(win);
        if (levelData()->getCurLevel() == LevelData::kWildLevel) {
            char name[16];
            std::snprintf(name, sizeof name, "win%ld.mp3", 1 + GameRandom::draw() % 3);
            reels::playLevelEffectNow(name);
        }
    } else {
        screen->refreshLastWin(0);
        // A falling spin's chain ends in a step without a win; the bottom bar's
        // chain total decides.
        if (levelData()->getSlotType() != LevelData::kSlotFall) screen->setCanDouble(false);
    }
}

void GameSlotMachine::exitFreeSpinMode()
{
    // The last spin of a run is not shown by the flow: the settlement prices its lines and
    // pays the run.
    FreeSpinGame* freeSpins = FreeSpinGame::getInst();
    const SRunSettlement settled = SpinSettlement::game().settleFreeSpinRun(freeSpins->getRun());
    freeSpins->refreshTotalWin();
    const double total = settled.paid;
    const int shown = settled.shown;
    if (screen && total > 0.0) {
        screen->refreshCoin();
        screen->refreshLastWin(shown);
        screen->addCoinEffect(total);
    } else if (screen) {
        screen->setCanDouble(false);
    }
    if (total > 0.0) GameEffectMgr::getInst()->playEffectFreeSpinWin(shown);
    startLineCycle();
    freeSpins->hide();
    playLevelMusic("bgm.mp3");
    GameEffectMgr::getInst()->checkAndExecute();
}
