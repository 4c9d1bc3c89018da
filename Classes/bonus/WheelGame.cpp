// The wheel's game: its start, the decision of the prize and its payment, its end.
#include "bonus/WheelGame.h"

#include "base/PlayCounters.h"
#include "bonus/SwordGame.h"
#include "bonus/WheelGameView.h"
#include "core/FlowTriggers.h"
#include "core/GameScreenServices.h"
#include "data/DataCenter.h"

#include "engine/base/Log.h"
#include "engine/store/SettingsStore.h"


namespace {

constexpr eng::Vec2 kWheelPos{220.f, 80.f};

} // namespace

void WheelGame::startGame(GameScreenServices& holder, bool fromKeptSword)
{
    // Kept until endGame, which has to undo the lock set here and, in that case, has no waiting
    // flow to release.
    resumed = fromKeptSword;
    if (resumed) {
        holder.setNotDisturb(true);
        holder.enableSpinBtn(false);
    }
    auto* wheelView = new WheelGameView();
    wheelView->initView(holder);
    holder.getScreenNode()->addChild(wheelView, 0, kTag);
    wheelView->setPosition(kWheelPos);
    link.attach(wheelView, &holder);
    wheelView->showEffect();
}

void WheelGame::startWheel()
{
    // The result is fixed before the disc moves; the turn only shows it. A segment worth 5 at a
    // bet of 100 makes a prize of 500.
    resultIndex = WheelRules::drawSegment();
    DataCenter* data = DataCenter::getInst();
    const double coins = WheelRules::prizeOf(resultIndex, data->getLevelData()->getBet());
    {
        // The decided prize replaces the complete sword in the profile, in one step.
        eng::SettingsStore::Transaction together;
        FeatureState state;
        state.setInt("segment", resultIndex);
        prize = FeatureHold::open(FeatureHold::kWheel, data->getLevelData()->getCurLevel(), coins, state);
        SwordGame::getInst()->clearSword();
    }
    ENG_LOG("wheel: segment %d, prize %.0f", static_cast<int>(resultIndex), coins);
    if (WheelGameView* view = link.view()) view->wheel(resultIndex);
}

double WheelGame::payPrize()
{
    // An id of 0 means that no prize is open. The amount is read before payOut receives the
    // record, and a refused payment returns 0.
    if (prize.id == 0) return 0.f;
    const double coins = prize.held;
    if (!FeatureHold::payOut(prize)) return 0.f;
    return coins;
}

void WheelGame::endGame()
{
    GameScreenServices* screen = link.screen();
    // The view and the screen are tested separately, since either may be gone. The play is counted
    // even without a screen.
    if (WheelGameView* view = link.view()) view->disappearEffect();
    PlayCounters::getInst()->note(EPlayedFeature::Wheels);
    if (!screen) return;
    if (resumed) {
        resumed = false;
        screen->setNotDisturb(false);
        screen->enableSpinBtn(true);
        return;
    }
    screen->sendTrigger(FlowTrigger::kReleaseWait);
}
