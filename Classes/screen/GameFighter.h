// GameFighter: one combatant of level 4's duel, the hero or the Titan. A sprite with a
// hit-point bar and a damage label; it attacks its target with a ball of fire that flies
// to it in 1.5 s, and takes the hit when the ball arrives (sound, a shake, the damage
// rising over its head), after which its game screen looks whether the fight is over.
//
// The fighters only show the fight: the fight's rules and its record in the profile live
// in FightMode, which owns them through the node tree. The target is not owned.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"

class GameMainView;
class ZKImage;
class ZKLabelNumber;

/// Which fighter: it selects the sounds and the attack's particle effect.
enum EFighterKind : int {
    EFighterHero = 0,
    EFighterTitan = 1,
};

class GameFighter : public eng::Sprite {
public:
    /// Where the damage label rests, hidden, between hits.
    static constexpr eng::Vec2 kDamageLabelHome{73.0f, 47.0f};
    /// Seconds an attack flies to its target.
    static constexpr float kAttackFlight = 1.5f;
    /// Tag of the attacks in flight on the game screen's pop layer.
    static constexpr int kAttackTag = 4401;

    /// Shows `image`, autoreleases the fighter, builds its bar and damage label and starts
    /// it with `hitPoints` of `hitPoints`, fighting on `screen` (null: a fighter on its
    /// own); no target yet.
    void createView(const char* image, float hitPoints, EFighterKind kind, GameMainView* screen = nullptr);

    /// The opponent (not owned).
    void setTarget(GameFighter* opponent) { target = opponent; }
    GameFighter* getTarget() const { return target; }
    EFighterKind getKind() const { return kind; }
    float getHp() const { return hitPoints; }
    float getMaxHp() const { return maxHitPoints; }
    /// Hit points become `v` kept within 0 and the maximum; the bar follows.
    void setHp(float v);
    /// Adds `d` hit points (a hit adds minus its damage).
    void addHp(float d);
    /// Back to the maximum.
    void revive();
    /// The bar scales to hit points / maximum over 0.5 s.
    void refreshHpView();
    /// The fighter's centre in world space.
    eng::Vec2 getWorldPos() const;

    /// Plays the attack sound and sends a ball of fire to the target, which takes `power`
    /// hit points when it lands. Nothing without a target or off a game screen.
    void attack(float power);
    /// Takes a hit of `damage`: sound, hit points, a shake, the damage label, and then the
    /// game screen's look at whether the fight is over.
    void hurt(float damage);
    /// An attack landed: hurt() with the damage `sender` (a FightHit) carries.
    void onHurt(eng::Ref* sender);

    ZKImage* getHpBar() const { return hpBar; }
    ZKLabelNumber* getDamageLabel() const { return damageLabel; }

private:
    void playSound(const char* heroName, const char* titanName) const;
    void showDamage(float damage);

    GameMainView* screen = nullptr;        // the screen of the fight
    float maxHitPoints = 0.0f;
    float hitPoints = 0.0f;
    ZKImage* hpBar = nullptr;              // child of the bar's frame, a child
    GameFighter* target = nullptr;         // the opponent, a sibling
    ZKLabelNumber* damageLabel = nullptr;  // child
    EFighterKind kind = EFighterHero;
};

/// An attack on its way: the damage and the fighter it is meant for, kept alive until the
/// attack is gone, so a hit never lands on a freed fighter.
class FightHit : public eng::Ref {
public:
    /// An autoreleased hit of `power` on `target` (retained).
    static FightHit* create(GameFighter* target, float power);
    GameFighter* getTarget() const { return target; }
    float getPower() const { return power; }

private:
    FightHit(GameFighter* fighter, float damage);
    ~FightHit() override;

    GameFighter* target; // retained
    float power;
};
