// Boot, time, touches and readings of the headless harness.
#include "GameHarness.h"

#include "app/GameApp.h"
#include "data/DataCenter.h"
#include "screen/GameBottomView.h"
#include "screen/GameMainView.h"
#include "screen/SpinBtn.h"

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/files/FileUtils.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/Node.h"
#include "engine/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// One finger id serves tap(), press() and release(), so the touchEnded of a release carries the
// same id as the touchBegan before it.
constexpr int kFinger = 0;
// The same size as realframe::kWidth and kHeight, which isRealFrame() demands: a surface of
// another size would fail every picture test.
constexpr int kSurfaceWidth = 1136;
constexpr int kSurfaceHeight = 640;
// Longer than the spin button's 1.5 s hold, so a hold the button dropped fails clearly.
constexpr double kHoldLimit = 3.0;

} // namespace

GameHarness::GameHarness()
    : GameHarness(Options{})
{
}

// temp_ is declared before profilePath_ and so is built first, which lets this initialiser ask it
// for a file name. It is also destroyed last, so the folder outlives the session that plays on the
// profile in it.
GameHarness::GameHarness(Options options)
    : profilePath_(options.profilePath.empty() ? temp_.file("profile.db") : options.profilePath)
{
    SessionSettings settings;
    settings.assetDir = options.assetDir.empty() ? SLOTS_ASSET_DIR : options.assetDir;
    settings.profilePath = profilePath();
    settings.seed = options.seed;
    settings.startLevel = options.startLevel;
    settings.installedApps = options.installedApps;
    settings.clockFollowsFrames = options.clockFollowsFrames;
    settings.keepLog = true;
    settings.echoLevel = eng::LogLevel::Error;
    std::string error;
    session_ = GameSession::start(std::move(settings), error);
    // ADD_FAILURE does not stop the test: the constructor still completes, with session_ null. A
    // test must ask started() before it uses the accessors below that dereference session_ without
    // a check, such as background() or sounds().
    if (!session_) ADD_FAILURE() << "the game did not boot: " << error;
}

GameHarness::~GameHarness()
{
    // The game goes before the surface it may have drawn into.
    session_.reset();
}

void GameHarness::frames(int n)
{
    // Without a session, or with n of zero or less, this runs nothing. The first frame that throws
    // ends the loop, so one fault gives one failure and not one for each frame left.
    for (int i = 0; i < n && session_; ++i) {
        if (!session_->frame()) {
            ADD_FAILURE() << "a frame threw: " << session_->thrownMessage();
            return;
        }
    }
}

void GameHarness::advance(double seconds)
{
    // Rounds to the nearest frame: 0.33 s is 19.8 frames, plus 0.5 is 20.3, cut to 20. Less than
    // half a frame, such as 0.008 s, runs none.
    frames(static_cast<int>(seconds * 60.0 + 0.5));
}

bool GameHarness::runUntil(const std::function<bool()>& done, double maxSeconds)
{
    const int limit = static_cast<int>(maxSeconds * 60.0 + 0.5);
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        // Gives up at once when no further frame could bring the condition about, instead of
        // spending the rest of the limit.
        if (!session_ || session_->hasThrown()) return false;
        frames(1);
    }
    // The loop asks before each frame, so the outcome of the last one is still unasked here. With
    // a limit of 180, done() is asked up to 181 times.
    return done();
}

int64_t GameHarness::frameCount() const
{
    return session_ ? session_->app().getFrameCount() : 0;
}

GameMainView* GameHarness::gameScreen() const
{
    return session_ ? session_->gameScreen() : nullptr;
}

bool GameHarness::waitForGameScreen(double maxSeconds)
{
    return runUntil([this] { return gameScreen() != nullptr; }, maxSeconds);
}

MainMenuView* GameHarness::levelMap() const
{
    return session_ ? session_->levelMap() : nullptr;
}

bool GameHarness::waitForLevelMap(double maxSeconds)
{
    return runUntil([this] { return levelMap() != nullptr; }, maxSeconds);
}

SpinBtn* GameHarness::spinButton() const
{
    GameMainView* screen = gameScreen();
    // Null while no game screen is on show or it has no bottom view; spinOnce() and
    // holdIntoAutoSpin() turn that into false.
    return screen && screen->getBottomView() ? screen->getBottomView()->getSpinBtn() : nullptr;
}

GameSlotMachine* GameHarness::reels() const
{
    GameMainView* screen = gameScreen();
    return screen ? screen->getSlotMachine() : nullptr;
}

eng::Vec2 GameHarness::middleOf(const eng::Node& node)
{
    const eng::Size& size = node.getContentSize();
    // The middle is taken in the node's own space, (50, 30) for a box of 100 x 60, and then
    // converted, so the node's place on the screen is the one at the moment of the call.
    return node.convertToWorldSpace(eng::Vec2(size.width / 2.f, size.height / 2.f));
}

