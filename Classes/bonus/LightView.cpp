// One lamp: its unlit picture and its looping lit strip.
#include "bonus/LightView.h"

#include "widgets/UIFactory.h"

#include "engine/actions/Actions.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

#include <cstdio>
#include <vector>

namespace {

constexpr const char* kUnlitPicture = "effect/light/baozhu.png";
constexpr const char* kLitStrip = "effect/light/light%d.png";

} // namespace

void LightView::initView(int index)
{
    autorelease();
    UIFactory::getInst()->createImage(kUnlitPicture, this, eng::Vec2());
    litSprite = eng::Sprite::create();
    addChild(litSprite);
    // Visibility is the lamp's whole lit state: light() sets it and isLight() reads it back. The
    // glow is started once here and is never restarted by lighting.
    litSprite->setVisible(false);
    runGlow(litSprite, index);
}

void LightView::light(bool on)
{
    litSprite->setVisible(on);
}

bool LightView::isLight() const
{
    return litSprite->isVisible();
}

void LightView::runGlow(eng::Sprite* sprite, int index)
{
    char path[64];
    // Strip files count from 1, so lamp 0 loads light1.png and lamp 4 light5.png.
    std::snprintf(path, sizeof path, kLitStrip, index + 1);
    eng::Texture* strip = eng::TextureCache::instance().addImage(path);
    // Without its strip the lamp still switches on and off for isLight(), but has no glow to show.
    if (!strip) return; // the missing file is already counted and logged
    std::vector<eng::Ref*> frames;
    frames.reserve(kFrameCount);
    for (int k = 0; k < kFrameCount; ++k) {
        // Cells lie left to right: frame 4 starts at x = 960, so a strip has to be 1200 wide.
        const eng::Rect cell(kFrameWidth * static_cast<float>(k), 0.f, kFrameWidth, kFrameHeight);
        frames.push_back(eng::SpriteFrame::create(strip, cell));
    }
    // Gives the sprite a picture before the animation's first step; one loop then takes 0.5 s.
    sprite->setSpriteFrame(static_cast<eng::SpriteFrame*>(frames.front()));
    eng::Animation* glow = eng::Animation::create(frames, kFrameSeconds);
    sprite->runAction(eng::RepeatForever::create(eng::Animate::create(glow)));
}
