// The game screen's side of level 4's fight: it places the fight between the background
// and the reel frame and forwards the fight operations of the reels and the flow to it,
// and names what holds a spin's winnings. On the other levels there is no fight: no turn
// waits, nobody is down.
#include "screen/GameMainView.h"

#include "bonus/FreeSpinGame.h"
#include "core/FlowTriggers.h"
#include "screen/FightMode.h"

void GameMainView::addFightMode()
{
    fightMode = new FightMode();
    fightMode->createView(*this);
    addChild(fightMode);
    fightMode->setPosition(0.0f, 0.0f);
}

void GameMainView::fight(float win)
{
    if (fightMode) fightMode->fight(win);
}

void GameMainView::checkFightEnd()
{
    if (fightMode) {
        fightMode->checkFightEnd();
    } else {
        // No fight on this level: the turn is over at once.
        sendTrigger(FlowTrigger::kFightEnd);
    }
}

bool GameMainView::isFightEnd() const
{
    return fightMode && fightMode->isFightEnd();
}

void GameMainView::showGameOver()
{
    if (fightMode) fightMode->showGameOver();
}

void GameMainView::restartFight()
{
    if (fightMode) fightMode->restartFight();
}

SWinningsHolders GameMainView::getWinningsHolders() const
{
    return SWinningsHolders{fightMode, FreeSpinGame::getInst()->runUnderWay()};
}

GameFighter* GameMainView::getPlayer() const
{
    return fightMode ? fightMode->getHero() : nullptr;
}

GameFighter* GameMainView::getEnemy() const
{
    return fightMode ? fightMode->getTitan() : nullptr;
}

ZKLabelNumber* GameMainView::getFightPool() const
{
    return fightMode ? fightMode->getPoolLabel() : nullptr;
}
