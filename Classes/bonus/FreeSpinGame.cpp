// The free-spin counters and the slides of the bar.
#include "FreeSpinGame.h"

#include "BonusScreen.h"
#include "FreeSpinGameView.h"
#include "PlayCounters.h"
#include "ZKNumberFormat.h"

#include "engine/actions/Actions.h"

void FreeSpinGame::createView(eng::Node* parent)
{
    if (parent && !parent->getChildByTag(FreeSpinGameView::kTag)) {
        auto* bar = new FreeSpinGameView();
        bar->createView(EPopEffect::PopIn, false);
        parent->addChild(bar);
        bar->setTag(FreeSpinGameView::kTag);
        bar->setPosition(0.f, kHiddenY);
        bar->setVisible(false);
        view = bar;
    } else if (parent) {
        view = dynamic_cast<FreeSpinGameView*>(parent->getChildByTag(FreeSpinGameView::kTag));
    }
    freeSpinTimes = 0;
    totalWin = 0.f;
    shown = false;
}

void FreeSpinGame::addFreeSpinTimes(int n)
{
    freeSpinTimes += n;
    refreshTimes();
}

void FreeSpinGame::onFreeSpin()
{
    freeSpinTimes -= 1;
    refreshTimes();
}

void FreeSpinGame::refreshTimes()
{
    if (view) view->setFreeSpinTimes(freeSpinTimes);
}

void FreeSpinGame::addTotalWin(float coins)
{
    totalWin += coins;
    if (view) view->setTotalWin(truncateToInt32(totalWin));
}

void FreeSpinGame::show()
{
    if (shown) return;
    if (view) {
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
    totalWin = 0.f;
    shown = false;
    if (view) slideTo(kHiddenY, true);
    enableSpinButton(true);
}

void FreeSpinGame::forgetView(const FreeSpinGameView* gone)
{
    if (view == gone) view = nullptr;
}

void FreeSpinGame::enableSpinButton(bool enable) const
{
    if (GameMainView* screen = gameScreenOf(view)) screen->enableSpinBtn(enable);
}

void FreeSpinGame::slideTo(float y, bool hideAtEnd)
{
    // A run that ends and a new one that starts within half a second must not let the
    // old slide-out hide the bar that is now shown.
    view->stopActionByTag(kSlideActionTag);
    eng::FiniteTimeAction* move = eng::MoveTo::create(kSlideSeconds, eng::Vec2(0.f, y));
    eng::Action* slide = move;
    if (hideAtEnd) {
        FreeSpinGameView* bar = view;
        slide = eng::Sequence::create({move, eng::CallFunc::create([bar] { bar->onHide(); })});
    }
    slide->setTag(kSlideActionTag);
    view->runAction(slide);
}
