// The wheel's game: its start, the decision of the prize and its payment, its end.
#include "bonus/WheelGame.h"

#include "base/PlayCounters.h"
#include "bonus/SwordGame.h"
#include "bonus/WheelGameView.h"
#include "data/DataCenter.h"
#include "flow/ZKFlowMgr.h"
#include "screen/CurrentGameScreen.h"
#include "screen/GameFlow.h"

#include "engine/base/Log.h"
#include "engine/store/SettingsStore.h"

#include <cstdlib>

namespace {

constexpr eng::Vec2 kWheelPos{220.f, 80.f};

} // namespace

void WheelGame::startGame(bool fromKeptSword)
{
    GameMainView* screen = currentGameScreen();
    if (!screen) return;
    resumed = fromKeptSword;
    if (resumed) {
        screen->setNotDisturb(true);
        screen->enableSpinBtn(false);
    }
    auto* wheelView = new WheelGameView();
    wheelView->initView();
    screen->addChild(wheelView, 0, kTag);
    wheelView->setPosition(kWheelPos);
    view = wheelView;
    wheelView->showEffect();
}

void WheelGame::startWheel()
{
    resultIndex = static_cast<int32_t>(lrand48() % kSegmentCount);
    DataCenter* data = DataCenter::getInst();
    const float coins = static_cast<float>(getResult()) * data->getLevelData()->getBet();
    {
        // The decided prize replaces the complete sword in the profile, in one step.
        eng::SettingsStore::Transaction together;
        FeatureState state;
        state.setInt("segment", resultIndex);
        prize = FeatureHold::open(FeatureHold::kWheel, data->getLevelData()->getCurLevel(), coins, state);
        SwordGame::getInst()->clearSword();
    }
    ENG_LOG("wheel: segment %d, prize %.0f", static_cast<int>(resultIndex), static_cast<double>(coins));
    if (view) view->wheel(resultIndex);
}

float WheelGame::payPrize()
{
    if (prize.id == 0) return 0.f;
    const float coins = prize.held;
    if (!FeatureHold::payOut(prize)) return 0.f;
    return coins;
}

void WheelGame::endGame()
{
    if (view) view->disappearEffect();
    PlayCounters::getInst()->note(EPlayedFeature::Wheels);
    GameMainView* screen = currentGameScreen();
    if (!screen) return;
    if (resumed) {
        resumed = false;
        screen->setNotDisturb(false);
        screen->enableSpinBtn(true);
        return;
    }
    ZKFlowMgr::getInst()->sendMsg(GameFlow::kFallSlotFlow, "releaseWait", screen->getFlowDelegate());
}

void WheelGame::forgetView(const WheelGameView* gone)
{
    if (view == gone) view = nullptr;
}
