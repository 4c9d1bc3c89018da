// Level 4's duel: the fighters and the pool on the screen, the turns, the two ends and the
// restart, and the fight's record in the profile.
#include "FightMode.h"

#include "BonusScreen.h"
#include "DataCenter.h"
#include "GameEffectMgr.h"
#include "GameFighter.h"
#include "GameFlow.h"
#include "PlayCounters.h"
#include "SpinJournal.h"
#include "ZKFlowMgr.h"
#include "ZKImage.h"
#include "ZKLabelNumber.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"

#include <algorithm>

namespace {

constexpr eng::Vec2 kHeroPos{321.0f, 167.0f};
constexpr eng::Vec2 kTitanPos{321.0f, 464.0f};
constexpr eng::Vec2 kPoolFramePos{321.0f, 319.0f};
constexpr eng::Vec2 kPoolLabelPos{170.0f, 31.0f};
constexpr eng::Vec2 kPoolCoinPos{46.0f, 35.0f};
constexpr const char* kPoolFont = "main/hot_font.fnt";
constexpr int kPoolFontSize = 40;
constexpr const char* kEnemyTimer = "enemy_fight";
constexpr const char* kTurnTimer = "fight_turn";
constexpr const char* kRestartTimer = "fight_restart";

DataCenter* data()
{
    return DataCenter::getInst();
}

float bet()
{
    return data()->getLevelData()->getBet();
}

/// `coins` as a number of bets (0 while no bet is known).
float inBets(float coins)
{
    const float stake = bet();
    return stake > 0.0f ? coins / stake : 0.0f;
}

} // namespace

FightMode* FightMode::m_current = nullptr;

FightMode::~FightMode()
{
    if (m_current == this) m_current = nullptr;
}

void FightMode::createView()
{
    autorelease();
    addFighters();
    addPool();
    takeUpRecord();
    schedule(kEnemyTimer, [this](float) { onEnemyFight(); }, kEnemyInterval);
}

void FightMode::addFighters()
{
    hero = new GameFighter();
    hero->createView("theme/4/player.png", kHitPoints, EFighterHero);
    hero->setPosition(kHeroPos);
    addChild(hero);
    titan = new GameFighter();
    titan->createView("theme/4/enemy.png", kHitPoints, EFighterTitan);
    titan->setPosition(kTitanPos);
    addChild(titan);
    hero->setTarget(titan);
    titan->setTarget(hero);
}

void FightMode::addPool()
{
    auto* frame = new ZKImage();
    frame->createView("common/bonus_pool.png");
    frame->setPosition(kPoolFramePos);
    addChild(frame);
    poolLabel = new ZKLabelNumber();
    poolLabel->createView(0.0f, kPoolFont, kPoolFontSize);
    poolLabel->setPosition(kPoolLabelPos);
    frame->addChild(poolLabel);
    auto* coin = new ZKImage();
    coin->createView("common/coin.png");
    coin->setPosition(kPoolCoinPos);
    frame->addChild(coin);
}

// ---- the record ----

void FightMode::takeUpRecord()
{
    m_current = this;
    enemyAttacking = true;
    std::optional<SFeatureHold> kept = FeatureHold::findOpen(FeatureHold::kFight, LevelData::kFightLevel);
    if (!kept) {
        openRecord();
        return;
    }
    record = *kept;
    pool = record.held;
    heroKept = static_cast<float>(std::clamp(record.state.getNumber(kHeroState, kHitPoints), 0.0, double{kHitPoints}));
    titanKept = static_cast<float>(std::clamp(record.state.getNumber(kTitanState, kHitPoints), 0.0, double{kHitPoints}));
    hero->setHp(heroKept);
    titan->setHp(titanKept);
    poolLabel->immediatelySetValue(pool);
}

void FightMode::openRecord()
{
    FeatureState state;
    state.setNumber(kHeroState, heroKept);
    state.setNumber(kTitanState, titanKept);
    record = FeatureHold::open(FeatureHold::kFight, LevelData::kFightLevel, pool, state);
}

void FightMode::saveRecord()
{
    if (record.id == 0) return;
    record.held = pool;
    record.state.setNumber(kHeroState, heroKept);
    record.state.setNumber(kTitanState, titanKept);
    FeatureHold::save(record);
}

bool FightMode::holdsFight() const
{
    return m_current == this;
}

long long FightMode::getWinningsHolder() const
{
    return holdsFight() && enemyAttacking ? record.id : 0;
}

float& FightMode::keptHp(const GameFighter* fighter)
{
    return fighter == hero ? heroKept : titanKept;
}

// ---- turns ----

