// Fixture of the effects tests: the component stage (StageTest) whose running screen is a
// bare main view holding an effect layer (tag 1111) handed to GameEffectMgr, with the
// effects' sprite sheets loaded.
#pragma once

#include "StageTest.h"

#include "core/BaseView.h"
#include "core/ViewMgr.h"
#include "screen/GameEffectMgr.h"

#include "engine/scene/Layer.h"
#include "engine/scene/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <string>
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

class EffectsTest : public StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        screen_ = new BaseMainView();
        screen_->createView();
        ViewMgr::getInst()->startMainView(screen_);
        layer_ = eng::Layer::create();
        screen_->addChild(layer_, 0, kEffectLayerTag);
        mgr()->setParentNode(layer_);
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile("effect/huo.plist");
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile("effect/starlight.plist");
    }

    static GameEffectMgr* mgr() { return GameEffectMgr::getInst(); }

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

    BaseMainView* screen_ = nullptr;
    eng::Layer* layer_ = nullptr;
};

} // namespace effectstest
