// One reel symbol: its picture, its effect anchor, its flip flash and its highlight frame.
#include "screen/GameSlotIcon.h"

#include "data/DataCenter.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/DrawNode.h"

#include <cstdio>

namespace {

constexpr float kFlipTime = 0.6f;
constexpr float kFlashRest = 0.3f;
constexpr float kFrameBorder = 2.0f;

} // namespace

// Gives up the reference taken in showFrame; a reel still holding the frame as its child keeps its
// own.
GameSlotIcon::~GameSlotIcon()
{
    if (frameBox) frameBox->release();
}

// The picture child must exist before setIndex runs, since that reads its texture straight away.
void GameSlotIcon::createView(int kind)
{
    autorelease();
    symbolSprite = eng::Sprite::create();
    addChild(symbolSprite);
    midNode = eng::Node::create();
    addChild(midNode);
    setIndex(kind);
}

void GameSlotIcon::setIndex(int kind)
{
    // A new icon already has index 0, so comparing kinds alone would leave symbol 0 without a
    // picture; the texture test forces that first load.
    if (kind == index && symbolSprite->getTexture() != nullptr) return;
    index = kind;
    const std::string path = getSlotIconUrlByIndex(kind);
    if (!symbolSprite->initWithFile(path)) {
        eng::logMessage(eng::LogLevel::Error, "symbol picture %s is missing", path.c_str());
    }
}

std::string GameSlotIcon::getSlotIconUrlByIndex(int kind)
{
    char path[64];
    // Level 4 with kind 7 gives "theme/4/7.png".
    std::snprintf(path, sizeof path, "theme/%d/%d.png", DataCenter::getInst()->getLevelData()->getCurLevel(), kind);
    return path;
}

GameSlotIcon* GameSlotIcon::copy() const
{
    auto* twin = new GameSlotIcon();
    twin->createView(index);
    return twin;
}

eng::DrawNode* GameSlotIcon::getFrameBox() const
{
    return frameBox && frameBox->getParent() ? frameBox : nullptr;
}

void GameSlotIcon::displayEffect(bool on, const eng::Color4F& colour)
{
    if (on) {
        // The flag stays set after the sequence has run out (four quarters of 0.3 s plus a 0.3 s
        // rest, 1.5 s), so further calls only redraw the frame until the effect is switched off.
        if (!flashing) {
            symbolSprite->stopAllActions();
            symbolSprite->setScale(1.0f);
            // Two half turns, each edge-on and back to the front: the symbol never shows
            // mirror-reversed ("01" for "10") on its way round.
            const float quarter = kFlipTime / 2.0f;
            symbolSprite->runAction(eng::Sequence::create({
                eng::ScaleTo::create(quarter, 0.0f, 1.0f),
                eng::ScaleTo::create(quarter, 1.0f, 1.0f),
                eng::ScaleTo::create(quarter, 0.0f, 1.0f),
                eng::ScaleTo::create(quarter, 1.0f, 1.0f),
                eng::DelayTime::create(kFlashRest),
            }));
            flashing = true;
        }
        showFrame(colour);
        return;
    }
    if (flashing) {
        // Stopping in mid-flip can leave the picture edge-on at zero width, so the scale is put
        // back.
        symbolSprite->stopAllActions();
        symbolSprite->setScale(1.0f);
        flashing = false;
    }
    if (frameBox && frameBox->getParent()) frameBox->removeFromParent();
}

void GameSlotIcon::showFrame(const eng::Color4F& colour)
{
    if (!frameBox) {
        frameBox = eng::DrawNode::create();
        // Keeps the frame alive while it is detached between highlights.
        frameBox->retain();
    }
    if (frameBox->getParent()) frameBox->removeFromParent();
    frameBox->clear();
    const float half = static_cast<float>(DataCenter::getInst()->getLevelData()->getIconSize() / 2);
    frameBox->drawRect(eng::Vec2(-half, -half), eng::Vec2(half, half), eng::Color4F(0, 0, 0, 0), kFrameBorder, colour);
    // The frame is the icon's sibling, so it takes the icon's position in the reel once and does
    // not follow later moves.
    frameBox->setPosition(getPosition());
    if (getParent()) getParent()->addChild(frameBox, 0, kFrameBoxTag);
}
