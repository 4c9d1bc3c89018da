// Fixture of the widget tests: an App of the game's design size with a running scene,
// package files from a temp folder (first, for fixture files the test writes) and the
// build's generated assets, effects recorded instead of played, message boxes captured.
#pragma once

#include "TempDir.h"
#include "widgets/ZKAudioTools.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/MessageBox.h"
#include "engine/files/FileUtils.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/time/App.h"
#include "engine/time/Scheduler.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace widgettest {

struct ShownMessage {
    std::string message;
    std::string title;
};

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(dir_.path().empty());
        eng::FileUtils::instance().setSearchPaths({dir_.path(), SLOTS_ASSET_DIR});
        app_ = std::make_unique<eng::App>();
        app_->setDesignResolutionSize(1136.f, 640.f, eng::ResolutionPolicy::ExactFit);
        app_->setFrameSize(eng::Size(1280.f, 720.f));
        scene_ = eng::Scene::create();
        app_->runWithScene(scene_);
        // Sounds a previous test queued but never played must not leak into this one.
        while (ZKAudioTools::getInst()->pendingCount() > 0) frames(1);
        auto device = std::make_unique<eng::RecordingAudioDevice>();
        audio_ = device.get();
        eng::AudioEngine::instance().setDevice(std::move(device));
        audio_->clear(); // the volumes the engine applied to the new device
        eng::setMessageBoxPresenter([this](const char* message, const char* title) {
            shown_.push_back({message, title});
        });
    }

    void TearDown() override
    {
        eng::setMessageBoxPresenter({});
        app_.reset();
        eng::AutoreleasePool::instance().drain();
        eng::TouchDispatcher::instance().removeAllHandlers();
        eng::TextureCache::instance().removeAllTextures();
        eng::SpriteFrameCache::instance().removeSpriteFrames();
        EXPECT_EQ(eng::Scheduler::shared().actionManager().numberOfRunningActions(), 0u);
    }

    /// Runs `n` frames of 1/60 s.
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) app_->tick(eng::App::kHeadlessFrame);
    }

    /// A new widget of class T, autoreleased like every createView does, for the tests that
    /// exercise a part of it without building it.
    template <class T>
    static T* bare()
    {
        return eng::autoreleased(new T());
    }

    void writeImage(const std::string& name, const eng::Image& image)
    {
        ASSERT_TRUE(eng::saveImagePng(image, dir_.file(name)));
    }
    void writeText(const std::string& name, const std::string& text)
    {
        std::ofstream(dir_.file(name), std::ios::binary) << text;
    }

    TempDir dir_;
    std::unique_ptr<eng::App> app_;
    eng::Scene* scene_ = nullptr;
    eng::RecordingAudioDevice* audio_ = nullptr; // owned by the audio engine
    std::vector<ShownMessage> shown_;
};

} // namespace widgettest
