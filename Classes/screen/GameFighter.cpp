// A fighter of level 4: its bar, its attacks in flight and the hits it takes.
#include "screen/GameFighter.h"

#include "screen/GameMainView.h"
#include "slot/ZKTools.h"
#include "widgets/ZKImage.h"
#include "widgets/ZKLabelNumber.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr eng::Vec2 kBarFramePos{7.0f, 4.0f};
constexpr eng::Vec2 kBarPos{28.0f, 0.0f};
// The bar is scaled around this point, so it shrinks toward a spot one fifth of its width from its
// left end, and kBarPos places that spot and not the corner.
constexpr eng::Vec2 kBarAnchor{0.2f, 0.0f};
constexpr float kBarSeconds = 0.5f;
// Lets refreshHpView() stop the slide alone, without touching other actions on the bar.
constexpr int kBarActionTag = 4402;
constexpr const char* kDamageFont = "main/bloodfont.fnt";
constexpr int kDamageFontSize = 45;
constexpr float kDamageRise = 90.0f;
constexpr float kDamageRiseSeconds = 0.4f;
constexpr float kDamageFadeSeconds = 0.2f;
// The damage label shows thousandths of a bet: a hit of 12 bets reads -12000.
constexpr float kDamageShownPerBet = 1000.0f;
constexpr float kShakeScale = 1.2f;
constexpr float kShakeSeconds = 0.2f;
constexpr float kHeroSunScale = 1.3f;
// The ball stays for this long after the hit, so it lives 1.5 + 0.5 = 2 seconds in all.
constexpr float kLingerAfterHit = 0.5f;
constexpr const char* kAttackTexture = "effect/fire.png";

} // namespace

// The fighter autoreleases itself here, so it must be created with new, set up once and then added
// to a parent or retained before the pool is drained. The target is empty afterwards: attack()
// does nothing until setTarget() has been called.
void GameFighter::createView(const char* image, float hp, EFighterKind fighterKind, GameMainView* fightScreen)
{
    initWithFile(image ? image : "");
    autorelease();
    kind = fighterKind;
    screen = fightScreen;

    auto* barFrame = new ZKImage();
    barFrame->createView("common/life1.png");
    barFrame->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    barFrame->setPosition(kBarFramePos);
    addChild(barFrame);
    hpBar = new ZKImage();
    hpBar->createView("common/life2.png");
    hpBar->setAnchorPoint(kBarAnchor);
    hpBar->setPosition(kBarPos);
    barFrame->addChild(hpBar);

    damageLabel = new ZKLabelNumber();
    damageLabel->createView(0.0f, kDamageFont, kDamageFontSize);
    damageLabel->setPosition(kDamageLabelHome);
    damageLabel->setVisible(false);
    addChild(damageLabel);

    // Both values are set before the bar is refreshed, as its length is their quotient; a new
    // fighter therefore slides to a full bar.
    maxHitPoints = hp;
    hitPoints = hp;
    refreshHpView();
    target = nullptr;
}

// Every change of the hit points after createView() passes through here, which keeps them in range
// and the bar in step. With a maximum of 100, setHp(-5) stores 0 and setHp(130) stores 100.
void GameFighter::setHp(float v)
{
    if (v <= 0.0f) {
        hitPoints = 0.0f;
    } else if (v > maxHitPoints) {
        hitPoints = maxHitPoints;
    } else {
        hitPoints = v;
    }
    refreshHpView();
}

// Works in both directions and relies on setHp() for the limits: a hit of 12 on a fighter with 5
// left ends at 0, not at -7.
void GameFighter::addHp(float d)
{
    setHp(hitPoints + d);
}

void GameFighter::revive()
{
    setHp(maxHitPoints);
}

void GameFighter::refreshHpView()
{
    if (!hpBar) return;
    // The horizontal scale of the bar: 30 of 120 hit points give 0.25. A maximum of 0 counts as an
    // empty bar, which avoids a division by zero.
    const float share = maxHitPoints > 0.0f ? hitPoints / maxHitPoints : 0.0f;
    // A new hit replaces the bar's slide still under way, so the bar ends where the hit points are.
    hpBar->stopActionByTag(kBarActionTag);
    eng::Action* slide = eng::ScaleTo::create(kBarSeconds, share, 1.0f);
    slide->setTag(kBarActionTag);
    hpBar->runAction(slide);
}

eng::Vec2 GameFighter::getWorldPos() const
{
    const eng::Vec2 parentPos = getParent() ? getParent()->getPosition() : eng::Vec2();
    const eng::Size& size = getContentSize();
    return convertToWorldSpace(parentPos) + eng::Vec2(size.width / 2.0f, size.height / 2.0f);
}

