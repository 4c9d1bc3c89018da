// The undimmed effects: amazing mode's fire row and star columns, the coin spray, and the
// growing wild column of level 5.
#include "EffectsFixture.h"

#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

using namespace effectstest;

namespace {

constexpr int kWildColumnTag = 63;

long timesPlayed(const eng::RecordingAudioDevice& audio, const std::string& name)
{
    const std::vector<std::string> names = audio.effectNames();
    return std::count(names.begin(), names.end(), name);
}

std::vector<eng::Sprite*> spritesOn(eng::Node* layer)
{
    std::vector<eng::Sprite*> sprites;
    for (eng::Node* child : layer->getChildren()) {
        if (auto* sprite = dynamic_cast<eng::Sprite*>(child)) sprites.push_back(sprite);
    }
    return sprites;
}

eng::SpriteFrame* cachedFrame(const char* name)
{
    return eng::SpriteFrameCache::instance().getSpriteFrameByName(name);
}

} // namespace

// Amazing effects in one table: where the sprites stand, the first frame each shows when
// its turn comes, how long the last one stays, and its sound.
struct AmazingCase {
    const char* name;
    void (GameEffectMgr::*play)();
    std::vector<float> xs;
    float y;
    float stagger;
    const char* firstFrame;
    double lastGoneAfter; ///< seconds until the last sprite has removed itself
    const char* sound;
    long soundTimes;
};

class AmazingEffectTest : public EffectsTest, public ::testing::WithParamInterface<AmazingCase> {};

TEST_P(AmazingEffectTest, SpritesAnimateInTurnAndRemoveThemselves)
{
    const AmazingCase& c = GetParam();
    (mgr()->*c.play)();
    std::vector<eng::Sprite*> sprites = spritesOn(layer_);
    ASSERT_EQ(sprites.size(), c.xs.size());
    for (size_t i = 0; i < sprites.size(); ++i) {
        EXPECT_EQ(sprites[i]->getPosition(), eng::Vec2(c.xs[i], c.y)) << i;
    }
    frames(1);
    EXPECT_EQ(sprites[0]->getSpriteFrame(), cachedFrame(c.firstFrame));
    EXPECT_EQ(sprites[1]->getSpriteFrame(), nullptr) << "the second waits its turn";
    frames(framesFor(c.stagger));
    EXPECT_EQ(sprites[1]->getSpriteFrame(), cachedFrame(c.firstFrame));

    frames(framesFor(c.lastGoneAfter) - framesFor(c.stagger) - 2);
    EXPECT_EQ(spritesOn(layer_).size(), 1u);
    frames(1);
    EXPECT_TRUE(spritesOn(layer_).empty());
    EXPECT_EQ(timesPlayed(*audio_, c.sound), c.soundTimes);
}

INSTANTIATE_TEST_SUITE_P(
    Amazing, AmazingEffectTest,
    ::testing::Values(
        // Five fires 0.15 s apart, 15 frames of 0.05 s; one fire sound for the row.
        AmazingCase{"fire", &GameEffectMgr::playEffectAmazingFire, {245.f, 405.f, 565.f, 725.f, 885.f}, 320.f,
                    0.15f, "1_00012.png", 4 * 0.15 + 15 * 0.05, "audio/fire.mp3", 1},
        // Four columns 0.1 s apart, 5 frames of 0.1 s played three times; a sound each.
        AmazingCase{"columns", &GameEffectMgr::playEffectAmazingCol, {405.f, 565.f, 725.f, 885.f}, 270.f, 0.1f,
                    "starlight_1.png", 3 * 0.1 + 3 * 5 * 0.1, "audio/row.mp3", 4}),
    [](const ::testing::TestParamInfo<AmazingCase>& info) { return std::string(info.param.name); });

// The coin spray lands on the current screen's effect layer and leaves it once spent.
TEST_F(EffectsTest, CoinSprayJoinsTheEffectLayerAndLeavesWhenSpent)
{
    mgr()->playEffectWinCoin();
    auto* spray = dynamic_cast<eng::ParticleSystem*>(layer_->getChildren().back());
    ASSERT_TRUE(spray);
    EXPECT_EQ(spray->getPosition(), eng::Vec2(578.f, 200.f));
    frames(10 * kFramesPerSecond);
    EXPECT_EQ(dynamic_cast<eng::ParticleSystem*>(layer_->getChildren().back()), nullptr);
}

