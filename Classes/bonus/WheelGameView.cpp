// The wheel's layout, entrance, turn and exit.
#include "bonus/WheelGameView.h"

#include "bonus/WheelGame.h"
#include "widgets/UIFactory.h"
#include "widgets/ZKImage.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/Menu.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"

namespace {

constexpr float kOffScreen = 800.f;
constexpr float kStep = 0.3f;
// Despite the name these are degrees: 3600 is ten full turns, and kLastTurns is two more.
constexpr float kSpinTurns = 3600.f;
constexpr float kSpinSeconds = 3.f;
constexpr float kLastTurns = 720.f;
// Five equal segments share the circle: 360 / 5 = 72.
constexpr float kSegmentDegrees = 72.f;
constexpr float kSlowDownSeconds = 1.f;
constexpr float kSlowDownEase = 0.5f;
constexpr float kRestSeconds = 1.f;
constexpr float kSparkleSeconds = 0.1f;
constexpr float kButtonStartScale = 3.f;
const eng::Vec2 kRingPos{340.f, 220.f};
const eng::Vec2 kDiscPos{340.f, 230.f};
const eng::Vec2 kBannerPos{3.f, 100.f};
const eng::Vec2 kCentred{0.5f, 0.5f};

eng::SpriteFrame* wholePicture(const char* path)
{
    eng::Texture* texture = eng::TextureCache::instance().addImage(path);
    // A picture that cannot be loaded gives null, which wheel() leaves out of the sparkle.
    if (!texture) return nullptr;
    const eng::Size size = texture->contentSize();
    return eng::SpriteFrame::create(texture, eng::Rect(0.f, 0.f, size.width, size.height));
}

} // namespace

void WheelGameLabel::onCoinFlyOver()
{
    // The base finishes its own part first; endGame then starts the wheel's exit.
    CoinFlyLabel::onCoinFlyOver();
    WheelGame::getInst()->endGame();
}

// As with the treasure map, the base's createView is not called. The spin button therefore sits in
// a menu made here, not in popMenu.
void WheelGameView::initView(GameScreenServices& screen)
{
    autorelease();
    effect = EPopEffect::None;
    // No shield: it blocks nothing, and the back key does not take it for a dialog.
    modal = false;
    UIFactory* factory = UIFactory::getInst();
    frame = factory->createImage("wheel/wheel.png", this, eng::Vec2(0.f, 0.f));
    frame->setAnchorPoint(eng::Vec2(0.f, 0.f));
    setContentSize(frame->getContentSize());
    ring = factory->createImage("wheel/wheel_gem1.png", this, kRingPos);
    disc = factory->createImage("wheel/wheel_number.png", this, kDiscPos);
    eng::Menu* menu = eng::Menu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu);
    spinButton = factory->createSimpleButton("wheel/wheel_spin.png", menu, kDiscPos, kCentred);
    spinButton->setTarget(this, ENG_MENU_HANDLER(WheelGameView::onClick));
    banner = new WheelGameLabel();
    banner->initView(screen);
    addChild(banner);
    banner->placeAt(kBannerPos);
    banner->setVisible(false);
}

void WheelGameView::showEffect()
{
    setVisible(true);
    spinButton->setEnabled(true);
    frame->setPosition(0.f, -kOffScreen);
    frame->runAction(eng::MoveBy::create(kStep, eng::Vec2(0.f, kOffScreen)));
    ring->setPosition(kRingPos.x, kRingPos.y + kOffScreen);
    ring->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kStep), eng::MoveBy::create(kStep, eng::Vec2(0.f, -kOffScreen))}));
    disc->setPosition(kDiscPos.x - kOffScreen, kDiscPos.y);
    disc->runAction(eng::Sequence::create(
        {eng::DelayTime::create(2.f * kStep), eng::MoveBy::create(kStep, eng::Vec2(kOffScreen, 0.f))}));
    // The button does not travel: it shrinks from three times its size while it fades in.
    spinButton->setScale(kButtonStartScale);
    spinButton->setOpacity(0);
    spinButton->runAction(eng::Sequence::create({
        eng::DelayTime::create(3.f * kStep),
        eng::Spawn::create({eng::ScaleTo::create(kStep, 1.f), eng::FadeIn::create(kStep)}),
    }));
    banner->setVisible(false);
}

void WheelGameView::onClick(eng::Ref* sender)
{
    if (sender != spinButton) return;
    // Switched off before the draw, so a second tap cannot decide another prize. Within this class
    // only showEffect switches it on again.
    spinButton->setEnabled(false);
    WheelGame::getInst()->startWheel();
    eng::AudioEngine::instance().playEffect("audio/wheel.mp3");
}

void WheelGameView::wheel(int index)
{
    std::vector<eng::Ref*> sparkle;
    for (const char* path : {"wheel/wheel_gem1.png", "wheel/wheel_gem2.png"}) {
        // With one picture missing the ring animates with the other alone; with both missing it
        // stays still and the disc turns all the same.
        if (eng::SpriteFrame* picture = wholePicture(path)) sparkle.push_back(picture);
    }
    if (!sparkle.empty()) {
        // This repeats without end, so onWheelStop has to stop it.
        ring->runAction(eng::RepeatForever::create(eng::Animate::create(eng::Animation::create(sparkle, kSparkleSeconds))));
    }
    // The turns are relative and count on a disc that has not been turned yet, which holds because
    // each game builds a new view. Index 2 turns 3600 + 720 + 144 = 4464 degrees: twelve full
    // turns and 144 degrees, two segments on. The disc stops after 4 s and the prize is paid at 5
    // s.
    disc->runAction(eng::Sequence::create({
        eng::RotateBy::create(kSpinSeconds, kSpinTurns),
        eng::EaseIn::create(eng::RotateBy::create(kSlowDownSeconds, kLastTurns + kSegmentDegrees * static_cast<float>(index)),
                            kSlowDownEase),
        eng::CallFunc::create([this] { onWheelStop(); }),
        eng::DelayTime::create(kRestSeconds),
        eng::CallFunc::create([this] { onWheelOver(); }),
    }));
}

void WheelGameView::onWheelStop()
{
    ring->stopAllActions();
}

void WheelGameView::onWheelOver()
{
    // The payment is made here and the banner gets the amount really paid, which is 0 when
    // payPrize finds nothing to pay.
    banner->showEffect(WheelGame::getInst()->payPrize());
}

// RemoveSelf stands last because the view may be destroyed by it, and the callback before it still
// uses the view.
void WheelGameView::disappearEffect()
{
    // A finished wheel is never shown again: it leaves the screen instead of piling up.
    runAction(eng::Sequence::create({
        eng::MoveBy::create(kStep, eng::Vec2(0.f, -kOffScreen)),
        eng::CallFunc::create([this] { disappear(); }),
        eng::RemoveSelf::create(),
    }));
}

void WheelGameView::disappear()
{
    setVisible(false);
}