// Both names are format strings and must hold exactly one %d for the number of the variant, such
// as "audio/attack2.mp3". A path longer than 47 characters would be cut off.
void GameFighter::playSound(const char* heroName, const char* titanName) const
{
    char path[48];
    std::snprintf(path, sizeof path, kind == EFighterTitan ? titanName : heroName, ZKTools::randomInt(1, 2));
    eng::AudioEngine::instance().playEffect(path);
}

// The damage is fixed at launch but taken only when the ball lands 1.5 seconds later, so the
// target's hit points do not change during this call. Without a target or a pop layer it returns
// before the sound, so nothing is heard either.
void GameFighter::attack(float power)
{
    if (!target) return;
    eng::Layer* layer = screen ? screen->getPopLayer() : nullptr;
    if (!layer) return;
    playSound("audio/attack%d.mp3", "audio/titan_attack_%d.mp3");

    eng::ParticleSystem* ball = kind == EFighterTitan ? eng::ParticleSystem::createMeteor() : eng::ParticleSystem::createSun();
    if (!ball) return;
    if (kind == EFighterHero) ball->setScale(kHeroSunScale);
    ball->setGravity(eng::Vec2(0.0f, 0.0f));
    // The particles travel with the ball: a fireball, not a beam over the pool between the fighters.
    ball->setPositionType(eng::ParticleSystem::PositionType::Relative);
    ball->setTexture(eng::TextureCache::instance().addImage(kAttackTexture));
    // The ball lives on the pop layer and not on the fighter, so the start and the goal are both
    // turned from world space into that layer's space. The goal is read once at launch; a target
    // that moves later is not followed.
    ball->setPosition(layer->convertToNodeSpace(getWorldPos()));
    ball->setTag(kAttackTag);
    layer->addChild(ball);
    // The hit is a step of the ball's own sequence: if that sequence is stopped before the ball
    // arrives, no damage is dealt. The FightHit carries the target and the power to that step.
    ball->runAction(eng::Sequence::create({
        eng::MoveTo::create(kAttackFlight, layer->convertToNodeSpace(target->getWorldPos())),
        eng::CallFuncO::create(
            [](eng::Ref* carried) {
                auto* hit = static_cast<FightHit*>(carried);
                // A fighter whose screen has gone takes no hit.
                if (hit->getTarget()->isRunning()) hit->getTarget()->onHurt(hit);
            },
            FightHit::create(target, power)),
        eng::DelayTime::create(kLingerAfterHit),
        eng::RemoveSelf::create(),
    }));
}

// The hit points are lowered before the screen is asked about the end of the fight, so that it
// sees the result of this hit.
void GameFighter::hurt(float damage)
{
    playSound("audio/hurt%d.mp3", "audio/titan_hurt_%d.mp3");
    addHp(-damage);
    // A second hit within the 0.4 seconds of the shake finds the fighter somewhere between scale 1
    // and 1.2, so the scale is reset before the new shake starts. The bar and the damage label run
    // their own actions and are not stopped here.
    stopAllActions();
    setScale(1.0f);
    runAction(eng::Sequence::create({
        eng::ScaleTo::create(kShakeSeconds, kShakeScale),
        eng::ScaleTo::create(kShakeSeconds, 1.0f),
    }));
    showDamage(damage);
    if (screen) screen->showGameOver();
}

// The label is one reused node: the previous hit left it 90 points higher and faded out, so
// position and opacity are both restored. It is gone again after 0.4 + 0.2 = 0.6 seconds.
void GameFighter::showDamage(float damage)
{
    if (!damageLabel) return;
    // A second hit within the label's rise starts it again from its home.
    damageLabel->stopAllActions();
    damageLabel->setPosition(kDamageLabelHome);
    damageLabel->setVisible(true);
    damageLabel->setOpacity(255);
    // Rounded: the damage is a float number of bets, and 0.29 bets must read -290, not -289.
    damageLabel->setValue(-std::round(damage * kDamageShownPerBet));
    damageLabel->runAction(eng::Sequence::create({
        eng::MoveBy::create(kDamageRiseSeconds, eng::Vec2(0.0f, kDamageRise)),
        eng::FadeOut::create(kDamageFadeSeconds),
    }));
}

void GameFighter::onHurt(eng::Ref* sender)
{
    // A sender of another type, or null, is ignored.
    if (auto* hit = dynamic_cast<FightHit*>(sender)) hurt(hit->getPower());
}

// The hit starts out autoreleased, so whoever needs it beyond the current pool has to retain it.
FightHit* FightHit::create(GameFighter* target, float power)
{
    return eng::autoreleased(new FightHit(target, power));
}

// `fighter` must not be null, since it is retained unchecked; attack() has tested its target
// before it gets here.
FightHit::FightHit(GameFighter* fighter, float damage)
    : target(fighter)
    , power(damage)
{
    target->retain();
}

// Balances the retain of the constructor. Until then the fighter's memory stays valid even if its
// screen has been torn down, which is why the landing step can still ask it isRunning().
FightHit::~FightHit()
{
    target->release();
}
