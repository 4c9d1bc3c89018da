// The free-spin counters, their record in the profile and the slides of the bar.
#include "bonus/FreeSpinGame.h"

#include "base/PlayCounters.h"
#include "bonus/FreeSpinGameView.h"
#include "core/GameScreenServices.h"
#include "data/DataCenter.h"
#include "widgets/ZKNumberFormat.h"

#include "engine/actions/Actions.h"

// Couples a free-spin run with the bar that shows it. Grants, used spins and wins go into the run
// first and the bar is refreshed from it afterwards, so the counting goes on even when there is no
// bar. createView attaches the bar and takes up the level's run; show then marks the run started
// and blocks the spin button, and hide pays the run, clears it and gives the button back. The
// shown flag turns a repeated show or hide into a no-op.
void FreeSpinGame::createView(GameScreenServices* holder)
{
    eng::Node* parent = holder ? holder->getPopLayer() : nullptr;
    if (parent && !parent->getChildByTag(FreeSpinGameView::kTag)) {
        auto* bar = new FreeSpinGameView();
        bar->createView(EPopEffect::PopIn, false);
        parent->addChild(bar);
        bar->setTag(FreeSpinGameView::kTag);
        bar->setPosition(0.f, kHiddenY);
        bar->setVisible(false);
        link.attach(bar, holder);
    } else if (parent) {
        link.attach(dynamic_cast<FreeSpinGameView*>(parent->getChildByTag(FreeSpinGameView::kTag)), holder);
    }
    shown = false;
    run.takeUp(DataCenter::getInst()->getLevelData()->getCurLevel());
}

void FreeSpinGame::addFreeSpinTimes(int n)
{
    run.grant(n);
    refreshTimes();
}

void FreeSpinGame::onFreeSpin()
{
    run.useSpin();
    refreshTimes();
}

void FreeSpinGame::refreshTimes()
{
    if (FreeSpinGameView* view = link.view()) view->setFreeSpinTimes(run.getSpinsLeft());
}

void FreeSpinGame::refreshTotalWin()
{
    if (FreeSpinGameView* view = link.view()) view->setTotalWin(wholeCoins32(run.getTotalWin()));
}

void FreeSpinGame::addTotalWin(double coins)
{
    run.addWin(coins);
    refreshTotalWin();
}

double FreeSpinGame::settleRun()
{
    return run.payOut();
}

void FreeSpinGame::show()
{
    if (shown) return;
    run.markStarted();
    if (FreeSpinGameView* view = link.view()) {
        slideTo(0.f, false);
        view->resetView();
        view->setVisible(true);
    }
    shown = true;
    enableSpinButton(false);
}

void FreeSpinGame::hide()
{
    if (!shown) return;
    PlayCounters::getInst()->note(EPlayedFeature::FreeSpins);
    // Has to come before clear, which drops the total that is to be paid.
    run.payOut();
    run.clear();
    shown = false;
    slideTo(kHiddenY, true);
    enableSpinButton(true);
}

void FreeSpinGame::enableSpinButton(bool enable) const
{
    if (GameScreenServices* screen = link.screen()) screen->enableSpinBtn(enable);
}

void FreeSpinGame::slideTo(float y, bool hideAtEnd)
{
    // A run that ends and a new one that starts within half a second must not let the
    // old slide-out hide the bar that is now shown.
    FreeSpinGameView* bar = link.view();
    if (!bar) return;
    bar->stopActionByTag(kSlideActionTag);
    eng::FiniteTimeAction* move = eng::MoveTo::create(kSlideSeconds, eng::Vec2(0.f, y));
    eng::Action* slide = move;
    if (hideAtEnd) {
        slide = eng::Sequence::create({move, eng::CallFunc::create([bar] { bar->onHide(); })});
    }
    // The tag goes on the outer action, the one the bar runs, so stopActionByTag stops the whole
    // sequence including its onHide step. A tag on the move alone would not let a new slide cancel
    // the hiding.
    slide->setTag(kSlideActionTag);
    bar->runAction(slide);
}
