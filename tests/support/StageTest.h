// The stage of the component fixtures (effects, bars, reels, views, widgets): on top of a
// fresh process (GameTest), the built assets on the search path, a fresh in-memory profile
// loaded into DataCenter, sounds recorded, message boxes and missing files counted, and an
// App of the game's design size without a renderer, stepped in exact 1/60 s frames.
// After each test the App goes with everything its frames and the game's singletons still
// hold; a test fails that asked for a picture, table or sound the built assets lack (a
// fixture that probes missing files on purpose turns that check off) or that left an
// action running past its nodes.
#pragma once

#include "GameTest.h"

#include "data/DataCenter.h"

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

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

class StageTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        eng::FileUtils::instance().setSearchPaths({SLOTS_ASSET_DIR});
        eng::SettingsStore::setCurrent(eng::SettingsStore::createInMemory());
        DataCenter::getInst()->initData();
        auto device = std::make_unique<eng::RecordingAudioDevice>();
        audio_ = device.get();
        eng::AudioEngine::instance().setDevice(std::move(device));
        audio_->clear(); // the volumes the engine applied to the new device
        eng::AudioEngine::instance().resetMissingSounds();
        eng::resetMessageBoxCount();
        missesAtStart_ = eng::FileUtils::instance().missCount();
        app_ = std::make_unique<eng::App>();
        app_->setDesignResolutionSize(1136.f, 640.f, eng::ResolutionPolicy::ExactFit);
    }

    void TearDown() override
    {
        if (checksAssets_) {
            EXPECT_EQ(eng::FileUtils::instance().missCount(), missesAtStart_) << "a package file was missing";
            EXPECT_EQ(eng::AudioEngine::instance().missingSoundCount(), 0) << "a sound was missing";
            EXPECT_EQ(eng::messageBoxCount(), 0) << "a picture or table was missing";
        }
        app_.reset();
        // What the game's singletons still hold of this test's nodes goes before the caches.
        GameApp::resetProcessState();
        eng::AutoreleasePool::instance().drain();
        eng::TouchDispatcher::instance().removeAllHandlers();
        eng::TextureCache::instance().removeAllTextures();
        eng::SpriteFrameCache::instance().removeSpriteFrames();
        EXPECT_EQ(eng::Scheduler::shared().actionManager().numberOfRunningActions(), 0u) << "an action outlived its nodes";
    }

    /// Runs a bare scene as the App's first and returns it.
    eng::Scene* runScene()
    {
        eng::Scene* scene = eng::Scene::create();
        app_->runWithScene(scene);
        return scene;
    }

    /// Runs `n` frames of 1/60 s.
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) app_->tick(eng::App::kHeadlessFrame);
    }

    static void press(eng::Vec2 at) { eng::TouchDispatcher::instance().touchBegan(0, at); }
    static void lift(eng::Vec2 at) { eng::TouchDispatcher::instance().touchEnded(0, at); }
    static void tap(eng::Vec2 at) { eng::TouchDispatcher::instance().tap(at); }

    /// Where the middle of `node`'s content box is on the screen.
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
        return eng::messageBoxCount() == 0 && eng::FileUtils::instance().missCount() == missesAtStart_;
    }

    static LevelData* level() { return DataCenter::getInst()->getLevelData(); }
    static UserInfo* user() { return DataCenter::getInst()->getUserInfo(); }

    std::unique_ptr<eng::App> app_;
    eng::RecordingAudioDevice* audio_ = nullptr; // owned by the audio engine
    /// The tear-down's check that nothing the built assets lack was asked for.
    bool checksAssets_ = true;

private:
    int missesAtStart_ = 0;
};
