// GameEffectMgr, undimmed effects: the coin spray of the celebrations, amazing mode's fire
// row and star columns, and level 5's growing wild column. They touch neither busy nor the
// dim layer.
#include "screen/GameEffectMgr.h"

#include "base/ZKSceneTools.h"
#include "core/ViewMgr.h"
#include "screen/GameMainView.h"
#include "widgets/ZKAudioTools.h"
#include "widgets/ZKImage.h"

#include "engine/actions/Actions.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include <cstdio>
#include <vector>

namespace {

// Plays effects that build fresh nodes on each call and let action sequences drive them. The coin
// spray looks up the effect layer of the current screen, the fire and star rows go on the
// manager's own parent, and the wild column goes on the node its caller passes. Spray, fires and
// stars leave the tree by themselves when they finish. The wild column stays, so wildGrowParent
// remembers where it stands and the next playWildGrow call takes it down.
const eng::Vec2 kCoinSprayPos{578.f, 200.f};

// The fires stand at x 245, 405, 565, 725 and 885, the last one starting 0.6 s after the first.
// With all 15 frames cached each burns for 0.75 s, so the row is gone after about 1.35 s.
constexpr int kFireCount = 5;
constexpr float kFireX = 245.f;
constexpr float kFireY = 320.f;
constexpr float kFireStep = 160.f;
constexpr float kFireStagger = 0.15f;
constexpr int kFireFirstFrame = 12;
constexpr int kFireLastFrame = 26;
constexpr float kFireFrameSeconds = 0.05f;

constexpr int kColumnCount = 4;
constexpr float kColumnX = 405.f;
constexpr float kColumnY = 270.f;
constexpr float kColumnStep = 160.f;
constexpr float kColumnStagger = 0.1f;
constexpr int kColumnFirstFrame = 1;
constexpr int kColumnLastFrame = 5;
constexpr float kColumnFrameSeconds = 0.1f;
constexpr unsigned kColumnLoops = 3;

constexpr int kWildColumnTag = 63;
const eng::Size kWildWindow{153.f, 480.f};
constexpr float kWildDoorOffset = 154.f;
constexpr float kWildDoorSlide = 77.f;
constexpr float kWildOpenSeconds = 0.6f;
constexpr float kWildX = 77.f;
constexpr float kWildRowsY[] = {60.f, 180.f, 300.f, 420.f};
constexpr float kWildFadeSeconds = 2.f;
constexpr float kWildFlipWait = 2.f;
constexpr float kWildFlipSeconds = 0.8f;

/// The cached frames `format` % first … last, in order; missing frames are left out.
eng::Animation* frameAnimation(const char* format, int first, int last, float delay, unsigned loops)
{
    std::vector<eng::Ref*> frames;
    frames.reserve(static_cast<size_t>(last - first + 1));
    // For example, "1_%05d.png" with 12 gives "1_00012.png". A longer name would be cut to the
    // buffer and then not be found in the cache.
    char name[32];
    for (int i = first; i <= last; ++i) {
        std::snprintf(name, sizeof name, format, i);
        if (eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().getSpriteFrameByName(name)) {
            frames.push_back(frame);
        }
    }
    return eng::Animation::create(frames, delay, loops);
}

// The anchor decides which point of the picture lands on `position`: the doors are placed by their
// left edge, the column and its words by their centre.
ZKImage* addImage(const char* path, eng::Node* parent, const eng::Vec2& position, const eng::Vec2& anchor)
{
    auto* image = new ZKImage();
    image->createView(path);
    image->setAnchorPoint(anchor);
    image->setPosition(position);
    parent->addChild(image);
    return image;
}

/// One half of the doors that open over the wild column and then destroy themselves.
void addWildDoor(const char* path, eng::Node* window, const eng::Vec2& position, float slide)
{
    ZKImage* door = addImage(path, window, position, eng::Vec2(0.f, 0.5f));
    // The door is destroyed as the last step, once its 0.6 s slide is over.
    door->runAction(eng::Sequence::create({
        eng::MoveBy::create(kWildOpenSeconds, eng::Vec2(slide, 0.f)),
        eng::CallFuncN::create([](eng::Node* self) { ZKSceneTools::destroy(self); }),
    }));
}

} // namespace

void GameEffectMgr::playEffectWinCoin()
{
    // This effect does not use the manager's parent: the layer is found through the current main
    // view each time, and without a view, a layer or a loadable particle file nothing plays.
    BaseMainView* screen = ViewMgr::getInst()->getCurrentMainView();
    eng::Node* layer = screen ? screen->getChildByTag(GameMainView::kEffectLayerTag) : nullptr;
    if (!layer) return;
    eng::ParticleSystem* spray = eng::ParticleSystem::create("effect/penqian.plist");
    if (!spray) return;
    spray->setPosition(kCoinSprayPos);
    // The spray emits for a while; once its last coin has fallen it leaves the layer.
    spray->setAutoRemoveOnFinish(true);
    layer->addChild(spray);
}