TEST_F(EffectsTest, CoinSprayNeedsTheScreensEffectLayer)
{
    layer_->setTag(eng::Node::kInvalidTag);
    const size_t before = layer_->getChildrenCount();
    mgr()->playEffectWinCoin();
    EXPECT_EQ(layer_->getChildrenCount(), before);
}

// Level 5's wild column: nothing to clear on the first spin; the doors slide apart inside
// the clipping window and destroy themselves, the column appears after 0.6 s, its four
// wilds fade in and flip; the next spin's clearing call removes it.
TEST_F(EffectsTest, WildColumnGrowsAndIsClearedByTheNextSpin)
{
    eng::Node* reel = eng::Node::create();
    layer_->addChild(reel);
    mgr()->playWildGrow(nullptr, eng::Vec2());
    EXPECT_EQ(reel->getChildrenCount(), 0u);

    mgr()->playWildGrow(reel, eng::Vec2(-6.f, 188.f));
    auto* column = dynamic_cast<eng::Sprite*>(reel->getChildByTag(kWildColumnTag));
    ASSERT_TRUE(column);
    EXPECT_EQ(column->getPosition(), eng::Vec2(-6.f, 188.f));
    EXPECT_EQ(column->getOpacity(), 0);
    eng::ScrollView* window = nullptr;
    std::vector<eng::Node*> wilds;
    for (eng::Node* child : column->getChildren()) {
        if (auto* clip = dynamic_cast<eng::ScrollView*>(child)) window = clip;
        else wilds.push_back(child);
    }
    ASSERT_TRUE(window);
    EXPECT_EQ(window->getViewSize(), eng::Size(153.f, 480.f));
    EXPECT_FALSE(window->isTouchEnabled());
    const size_t windowChildren = window->getChildrenCount();
    ASSERT_EQ(wilds.size(), 4u);
    EXPECT_EQ(wilds[0]->getPosition(), eng::Vec2(77.f, 60.f));
    EXPECT_EQ(wilds[3]->getPosition(), eng::Vec2(77.f, 420.f));

    frames(framesFor(0.6));
    EXPECT_EQ(column->getOpacity(), 255);
    EXPECT_EQ(window->getChildrenCount(), windowChildren - 2) << "both doors destroyed themselves";
    frames(framesFor(1.4));
    EXPECT_EQ(wilds[0]->getOpacity(), 255);
    // The wilds turn edge-on and back, never showing their back (a mirrored word).
    float narrowest = 1.f;
    for (int frame = 0; frame < framesFor(2.0); ++frame) {
        frames(1);
        ASSERT_GE(wilds[0]->getScaleX(), 0.f) << "frame " << frame;
        narrowest = std::min(narrowest, wilds[0]->getScaleX());
    }
    EXPECT_LT(narrowest, 0.1f) << "it did turn";

    mgr()->playWildGrow(nullptr, eng::Vec2());
    EXPECT_EQ(reel->getChildByTag(kWildColumnTag), nullptr);
}

// A second column asked for before the next spin replaces the first instead of leaving it
// behind where no clearing call would reach it.
TEST_F(EffectsTest, SecondWildColumnReplacesTheFirst)
{
    eng::Node* first = eng::Node::create();
    eng::Node* second = eng::Node::create();
    layer_->addChild(first);
    layer_->addChild(second);
    mgr()->playWildGrow(first, eng::Vec2(-6.f, 188.f));
    mgr()->playWildGrow(second, eng::Vec2(-6.f, 188.f));
    EXPECT_EQ(first->getChildByTag(kWildColumnTag), nullptr);
    EXPECT_TRUE(second->getChildByTag(kWildColumnTag));
    mgr()->playWildGrow(nullptr, eng::Vec2());
    EXPECT_EQ(second->getChildByTag(kWildColumnTag), nullptr);
}