void FightMode::fight(float win)
{
    fightPending = false;
    if (win <= 0.0f) return;
    // The spin's record says where its win went, whatever the fight was at its stake.
    if (!holdsFight() || !enemyAttacking) {
        data()->getUserInfo()->addCoins(win, ECoinSource::GameWin);
        SpinJournal::getInst()->noteHolder(0);
        if (GameMainView* view = screen()) view->refreshCoin();
        return;
    }
    SpinJournal::getInst()->noteHolder(record.id);
    strike(hero, win);
    fightPending = true;
}

void FightMode::onEnemyFight()
{
    if (!holdsFight() || !enemyAttacking) return;
    const float hit = data()->getSlotMachineData()->genEnemyFight();
    if (hit <= 0.0f) return;
    strike(titan, hit);
}

void FightMode::strike(GameFighter* attacker, float coins)
{
    const float power = inBets(coins);
    pool += coins;
    poolLabel->addValueEffect(coins, kPoolRollSeconds);
    float& targetHp = keptHp(attacker->getTarget());
    targetHp = std::clamp(targetHp - power, 0.0f, kHitPoints);
    saveRecord();
    const bool byHero = attacker->getKind() == EFighterHero;
    ENG_LOG("fight: the %s strikes for %.2f bets; hero %.2f, Titan %.2f, pool %.0f%s", byHero ? "hero" : "Titan",
            static_cast<double>(power), static_cast<double>(heroKept), static_cast<double>(titanKept),
            static_cast<double>(pool), targetHp > 0.0f ? "" : byHero ? "; the Titan falls" : "; the hero falls");
    attacker->attack(power);
}

void FightMode::checkFightEnd()
{
    if (holdsFight() && !enemyAttacking) {
        turnAwaitsRestart = true;
        return;
    }
    if (fightPending) {
        scheduleOnce(kTurnTimer, [this](float) { onFightEnd(); }, kTurnEndDelay);
    } else {
        sendFightEnd();
    }
}

void FightMode::onFightEnd()
{
    sendFightEnd();
}

void FightMode::sendFightEnd()
{
    GameMainView* view = screen();
    if (view) ZKFlowMgr::getInst()->sendMsg(GameFlow::kSlotFlow, "fightEnd", view->getFlowDelegate());
}

bool FightMode::isFightEnd() const
{
    return titan->getHp() <= 0.0f || hero->getHp() <= 0.0f;
}

// ---- the ends and the restart ----

void FightMode::showGameOver()
{
    if (!holdsFight() || !enemyAttacking) return;
    if (titan->getHp() <= 0.0f) {
        endWon();
    } else if (hero->getHp() <= 0.0f) {
        endLost();
    }
}

void FightMode::endWon()
{
    enemyAttacking = false;
    const float award = pool;
    record.held = award;
    if (FeatureHold::payOut(record)) {
        GameEffectMgr::getInst()->playFightWin(static_cast<int>(award));
        if (GameMainView* view = screen()) view->refreshCoin();
    } else {
        // The balance is at its limit: the pool stays in the record and starts the next fight.
        eng::logMessage(eng::LogLevel::Warning, "fight: the balance refused the award of %.0f; the pool is kept",
                        static_cast<double>(award));
    }
    eng::AudioEngine::instance().playEffect("audio/attack_win.mp3");
    PlayCounters::getInst()->note(EPlayedFeature::FightsWon);
    scheduleOnce(kRestartTimer, [this](float) { onShowGameOverEnd(); }, kWonRestartDelay);
}

void FightMode::endLost()
{
    enemyAttacking = false;
    record.held = pool;
    FeatureHold::close(record);
    GameEffectMgr::getInst()->playFightLose();
    eng::AudioEngine::instance().playEffect("audio/attack_fail.mp3");
    PlayCounters::getInst()->note(EPlayedFeature::FightsLost);
    scheduleOnce(kRestartTimer, [this](float) { onShowGameOverEnd(); }, kLostRestartDelay);
}

void FightMode::onShowGameOverEnd()
{
    restartFight();
}

void FightMode::restartFight()
{
    if (!holdsFight() || enemyAttacking) return;
    unschedule(kRestartTimer);
    removeFlyingAttacks();
    hero->revive();
    titan->revive();
    heroKept = kHitPoints;
    titanKept = kHitPoints;
    // A pool the balance refused (record still open) carries into the new fight.
    pool = record.id != 0 ? record.held : 0.0f;
    poolLabel->immediatelySetValue(pool);
    if (record.id == 0) {
        openRecord();
    } else {
        saveRecord();
    }
    enemyAttacking = true;
    fightPending = false;
    if (turnAwaitsRestart) {
        turnAwaitsRestart = false;
        sendFightEnd();
    }
}

void FightMode::removeFlyingAttacks()
{
    GameMainView* view = screen();
    eng::Layer* layer = view ? view->getPopLayer() : nullptr;
    if (!layer) return;
    while (eng::Node* flying = layer->getChildByTag(GameFighter::kAttackTag)) layer->removeChild(flying, true);
}

GameMainView* FightMode::screen()
{
    return gameScreenOf(this);
}
