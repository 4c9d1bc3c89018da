// The application object's three callbacks, and the file set-up and start every host shares.
#include "app/GameApp.h"

#include "app/GameSeed.h"

#include "base/EventsManager.h"
#include "core/GameEventHandling.h"
#include "core/ViewMgr.h"
#include "data/DataCenter.h"
#include "data/LevelData.h"
#include "data/SettingsKeys.h"
#include "data/TableLint.h"
#include "dialogs/RatePopView.h"
#include "lobby/LoadingMainView.h"
#include "lobby/MainMenuView.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/MessageBox.h"
#include "engine/files/FileUtils.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Scheduler.h"

#include <string>
#include <vector>

namespace {

// The player hears once that the profile stopped taking changes; the store keeps trying.
void tellProgressCannotBeSaved(const std::string& reason)
{
    const std::string message = "Your progress could not be saved (" + reason +
                                "). The game keeps trying with every change; until one is saved, what you win "
                                "may be lost when the game closes.";
    eng::showMessageBox(message.c_str(), "Progress not saved");
}

// A damaged profile was set aside: the player hears which copy is kept, and whether the
// game starts afresh (found at the start) or kept everything (found by a write).
void tellProfileDamaged(const eng::DamagedFile& file)
{
    const std::string kept = "\"" + file.keptAs + "\"";
    const std::string message = file.atOpen ? "Your saved game could not be read: its file is damaged. A new game has been "
                                              "started; the damaged file is kept as " + kept + "."
                                            : "Your saved game's file was found damaged while saving. Everything you have is "
                                              "saved in a new file; the damaged one is kept as " + kept + ".";
    eng::showMessageBox(message.c_str(), "Damaged profile");
}

// The tables are checked as the designer's tools check them before the game reads them: a
// damaged one is logged finding by finding and the player is told once, naming the first.
// A level that reads a damaged table refuses to open (GameMainView::levelRefusal).
void tellDamagedTables()
{
    const std::vector<std::string>& folders = eng::FileUtils::instance().searchPaths();
    if (folders.empty()) return;
    std::vector<int> levels;
    for (int level = 1; level <= LevelData::kLastLevel; ++level) levels.push_back(level);
    const std::vector<STableFinding> findings = lintTables(folders.front(), levels);
    if (findings.empty()) return;
    for (const STableFinding& finding : findings) {
        eng::logMessage(eng::LogLevel::Error, "table: %s", describeFinding(finding).c_str());
    }
    const std::string message = "A table of the game is damaged: " + describeFirstFinding(findings) +
                                ". The levels that read it do not open until the game is installed again.";
    eng::showMessageBox(message.c_str(), "Damaged game file");
}

} // namespace

bool GameApp::useGameFiles(const std::string& assetDir, const std::string& profilePath, std::string* whyNot)
{
    std::string reason;
    std::unique_ptr<eng::SettingsStore> store =
        eng::SettingsStore::openFile(profilePath, SettingsKeys::profileSignature(), reason);
    if (!store) {
        if (whyNot) *whyNot = reason;
        else eng::logMessage(eng::LogLevel::Error, "the profile \"%s\" cannot be used: %s", profilePath.c_str(), reason.c_str());
        return false;
    }
    store->setWriteFailureHandler(tellProgressCannotBeSaved);
    eng::SettingsStore::setCurrent(std::move(store));
    eng::FileUtils::instance().setSearchPaths({assetDir});
    return true;
}

std::unique_ptr<GameApp> GameApp::startGame(const eng::Size& frameSize)
{
    return start(frameSize, GameSeed::draw(), true);
}

std::unique_ptr<GameApp> GameApp::startGame(const eng::Size& frameSize, long seed)
{
    return start(frameSize, seed, false);
}

std::unique_ptr<GameApp> GameApp::start(const eng::Size& frameSize, long seed, bool drawn)
{
    if (eng::App::instance()) {
        eng::logMessage(eng::LogLevel::Error, "startGame: the application is already running");
        return nullptr;
    }
    // Before the launch: the loading screen and the first grid already draw.
    GameSeed::plant(seed, drawn);
    auto app = std::make_unique<GameApp>();
    app->seed_ = seed;
    app->setFrameSize(frameSize);
    app->launch();
    return app;
}

void GameApp::restoreContext()
{
    // The renderer makes its shaders and buffers again and uploads every texture; no
    // observer waits for a foreground notice, and nothing of the game changes.
    restoreTextures();
}

bool GameApp::applicationDidFinishLaunching()
{
    // The surface the host handed over is already this App's frame: nothing else to attach.
    // The layers below hand their event handling and the way back to the map over first.
    addGameEventHandling();
    addRatePromptHandling();
    ViewMgr::getInst()->setLevelMapOpener(&MainMenuView::show);
    setAnimationInterval(kFrameInterval);
    setDesignResolutionSize(kDesignWidth, kDesignHeight, eng::ResolutionPolicy::ExactFit);
    // A profile found damaged at the start is told on this first screen.
    eng::SettingsStore::current().setDamageHandler(tellProfileDamaged);
    tellDamagedTables();
    DataCenter::getInst()->initData();
    auto* loading = new LoadingMainView();
    loading->createView();
    ViewMgr::getInst()->startMainView(loading);
    return true;
}

void GameApp::applicationDidEnterBackground()
{
    stopAnimation();
    // Nothing scheduled, no flow timer and no delayed event may advance while paused.
    getScheduler().setTimeScale(0.0f);
    eng::AudioEngine::instance().pauseBackgroundMusic();
    // Every change is committed already; this only folds the log into the file, which
    // costs a sync that no frame should pay.
    eng::SettingsStore::current().checkpoint();
}

void GameApp::applicationWillEnterForeground()
{
    startAnimation();
    getScheduler().setTimeScale(1.0f);
    eng::AudioEngine::instance().resumeBackgroundMusic();
    // The clock moved while the game was away: the map's hour-bonus countdown follows it.
    if (auto* map = dynamic_cast<MainMenuView*>(ViewMgr::getInst()->getCurrentMainView())) map->refreshTime();
    CEventsManager* events = CEventsManager::getInst();
    events->dispatchEvent("active");
    events->dispatchEvent("foreground");
}