void GameHarness::tap(const eng::Node& node)
{
    eng::TouchDispatcher::instance().tap(middleOf(node), kFinger);
}

void GameHarness::press(const eng::Node& node)
{
    eng::TouchDispatcher::instance().touchBegan(kFinger, middleOf(node));
}

void GameHarness::release(const eng::Node& node)
{
    eng::TouchDispatcher::instance().touchEnded(kFinger, middleOf(node));
}

void GameHarness::pressBack()
{
    eng::KeypadDispatcher::instance().dispatchBackKey();
}

bool GameHarness::spinOnce(double maxSeconds)
{
    SpinBtn* button = spinButton();
    if (!button) return false;
    // Read before the tap, so that the wait compares against the spins finished before this one.
    const size_t before = spinCount();
    tap(*button);
    return runUntil([this, before] { return spinCount() > before; }, maxSeconds);
}

bool GameHarness::holdIntoAutoSpin()
{
    SpinBtn* button = spinButton();
    if (!button) return false;
    press(*button);
    const bool switched = runUntil([button] { return button->getState() == SpinBtn::kStateAutoSpin; }, kHoldLimit);
    // The finger is lifted even when the button never switched; otherwise it would still be down
    // for the test's next touch.
    release(*button);
    return switched;
}

size_t GameHarness::spinCount() const
{
    return spins().size();
}

void GameHarness::background()
{
    session_->app().applicationDidEnterBackground();
}

void GameHarness::foreground()
{
    session_->app().applicationWillEnterForeground();
}

UserInfo& GameHarness::user() const
{
    // The player and level data come from the process-wide DataCenter, not from the session, so
    // they are shared with whatever else uses that singleton.
    return *DataCenter::getInst()->getUserInfo();
}

LevelData& GameHarness::level() const
{
    return *DataCenter::getInst()->getLevelData();
}

eng::SettingsStore& GameHarness::profile() const
{
    return eng::SettingsStore::current();
}

const std::vector<std::string>& GameHarness::hostMessageTypes() const
{
    return session_->host().messageTypes();
}

eng::RecordingAudioDevice& GameHarness::sounds() const
{
    return *session_->recordedAudio();
}

long GameHarness::effectCount(const std::string& name) const
{
    // Kept in a local so that begin() and end() below belong to the same vector. Names must match
    // in full, and each repeat of an effect counts.
    const std::vector<std::string> names = sounds().effectNames();
    return std::count(names.begin(), names.end(), name);
}

const std::vector<std::string>& GameHarness::logLines() const
{
    return session_->log().lines();
}

size_t GameHarness::logCount(const std::string& fragment) const
{
    return session_->log().countContaining(fragment);
}

const std::vector<SpinRecord>& GameHarness::spins() const
{
    return session_->spins().spins();
}

int GameHarness::missingFiles() const
{
    return session_->missingFiles();
}

int GameHarness::messageBoxes() const
{
    return session_->messageBoxes();
}

std::string GameHarness::missedNames()
{
    std::string names;
    for (const std::string& name : eng::FileUtils::instance().missedNames()) names += name + " ";
    return names;
}

bool GameHarness::drawFrame()
{
    if (!session_) return false;
    // Made on the first drawn frame and kept for later ones, so a test that draws nothing never
    // needs a surface.
    if (!renderer_) renderer_ = eng::OffscreenRenderer::create(kSurfaceWidth, kSurfaceHeight);
    if (!renderer_) {
        ADD_FAILURE() << "no off-screen surface";
        return false;
    }
    eng::App& app = session_->app();
    // The renderer is attached for exactly one frame. Taking it off again keeps later frames logic
    // only, and leaves the picture on the surface for lastFrame() and saveScreenshot().
    app.setRenderer(renderer_.get());
    frames(1);
    app.setRenderer(nullptr);
    return true;
}

eng::Image GameHarness::lastFrame() const
{
    return renderer_ ? renderer_->frameImage() : eng::Image();
}

bool GameHarness::saveScreenshot(const std::string& path) const
{
    return renderer_ && renderer_->saveFrame(path);
}

std::string GameHarness::screenshotDir()
{
    // A sibling of the asset folder: build/assets gives build/e2e-screenshots. This relies on the
    // macro having no trailing slash, since parent_path() would then only strip the slash.
    const std::filesystem::path dir = std::filesystem::path(SLOTS_ASSET_DIR).parent_path() / "e2e-screenshots";
    std::error_code ignored;
    // The error_code overload does not throw, and a folder that already exists is no error. The
    // path is returned either way.
    std::filesystem::create_directories(dir, ignored);
    return dir.string();
}
