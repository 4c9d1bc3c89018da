// Fixture of the game-screen tests: the whole game started through GameApp::startGame on
// a fresh in-memory profile and the build's assets, without a renderer, sounds recorded,
// stepped in exact 1/60 s frames. openLevel() skips the splash and puts a level's game
// screen on show at once.
#pragma once

#include "app/GameApp.h"
#include "base/EventsManager.h"
#include "core/ViewMgr.h"
#include "data/DataCenter.h"
#include "screen/GameMainView.h"
#include "screen/GameSlotMachine.h"
#include "slot/ZKTools.h"
#include "widgets/ZKAudioTools.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/MessageBox.h"
#include "engine/files/FileUtils.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Scheduler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace screentest {

/// Writes down the names (and values) of the events it hears, in order.
class EventRecorder : public IEventsHandler {
public:
    EventRecorder()
        : IEventsHandler(true)
    {
    }
    void onEvent(const char* name, const SEventParameters* params) override
    {
        if (std::strcmp(name, "on_tick") == 0) {
            ticks.push_back(params ? params->value : -1);
            return;
        }
        names.emplace_back(name);
    }
    std::vector<std::string> names;
    std::vector<int> ticks; // "on_tick" values, kept apart: there is one every frame
};

class ScreenTest : public ::testing::Test {
protected:
    /// Every test deals the same grids.
    static constexpr long kSeed = 9;

    void SetUp() override
    {
        eng::setLogLevel(eng::LogLevel::Warning);
        eng::FileUtils::instance().setSearchPaths({SLOTS_ASSET_DIR});
        eng::SettingsStore::setCurrent(eng::SettingsStore::createInMemory());
        auto device = std::make_unique<eng::RecordingAudioDevice>();
        audio = device.get();
        eng::AudioEngine::instance().setDevice(std::move(device));
        eng::resetMessageBoxCount();
        eng::Scheduler::shared().setTimeScale(1.0f);
        // Each test plays as a new process does: no event counter of an earlier test.
        ZKTools::resetRandomKinds();
        missesBefore = eng::FileUtils::instance().missCount();
        app = GameApp::startGame(eng::Size(1136.0f, 640.0f), kSeed);
        ASSERT_TRUE(app);
    }

    void TearDown() override
    {
        app.reset();
        eng::AutoreleasePool::instance().drain();
        eng::TouchDispatcher::instance().removeAllHandlers();
        eng::Scheduler::shared().setTimeScale(1.0f);
        // Sounds queued by this test must not play in the next one.
        while (ZKAudioTools::getInst()->pendingCount() > 0) eng::Scheduler::shared().update(eng::App::kHeadlessFrame);
        EXPECT_EQ(eng::messageBoxCount(), 0) << "a picture or table was missing";
        EXPECT_EQ(eng::FileUtils::instance().missCount(), missesBefore) << "a package file was missing";
        eng::setLogLevel(eng::LogLevel::Info);
    }

    /// Runs `n` frames of 1/60 s.
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) app->tick(eng::App::kHeadlessFrame);
    }

    /// Runs frames until `done()` holds; the 1-based frame it first held on, 0 if never
    /// within `limit` frames.
    template <class Done>
    int frameWhen(Done done, int limit = 1200)
    {
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (done()) return i;
        }
        return 0;
    }

    /// Shows the game screen of `level` at once (no splash, no fade) and lets it settle
    /// for one frame.
    GameMainView* openLevel(int level)
    {
        data()->getLevelData()->setLevel(level);
        auto* view = new GameMainView();
        view->createView();
        str_replaceView_param atOnce;
        atOnce.duration = 0.0f;
        ViewMgr::getInst()->replaceMainView(view, atOnce);
        frames(1);
        return view;
    }

    static DataCenter* data() { return DataCenter::getInst(); }
    static UserInfo* user() { return data()->getUserInfo(); }

    /// The design point at the middle of `node`.
    static eng::Vec2 centreOf(const eng::Node* node)
    {
        const eng::Size size = node->getContentSize();
        return node->convertToWorldSpace(eng::Vec2(size.width / 2.0f, size.height / 2.0f));
    }

    /// Plays one spin from a tap to the reels at rest and the flow back at its end.
    void tapAndFinish(GameMainView* view, eng::Vec2 spinButton)
    {
        eng::TouchDispatcher::instance().tap(spinButton);
        ASSERT_NE(frameWhen([view] { return view->getSlotMachine()->getState() == ESlotMachineIdle; }), 0)
            << "the spin never reached \"end\"";
    }

    int missesBefore = 0;
    eng::RecordingAudioDevice* audio = nullptr; // owned by the audio engine
    std::unique_ptr<GameApp> app;
};

} // namespace screentest
