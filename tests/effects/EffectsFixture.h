// Fixture of the effects tests: an App of the game's design size whose running screen is a
// bare main view holding an effect layer (tag 1111) handed to GameEffectMgr, the built
// assets and tables with an in-memory profile, and a recording audio device. Frames are
// exact 1/60 s ticks.
#pragma once

#include "core/BaseView.h"
#include "core/ViewMgr.h"
#include "data/DataCenter.h"
#include "screen/GameEffectMgr.h"
#include "widgets/ZKAudioTools.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/MessageBox.h"
#include "engine/files/FileUtils.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/App.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace effectstest {

constexpr int kEffectLayerTag = 1111;

/// Picture tags that tell the celebration boards apart; the five-of-a-kind board has none.
enum BoardPictureTag : int {
    kFreeSpinWinPicture = 11,
    kBigWinPicture = 21,
    kLevelUpPicture = 31,
    kBannerPicture = 151,
};

/// Frames of one second and of the common show-and-leave animation around a hold.
constexpr int kFramesPerSecond = 60;
inline int framesFor(double seconds)
{
    return static_cast<int>(seconds * kFramesPerSecond + 0.5);
}

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::FileUtils::instance().setSearchPaths({SLOTS_ASSET_DIR});
        eng::SettingsStore::setCurrent(eng::SettingsStore::createInMemory());
        DataCenter::getInst()->initData();
        app_ = std::make_unique<eng::App>();
        app_->setDesignResolutionSize(1136.f, 640.f, eng::ResolutionPolicy::ExactFit);
        screen_ = new BaseMainView();
        screen_->createView();
        ViewMgr::getInst()->startMainView(screen_);
        layer_ = eng::Layer::create();
        screen_->addChild(layer_, 0, kEffectLayerTag);
        mgr()->setParentNode(layer_);
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile("effect/huo.plist");
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile("effect/starlight.plist");
        // Sounds an earlier test queued but never played must not leak into this one.
        while (ZKAudioTools::getInst()->pendingCount() > 0) frames(1);
        eng::AudioEngine::instance().resetMissingSounds();
        auto device = std::make_unique<eng::RecordingAudioDevice>();
        audio_ = device.get();
        eng::AudioEngine::instance().setDevice(std::move(device));
        eng::resetMessageBoxCount();
        missesAtStart_ = eng::FileUtils::instance().missCount();
    }

    void TearDown() override
    {
        EXPECT_EQ(eng::FileUtils::instance().missCount(), missesAtStart_) << "every picture and sound exists";
        EXPECT_EQ(eng::AudioEngine::instance().missingSoundCount(), 0);
        EXPECT_EQ(eng::messageBoxCount(), 0);
        // The manager outlives screens: let it go of this one and drop what still waits.
        mgr()->setParentNode(nullptr);
        while (!mgr()->getQueue().empty()) mgr()->checkAndExecute();
        app_.reset();
        eng::AutoreleasePool::instance().drain();
        eng::TouchDispatcher::instance().removeAllHandlers();
        eng::TextureCache::instance().removeAllTextures();
        eng::SpriteFrameCache::instance().removeSpriteFrames();
    }

    static GameEffectMgr* mgr() { return GameEffectMgr::getInst(); }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i) app_->tick(eng::App::kHeadlessFrame);
    }

    /// The dim layer: the first child the manager added to the effect layer.
    eng::Node* dim() const { return layer_->getChildren().front(); }

    /// The visible board whose picture carries `pictureTag`, or null.
    eng::Node* visibleBoard(int pictureTag) const
    {
        for (eng::Node* child : layer_->getChildren()) {
            if (child->isVisible() && child->getChildByTag(pictureTag)) return child;
        }
        return nullptr;
    }

    /// Which queued celebration is on screen: "5kind", "bigwin", "levelup" or "".
    std::string celebrationOnScreen() const
    {
        if (visibleBoard(kBigWinPicture)) return "bigwin";
        if (visibleBoard(kLevelUpPicture)) return "levelup";
        for (eng::Node* child : layer_->getChildren()) {
            if (child != dim() && child->isVisible() && child->getChildrenCount() == 1 &&
                child->getChildren().front()->getTag() == eng::Node::kInvalidTag) {
                return "5kind";
            }
        }
        return "";
    }

    /// The kinds waiting in the queue, oldest first.
    static std::vector<int> queuedKinds()
    {
        std::vector<int> kinds;
        for (const SGameEffectParam& p : mgr()->getQueue()) kinds.push_back(p.kind);
        return kinds;
    }

    std::unique_ptr<eng::App> app_;
    BaseMainView* screen_ = nullptr;
    eng::Layer* layer_ = nullptr;
    eng::RecordingAudioDevice* audio_ = nullptr; // owned by the audio engine
    int missesAtStart_ = 0;
};

} // namespace effectstest
