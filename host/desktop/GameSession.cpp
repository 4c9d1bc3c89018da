// Boot, frame and tear-down of one desktop run of the game.
#include "GameSession.h"

#include "app/GameApp.h"
#include "core/GameLock.h"
#include "core/ViewMgr.h"
#include "data/SpinJournal.h"
#include "flow/ZKFlowMgr.h"
#include "lobby/LoadingMainView.h"
#include "lobby/MainMenuView.h"
#include "screen/CurrentGameScreen.h"
#include "screen/GameMainView.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/MessageBox.h"
#include "engine/files/FileUtils.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/App.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace {

bool useFiles(const SessionSettings& settings, std::string& error)
{
    // The folder error is dropped on purpose: if the folder could not be made, opening the profile
    // below fails and gives the reason.
    if (settings.createProfileFolder) {
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(settings.profilePath).parent_path(), ignored);
    }
    std::string whyNot;
    if (GameApp::useGameFiles(settings.assetDir, settings.profilePath, &whyNot)) return true;
    error = "cannot open the profile " + settings.profilePath + ": " + whyNot;
    return false;
}

// Hands the engine its sound device. With a real device `recorder` is left as it was, so
// recordedAudio() stays null.
void installAudio(std::unique_ptr<eng::AudioDevice> device, eng::RecordingAudioDevice*& recorder)
{
    if (!device) {
        auto recording = std::make_unique<eng::RecordingAudioDevice>();
        // The plain pointer is taken before the move, because the engine owns the device from then
        // on.
        recorder = recording.get();
        device = std::move(recording);
    }
    eng::AudioEngine::instance().setDevice(std::move(device));
}

} // namespace

std::unique_ptr<GameSession> GameSession::start(SessionSettings settings, std::string& error)
{
    // Tested before anything is touched: the steps below replace process-wide state such as the
    // log sink, the store and the sound device.
    if (eng::App::instance()) {
        error = "a game is already running in this process";
        return nullptr;
    }
    std::unique_ptr<GameSession> session(new GameSession());
    // The tap goes in first so that it hears what the later steps log. From here on an early
    // return destroys the session, and its destructor puts the shared state back.
    session->log_ = std::make_unique<LogTap>(settings.echoLevel, settings.keepLog);

    if (!useFiles(settings, error)) return nullptr;
    installAudio(std::move(settings.audio), session->recorder_);
    session->host_.install();
    session->host_.setInstalledApps(std::move(settings.installedApps));
    // A game starts as a new process does: nothing of an earlier game in this one.
    GameApp::resetProcessState();
    session->clockFollowsFrames_ = settings.clockFollowsFrames;
    // Read before setNow pins the clock, so the destructor can tell a pin made here from one the
    // caller had already made.
    session->clockWasPinned_ = eng::Clock::isPinned();
    if (settings.clockFollowsFrames) eng::Clock::setNow(eng::Clock::now());
    LoadingMainView::setStartLevelOverride(settings.startLevel);
    // Both counters run for the whole process. They are read before startGame, so what the boot
    // itself misses or shows counts towards this run.
    session->missesAtStart_ = eng::FileUtils::instance().missCount();
    session->boxesAtStart_ = eng::messageBoxCount();

    // The tracker listens before the game starts, so spins journalled during the start reach it
    // too.
    SpinJournal::getInst()->addListener(&session->spins_);
    session->app_ = settings.seed ? GameApp::startGame(settings.frameSize, *settings.seed)
                                  : GameApp::startGame(settings.frameSize);
    if (!session->app_) {
        error = "the game did not start";
        return nullptr;
    }
    return session;
}

GameSession::~GameSession()
{
    // The game goes first, while the journal, the store and the log tap it may use still stand.
    // Draining the pool afterwards releases what the tear-down left there.
    app_.reset();
    SpinJournal::getInst()->removeListener(&spins_);
    eng::AutoreleasePool::instance().drain();
    eng::TouchDispatcher::instance().removeAllHandlers();
    LoadingMainView::setStartLevelOverride(0);
    // A clock that was pinned before the session stays pinned, at the time the frames have brought
    // it to.
    if (clockFollowsFrames_ && !clockWasPinned_) eng::Clock::clear();
    // The profile file is closed and the recorder goes with its engine slot.
    eng::SettingsStore::setCurrent(eng::SettingsStore::createInMemory());
    eng::AudioEngine::instance().setDevice(std::make_unique<eng::RecordingAudioDevice>());
    // The listener may refer to objects of the caller. `log_` is the first member declared and so
    // the last destroyed, and lines logged while the other members go must not reach that
    // listener.
    if (log_) log_->setListener({});
}

long GameSession::seed() const
{
    return app_->seed();
}

bool GameSession::frame()
{
    if (hasThrown()) return false;
    try {
        {
            // The lock covers the tick alone and is released before the host's update runs.
            std::scoped_lock lock(gameLock());
            app_->tick(eng::App::kHeadlessFrame);
        }
        // The host's purchases take game time, as a phone's store takes wall time.
        host_.update(eng::App::kHeadlessFrame);
        advanceClock();
        return true;
    } catch (const std::exception& failure) {
        thrown_ = failure.what();
    } catch (...) {
        thrown_ = "an exception that is not a std::exception";
    }
    // hasThrown() goes by the text, so an exception with an empty message needs one here, or the
    // next frame() would run the broken game.
    if (thrown_.empty()) thrown_ = "an exception without a message";
    return false;
}

void GameSession::advanceClock()
{
    if (!clockFollowsFrames_) return;
    // Counted in whole frames: sixty sums of 1/60 s in floating point miss a second.
    static const int framesPerSecond = static_cast<int>(std::lround(1.0 / eng::App::kHeadlessFrame));
    if (++framesIntoSecond_ < framesPerSecond) return;
    framesIntoSecond_ = 0;
    // A step from where the clock stands, so a test that sets it meanwhile is followed.
    eng::Clock::advance(1);
}

bool GameSession::advance(double seconds)
{
    // Rounded to the nearest frame: 2.5 s is 150 frames even if the division yields 149.9999. Zero
    // seconds runs no frame and returns true.
    const auto count = static_cast<int64_t>(seconds / eng::App::kHeadlessFrame + 0.5);
    for (int64_t i = 0; i < count; ++i) {
        if (!frame()) return false;
    }
    return true;
}

int GameSession::missingFiles() const
{
    return eng::FileUtils::instance().missCount() - missesAtStart_;
}

int GameSession::messageBoxes() const
{
    return eng::messageBoxCount() - boxesAtStart_;
}

int GameSession::refusedFlows() const
{
    return ZKFlowMgr::getInst()->getRefusedFlowCount();
}

int GameSession::unknownFlowWords() const
{
    return ZKFlowMgr::getInst()->getUnknownWordCount();
}

GameMainView* GameSession::gameScreen() const
{
    GameMainView* screen = currentGameScreen();
    // During a fade the running scene is not yet the screen's parent, so the screen is withheld
    // until the fade is over.
    if (!screen || !app_ || app_->getRunningScene() != screen->getParent()) return nullptr;
    return screen;
}

MainMenuView* GameSession::levelMap() const
{
    // The current main view may be of another kind; the cast then gives null.
    auto* map = dynamic_cast<MainMenuView*>(ViewMgr::getInst()->getCurrentMainView());
    if (!map || !app_ || app_->getRunningScene() != map->getParent()) return nullptr;
    return map;
}
