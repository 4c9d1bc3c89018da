// Fixture of the bar tests: the game's design-size App with a running scene and no
// renderer, the built assets, a fresh in-memory profile loaded into DataCenter, level 1
// set, effects recorded instead of played, and touches sent at design points.
#pragma once

#include "data/DataCenter.h"
#include "widgets/ZKAudioTools.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/MessageBox.h"
#include "engine/files/FileUtils.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/App.h"
#include "engine/time/Scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace barstest {

class BarsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::FileUtils::instance().setSearchPaths({SLOTS_ASSET_DIR});
        eng::SettingsStore::setCurrent(eng::SettingsStore::createInMemory());
        DataCenter::getInst()->initData();
        setLevel(1);
        app_ = std::make_unique<eng::App>();
        app_->setDesignResolutionSize(1136.f, 640.f, eng::ResolutionPolicy::ExactFit);
        scene_ = eng::Scene::create();
        app_->runWithScene(scene_);
        // Sounds an earlier test queued but never played must not reach this one.
        while (ZKAudioTools::getInst()->pendingCount() > 0) frames(1);
        auto device = std::make_unique<eng::RecordingAudioDevice>();
        audio_ = device.get();
        eng::AudioEngine::instance().setDevice(std::move(device));
        eng::resetMessageBoxCount();
        missesBefore_ = eng::FileUtils::instance().missCount();
    }

    void TearDown() override
    {
        app_.reset();
        eng::AutoreleasePool::instance().drain();
        eng::TouchDispatcher::instance().removeAllHandlers();
        eng::TextureCache::instance().removeAllTextures();
        eng::SpriteFrameCache::instance().removeSpriteFrames();
        EXPECT_EQ(eng::Scheduler::shared().actionManager().numberOfRunningActions(), 0u);
    }

    /// Loads `number` with a clean running state (boost 1, no last win).
    static void setLevel(int number)
    {
        LevelData* data = level();
        data->setLevel(number);
        data->setBoost(1);
        data->setLastWin(0.0f);
    }

    /// Runs `n` frames of 1/60 s.
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) app_->tick(eng::App::kHeadlessFrame);
    }

    static void press(eng::Vec2 at) { eng::TouchDispatcher::instance().touchBegan(0, at); }
    static void lift(eng::Vec2 at) { eng::TouchDispatcher::instance().touchEnded(0, at); }
    static void tap(eng::Vec2 at) { eng::TouchDispatcher::instance().tap(at); }

    /// Where `node`'s centre is on the screen.
    static eng::Vec2 centreOf(const eng::Node* node)
    {
        const eng::Size& size = node->getContentSize();
        return node->convertToWorldSpace(eng::Vec2(size.width / 2.f, size.height / 2.f));
    }

    /// How often the effect `name` started.
    long effectCount(const std::string& name) const
    {
        const std::vector<std::string> names = audio_->effectNames();
        return std::count(names.begin(), names.end(), name);
    }

    /// True when nothing asked for a picture or sound the built assets do not have.
    bool noAssetMissing() const
    {
        return eng::messageBoxCount() == 0 && eng::FileUtils::instance().missCount() == missesBefore_;
    }

    static LevelData* level() { return DataCenter::getInst()->getLevelData(); }
    static UserInfo* user() { return DataCenter::getInst()->getUserInfo(); }

    std::unique_ptr<eng::App> app_;
    eng::Scene* scene_ = nullptr;
    eng::RecordingAudioDevice* audio_ = nullptr; // owned by the audio engine
    int missesBefore_ = 0;
};

} // namespace barstest