void GameEffectMgr::playEffectAmazingFire()
{
    if (!parent) return;
    for (int i = 0; i < kFireCount; ++i) {
        eng::Sprite* fire = eng::Sprite::create();
        fire->setPosition(kFireX + kFireStep * i, kFireY);
        parent->addChild(fire);
        // The sprite has no picture until its delay is over, so a waiting fire is invisible. The
        // closing callback captures the manager, which therefore has to outlive the row.
        fire->runAction(eng::Sequence::create({
            eng::DelayTime::create(kFireStagger * i),
            eng::Animate::create(frameAnimation("1_%05d.png", kFireFirstFrame, kFireLastFrame, kFireFrameSeconds, 1)),
            eng::CallFuncN::create([this](eng::Node* self) { onDestroyFire(self); }),
        }));
    }
    // One sound serves the whole row, while the star columns play theirs once per column as each
    // starts.
    ZKAudioTools::getInst()->addPlayEffect("audio/fire.mp3");
}

void GameEffectMgr::playEffectAmazingCol()
{
    if (!parent) return;
    for (int i = 0; i < kColumnCount; ++i) {
        eng::Sprite* column = eng::Sprite::create();
        column->setPosition(kColumnX + kColumnStep * i, kColumnY);
        column->setOpacity(255);
        parent->addChild(column);
        column->runAction(eng::Sequence::create({
            eng::DelayTime::create(kColumnStagger * i),
            eng::CallFunc::create([this] { playAudioEffect(); }),
            eng::Animate::create(frameAnimation("starlight_%d.png", kColumnFirstFrame, kColumnLastFrame,
                                                kColumnFrameSeconds, kColumnLoops)),
            eng::CallFuncN::create([this](eng::Node* self) { onDestroyFire(self); }),
        }));
    }
}

void GameEffectMgr::playAudioEffect()
{
    ZKAudioTools::getInst()->addPlayEffect("audio/row.mp3");
}

void GameEffectMgr::onDestroyFire(eng::Node* sprite)
{
    // Both the fires and the star columns end here, from inside their own sequence. The clean-up
    // drops the sprite's actions, so this call has to stay the last step of those sequences.
    if (sprite) sprite->removeFromParentAndCleanup(true);
}

void GameEffectMgr::playWildGrow(eng::Node* columnParent, const eng::Vec2& point)
{
    // Clearing first also covers a second column asked for before the next spin cleared the
    // first: only one stands at a time and none is left behind unreachable.
    if (wildGrowParent) {
        // The old parent is kept retained between calls, so it can still be asked to drop the
        // column even if it has left the scene meanwhile. The column has to go before that
        // reference is given up.
        wildGrowParent->removeChildByTag(kWildColumnTag, true);
        assignRetained(wildGrowParent, static_cast<eng::Node*>(nullptr));
    }
    // A call with a null parent is thus a plain clear: the standing column is gone and no new one
    // is built.
    if (!columnParent) return;
    assignRetained(wildGrowParent, columnParent);

    ZKImage* column = addImage("theme/5/wild3.jpg", columnParent, point, eng::Vec2(0.5f, 0.5f));
    column->setTag(kWildColumnTag);
    column->setOpacity(0);

    // The window clips the two doors as they slide apart over the still transparent column.
    eng::ScrollView* window = eng::ScrollView::create(kWildWindow);
    // Window, doors and words all hang below the column, so removing the column by its tag takes
    // everything down together.
    column->addChild(window);
    const eng::Size size = column->getContentSize();
    // The doors' left edges move from w/2 - 154 to w/2 - 77 and from w/2 + 77 to w/2, where w is
    // the column's width. They start 231 apart and end 77 apart, so the door offset and the slide
    // have to be changed together.
    addWildDoor("theme/5/wild1.jpg", window, eng::Vec2(size.width / 2 - kWildDoorOffset, size.height / 2),
                kWildDoorSlide);
    addWildDoor("theme/5/wild2.jpg", window, eng::Vec2(size.width / 2 + kWildDoorSlide, size.height / 2),
                -kWildDoorSlide);
    // The wait equals the doors' slide time, so the column turns visible just as the doors are
    // destroyed.
    column->runAction(eng::Sequence::create({
        eng::DelayTime::create(kWildOpenSeconds),
        eng::CallFuncN::create([](eng::Node* self) { ZKSceneTools::show(self); }),
    }));

    // The rows are 120 apart, which centres one word in each quarter of a 480-high column.
    for (float y : kWildRowsY) {
        ZKImage* wild = addImage("theme/5/wild.png", column, eng::Vec2(kWildX, y), eng::Vec2(0.5f, 0.5f));
        wild->setOpacity(0);
        // Fade and flip run side by side. The flip's first wait of 2 s is as long as the fade, so
        // a word is fully visible before it turns. After that each round takes 3.6 s, until the
        // column is removed.
        wild->runAction(eng::FadeIn::create(kWildFadeSeconds));
        // Two half turns, each edge-on and back: the word never shows mirror-reversed.
        wild->runAction(eng::RepeatForever::create(eng::Sequence::create({
            eng::DelayTime::create(kWildFlipWait),
            eng::ScaleTo::create(kWildFlipSeconds / 2.f, 0.f, 1.f),
            eng::ScaleTo::create(kWildFlipSeconds / 2.f, 1.f, 1.f),
            eng::ScaleTo::create(kWildFlipSeconds / 2.f, 0.f, 1.f),
            eng::ScaleTo::create(kWildFlipSeconds / 2.f, 1.f, 1.f),
        })));
    }
}
