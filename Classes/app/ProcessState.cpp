// What a new game in a running process must not inherit from the one before: every
// process-wide piece of state of the game's layers, put back as a fresh process has it.
#include "app/GameApp.h"

#include "base/EventsManager.h"
#include "base/PlayCounters.h"
#include "bonus/DoubleGame.h"
#include "bonus/FreeBonusGame.h"
#include "bonus/FreeSpinGame.h"
#include "bonus/LightGame.h"
#include "bonus/SwordGame.h"
#include "bonus/TreasureGame.h"
#include "bonus/WheelGame.h"
#include "data/SpinJournal.h"
#include "dialogs/RatePopView.h"
#include "flow/ZKFlowMgr.h"
#include "lobby/LoadingMainView.h"
#include "screen/GameEffectMgr.h"
#include "slot/ZKTools.h"
#include "widgets/ZKAudioTools.h"

#include "engine/base/Log.h"
#include "engine/time/Scheduler.h"

bool GameApp::resetProcessState()
{
    if (eng::App::instance()) {
        eng::logMessage(eng::LogLevel::Error, "resetProcessState: an application is running");
        return false;
    }
    // The feature games hold only what their screen and the profile gave them: a fresh
    // instance is how a new process finds them.
    FreeSpinGame::renewInst();
    LightGame::renewInst();
    SwordGame::renewInst();
    DoubleGame::renewInst();
    WheelGame::renewInst();
    FreeBonusGame::renewInst();
    TreasureGame::renewInst();
    GameEffectMgr::getInst()->reset();
    SpinJournal::getInst()->reset();
    ZKTools::resetRandomKinds();
    ZKAudioTools::getInst()->dropPending();
    CEventsManager::getInst()->dropPending();
    forgetRatePromptsShown();
    ZKFlowMgr::getInst()->resetLoadReports();
    PlayCounters::getInst()->reset();
    LoadingMainView::setStartLevelOverride(0);
    // A game sent to the background froze time; the next one starts with it running.
    eng::Scheduler::shared().setTimeScale(1.0f);
    return true;
}
