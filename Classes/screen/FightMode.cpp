// Level 4's duel: the fighters and the pool on the screen, the turns, the two ends and the
// restart, and the fight's record in the profile.
#include "screen/FightMode.h"

#include "base/PlayCounters.h"
#include "core/FlowTriggers.h"
#include "data/DataCenter.h"
#include "data/SpinSettlement.h"
#include "screen/GameEffectMgr.h"
#include "screen/GameFighter.h"
#include "screen/GameMainView.h"
#include "widgets/ZKImage.h"
#include "widgets/ZKLabelNumber.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"

namespace {

constexpr eng::Vec2 kHeroPos{321.0f, 167.0f};
constexpr eng::Vec2 kTitanPos{321.0f, 464.0f};
constexpr eng::Vec2 kPoolFramePos{321.0f, 319.0f};
// The label and the coin are children of the pool frame, so these two positions count from the
// frame; the three above count from this node.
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

} // namespace

FightMode* FightMode::m_current = nullptr;

// A newer fight may have taken over m_current before this one is destroyed, for example while one
// screen replaces another. Clearing it without the check would take the hold from the newer fight.
FightMode::~FightMode()
{
    if (m_current == this) m_current = nullptr;
}

// takeUpRecord() writes to the fighters and the pool label, so both have to be built first. The
// enemy's repeating timer starts last, when the fight has its state.
void FightMode::createView(GameMainView& holder)
{
    autorelease();
    screen = &holder;
    addFighters();
    addPool();
    takeUpRecord();
    schedule(kEnemyTimer, [this](float) { onEnemyFight(); }, FightRules::enemyInterval());
}

void FightMode::addFighters()
{
    hero = new GameFighter();
    hero->createView("theme/4/player.png", FightRules::hitPoints(), EFighterHero, screen);
    hero->setPosition(kHeroPos);
    addChild(hero);
    titan = new GameFighter();
    titan->createView("theme/4/enemy.png", FightRules::hitPoints(), EFighterTitan, screen);
    titan->setPosition(kTitanPos);
    addChild(titan);
    // The fighters can be paired only once both exist; strike() finds the one who is hit through
    // this target.
    hero->setTarget(titan);
    titan->setTarget(hero);
}

void FightMode::addPool()
{
    auto* frame = new ZKImage();
    frame->createView("common/bonus_pool.png");
    frame->setPosition(kPoolFramePos);
    addChild(frame);
    // The coin beside it says what the grouped number is.
    poolLabel = new MoneyLabelComma();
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
    // The latest fight built becomes the holder. An older one that still exists then fails
    // holdsFight(), so its enemy turns, ends and restart do nothing.
    m_current = this;
    std::optional<SFeatureHold> kept = FeatureHold::findOpen(FeatureHold::kFight, LevelData::kFightLevel);
    if (!kept) {
        // Without a kept record the fight starts with an empty pool, and a record is opened at
        // once so that later strikes have something to save to.
        rules.restart(0.0f);
        openRecord();
        return;
    }
    record = *kept;
    // A hit-point number missing from the record counts as full hit points. The screen is then set
    // from the rules, and the pool label jumps to its value without rolling.
    rules.takeUp(record.held, record.state.getNumber(kHeroState, FightRules::hitPoints()),
                 record.state.getNumber(kTitanState, FightRules::hitPoints()));
    hero->setHp(rules.getHp(FightRules::EFighter::Hero));
    titan->setHp(rules.getHp(FightRules::EFighter::Titan));
    poolLabel->immediatelySetValue(rules.getPool());
}

void FightMode::openRecord()
{
    FeatureState state;
    state.setNumber(kHeroState, rules.getHp(FightRules::EFighter::Hero));
    state.setNumber(kTitanState, rules.getHp(FightRules::EFighter::Titan));
    record = FeatureHold::open(FeatureHold::kFight, LevelData::kFightLevel, rules.getPool(), state);
}

void FightMode::saveRecord()
{
    // An id of 0 means that no record is open, so there is nothing to save.
    if (record.id == 0) return;
    record.held = rules.getPool();
    record.state.setNumber(kHeroState, rules.getHp(FightRules::EFighter::Hero));
    record.state.setNumber(kTitanState, rules.getHp(FightRules::EFighter::Titan));
    FeatureHold::save(record);
}

bool FightMode::holdsFight() const
{
    return m_current == this;
}

// False between the end of a fight and its restart, so a win in that pause is not meant for the
// pool.
bool FightMode::takesWinnings() const
{
    return holdsFight() && rules.isRunning();
}

FightRules::EFighter FightMode::kindOf(const GameFighter* fighter)
{
    return fighter->getKind() == EFighterHero ? FightRules::EFighter::Hero : FightRules::EFighter::Titan;
}

// ---- turns ----

void FightMode::fight(double win)
{
    // Cleared before the credit, so a spin that leads to no strike does not inherit the wait of an
    // earlier one. The coins on the screen are refreshed only for a win above zero that went to
    // the balance.
    fightPending = false;
    const SWinningsHolders holders{this, nullptr};
    if (SpinSettlement::game().creditWin(win, holders).to == EWinCredit::Balance && win > 0.0 && screen)
        screen->refreshCoin();
}

