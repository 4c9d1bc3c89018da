// The free-spin counters, their record in the profile and the slides of the bar.
#include "bonus/FreeSpinGame.h"

#include "base/PlayCounters.h"
#include "bonus/FreeSpinGameView.h"
#include "core/GameScreenServices.h"
#include "data/DataCenter.h"
#include "widgets/ZKNumberFormat.h"

#include "engine/actions/Actions.h"
#include "engine/store/SettingsStore.h"

namespace {

constexpr const char* kLeft = "left";
constexpr const char* kStarted = "started";
constexpr int kMostSpins = 1 << 20;

} // namespace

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
        view = bar;
        screen = holder;
    } else if (parent) {
        view = dynamic_cast<FreeSpinGameView*>(parent->getChildByTag(FreeSpinGameView::kTag));
        screen = view ? holder : nullptr;
    }
    shown = false;
    lastGrant = 0;
    const int level = DataCenter::getInst()->getLevelData()->getCurLevel();
    if (std::optional<SFeatureHold> kept = FeatureHold::findOpen(FeatureHold::kFreeSpins, level)) {
        run = *kept;
        freeSpinTimes = run.state.getInt(kLeft, 0, 0, kMostSpins);
        totalWin = run.held;
        started = run.state.getInt(kStarted, 0, 0, 1) != 0;
    } else {
        run = SFeatureHold{};
        freeSpinTimes = 0;
        totalWin = 0.f;
        started = false;
    }
}

void FreeSpinGame::saveRun()
{
    if (run.id == 0) return;
    run.held = totalWin;
    run.state.setInt(kLeft, freeSpinTimes);
    run.state.setInt(kStarted, started ? 1 : 0);
    FeatureHold::save(run);
}

void FreeSpinGame::addFreeSpinTimes(int n)
{
    freeSpinTimes += n;
    lastGrant = n;
    if (run.id == 0) {
        FeatureState state;
        state.setInt(kLeft, freeSpinTimes);
        state.setInt(kStarted, started ? 1 : 0);
        run = FeatureHold::open(FeatureHold::kFreeSpins, DataCenter::getInst()->getLevelData()->getCurLevel(),
                                totalWin, state);
    } else {
        saveRun();
    }
    refreshTimes();
}

void FreeSpinGame::onFreeSpin()
{
    freeSpinTimes -= 1;
    saveRun();
    refreshTimes();
}

void FreeSpinGame::refreshTimes()
{
    if (view) view->setFreeSpinTimes(freeSpinTimes);
}

void FreeSpinGame::addTotalWin(float coins)
{
    totalWin += coins;
    saveRun();
    if (view) view->setTotalWin(truncateToInt32(totalWin));
}

float FreeSpinGame::settleRun()
{
    const float total = totalWin;
    if (run.id == 0) return 0.f;
    run.held = total;
    if (!FeatureHold::payOut(run)) return 0.f;
    return total;
}

void FreeSpinGame::show()
{
    if (shown) return;
    started = true;
    saveRun();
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
    settleRun();
    totalWin = 0.f;
    freeSpinTimes = 0;
    shown = false;
    started = false;
    if (view) slideTo(kHiddenY, true);
    enableSpinButton(true);
}

void FreeSpinGame::forgetView(const FreeSpinGameView* gone)
{
    if (view != gone) return;
    view = nullptr;
    screen = nullptr;
}

void FreeSpinGame::enableSpinButton(bool enable) const
{
    if (screen) screen->enableSpinBtn(enable);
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