void FightMode::takeWinnings(double win)
{
    fightPending = false;
    if (win <= 0.0) return;
    strike(hero, win);
    // Tells checkFightEnd() that the hero has struck in this turn, so the turn waits kTurnEndDelay
    // before it ends.
    fightPending = true;
}

void FightMode::onEnemyFight()
{
    if (!holdsFight() || !rules.isRunning()) return;
    const float hit = data()->getSlotMachineData()->genEnemyFight();
    // A draw of zero or less is a turn without a strike: pool, hit points and record stay as they
    // are.
    if (hit <= 0.0f) return;
    strike(titan, hit);
}

void FightMode::strike(GameFighter* attacker, double coins)
{
    // The rules settle the strike first and the record is saved before the attack is shown, so
    // leaving the screen during the animation does not lose the result. Strikes from either side
    // add their coins to the pool label.
    const float power = rules.strike(kindOf(attacker), coins, bet());
    poolLabel->addValueEffect(coins, kPoolRollSeconds);
    const float targetHp = rules.getHp(kindOf(attacker->getTarget()));
    saveRecord();
    const bool byHero = attacker->getKind() == EFighterHero;
    ENG_LOG("fight: the %s strikes for %.2f bets; hero %.2f, Titan %.2f, pool %.0f%s", byHero ? "hero" : "Titan",
            static_cast<double>(power), static_cast<double>(rules.getHp(FightRules::EFighter::Hero)),
            static_cast<double>(rules.getHp(FightRules::EFighter::Titan)), rules.getPool(),
            targetHp > 0.0f ? "" : byHero ? "; the Titan falls" : "; the hero falls");
    attacker->attack(power);
}

// A turn ends in one of three ways. If the fight is over, the trigger is held back until
// restartFight() sends it; after a hero's strike it follows a delay; otherwise it goes out at
// once.
void FightMode::checkFightEnd()
{
    if (holdsFight() && !rules.isRunning()) {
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
    if (screen) screen->sendTrigger(FlowTrigger::kFightEnd);
}

bool FightMode::isFightEnd() const
{
    return titan->getHp() <= 0.0f || hero->getHp() <= 0.0f;
}

// ---- the ends and the restart ----

void FightMode::showGameOver()
{
    // rules.end() stops the rules in both endings, so a second call before the restart returns
    // here and the pool is not paid twice.
    if (!holdsFight() || !rules.isRunning()) return;
    // The Titan is checked first, so the fight counts as won if both fighters are at zero.
    if (titan->getHp() <= 0.0f) {
        endWon();
    } else if (hero->getHp() <= 0.0f) {
        endLost();
    }
}

void FightMode::endWon()
{
    rules.end();
    const double award = rules.getPool();
    // The award is written to the record before payOut() takes that record. Sound, win counter and
    // restart follow whether or not the balance accepted it.
    record.held = award;
    if (FeatureHold::payOut(record)) {
        GameEffectMgr::getInst()->playFightWin(wholeCoins32(award));
        if (screen) screen->refreshCoin();
    } else {
        // The balance is at its limit: the pool stays in the record and starts the next fight.
        eng::logMessage(eng::LogLevel::Warning, "fight: the balance refused the award of %.0f; the pool is kept",
                        award);
    }
    eng::AudioEngine::instance().playEffect("audio/attack_win.mp3");
    PlayCounters::getInst()->note(EPlayedFeature::FightsWon);
    scheduleOnce(kRestartTimer, [this](float) { onShowGameOverEnd(); }, kWonRestartDelay);
}

void FightMode::endLost()
{
    rules.end();
    record.held = rules.getPool();
    // A lost fight closes its record without a payout, so the pool is gone and the next fight
    // starts from zero.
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
    // A restart needs a fight that has ended; a call during a running fight would otherwise wipe
    // its pool and hit points.
    if (!holdsFight() || rules.isRunning()) return;
    unschedule(kRestartTimer);
    // Attacks left over from the old fight go before the fighters are revived, so none carries
    // over into the new one.
    removeFlyingAttacks();
    hero->revive();
    titan->revive();
    // A pool the balance refused (record still open) carries into the new fight.
    rules.restart(record.id != 0 ? record.held : 0.0);
    poolLabel->immediatelySetValue(rules.getPool());
    // After a payout or a loss a new record is opened. A record that is still open is reused with
    // fresh hit points, so the kept pool is not recorded twice.
    if (record.id == 0) {
        openRecord();
    } else {
        saveRecord();
    }
    fightPending = false;
    if (turnAwaitsRestart) {
        // Cleared before the trigger is sent, so a turn that the trigger sets off does not find
        // the old flag.
        turnAwaitsRestart = false;
        sendFightEnd();
    }
}

void FightMode::removeFlyingAttacks()
{
    // Flying attacks are children of the screen's pop layer, not of this node. They share one tag
    // and the lookup returns one child at a time, hence the loop until none is found.
    eng::Layer* layer = screen ? screen->getPopLayer() : nullptr;
    if (!layer) return;
    while (eng::Node* flying = layer->getChildByTag(GameFighter::kAttackTag)) layer->removeChild(flying, true);
}
