// FightMode: level 4's duel between the player's hero and a Titan. A node of the level-4
// game screen (between the background and the reel frame) that holds the two fighters and
// the fight pool between them, and runs the fight: every paying spin the hero strikes the
// Titan with the spin's win in bets, every 4.5 s the Titan strikes back with a hit drawn by
// the slot logic, and the coins of both go into the pool instead of the balance. The Titan
// falling pays the pool; the hero falling loses it; either way the fight starts again once
// its result has been shown (7.0 s or 6.2 s later).
//
// The fight is a feature record of the profile (kind "fight"): the pool is its `held`
// coins, the two fighters' hit points its state, rewritten whenever they change. The hit
// points kept are those each fighter will have once every attack already on its way has
// landed, so a kill while a blow is in flight loses neither the blow nor the coins. Leaving
// the level, quitting or a kill keeps the fight; the next level-4 screen takes it up.
//
// The rules themselves (pool, hit points, strikes, the two ends) are FightRules'; this node
// adds the timers, the views and the record. The game screen's fight operations forward here. Only the newest level-4 screen's fight
// acts: a screen that has been replaced strikes no more and writes nothing.
#pragma once

#include "bonus/FightRules.h"
#include "data/FeatureHold.h"
#include "data/WinningsHolder.h"

#include "engine/scene/Node.h"

class GameFighter;
class GameMainView;
class ZKLabelNumber;

class FightMode : public eng::Node, public WinningsHolder {
public:
    /// A spin whose hero struck ends its turn this long after the win display.
    static constexpr float kTurnEndDelay = 2.0f;
    static constexpr float kWonRestartDelay = FightRules::kWonRestartDelay;
    static constexpr float kLostRestartDelay = FightRules::kLostRestartDelay;
    static constexpr float kPoolRollSeconds = 0.5f;
    /// Names of the fighters' hit points in the record's state.
    static constexpr const char* kHeroState = "hero";
    static constexpr const char* kTitanState = "titan";

    /// Autoreleases the node, builds the fighters and the pool for `screen`, takes up the
    /// fight the profile keeps for level 4 (or opens a new one) and starts the Titan's timer.
    void createView(GameMainView& screen);

    /// The hero's turn for a finished spin's `win` (coins), credited by the spin settlement:
    /// into the pool and at the Titan while the fight runs; while it is over (between a fall
    /// and the restart) the win is paid to the balance, since the restart empties the pool.
    void fight(double win);
    /// The Titan's turn (its timer): a hit drawn by the slot logic, into the pool and at the hero.
    void onEnemyFight();
    /// The flow's end of a turn: "fightEnd" 2.0 s after a hero's strike, at once after a
    /// spin without one, and once the fight has started again while it is over.
    void checkFightEnd();
    /// The delayed end of a turn.
    void onFightEnd();
    /// True while a fighter is down.
    bool isFightEnd() const;
    /// A fighter down while the fight runs ends it: the Titan's fall pays the pool, the
    /// hero's loses it; then the restart is due. Nothing otherwise, so a late hit cannot end
    /// a fight twice. (Also how a fight whose last blow flew before a kill ends when its
    /// screen opens again.)
    void showGameOver();
    /// The fight's result has been shown: the fight starts again.
    void onShowGameOverEnd();
    /// Both fighters back to full strength, the pool empty, the Titan attacking again; a
    /// turn waiting for the restart goes on. Nothing while the fight runs (its pool stays).
    void restartFight();
    /// The fight's record (0 between a fall and the restart).
    long long holderRecord() const override { return record.id; }
    /// Only the newest level-4 screen's fight takes winnings, and only while it runs.
    bool takesWinnings() const override;
    /// A running fight's share of a spin: the win (none for 0) goes into the pool and at the
    /// Titan, and the turn waits for the blow.
    void takeWinnings(double win) override;
    bool isEnemyAttacking() const { return rules.isRunning(); }
    bool isFightPending() const { return fightPending; }
    /// Coins in the pool.
    double getPool() const { return rules.getPool(); }
    /// The fight's record (id 0 between a fall and the restart).
    const SFeatureHold& getRecord() const { return record; }
    GameFighter* getHero() const { return hero; }
    GameFighter* getTitan() const { return titan; }
    ZKLabelNumber* getPoolLabel() const { return poolLabel; }

protected:
    ~FightMode() override;

private:
    void addFighters();
    void addPool();
    /// Reads the open fight of level 4, or opens a new one; this node holds it from now on.
    void takeUpRecord();
    void openRecord();
    void saveRecord();
    /// The fight is this node's (the newest level-4 screen's).
    bool holdsFight() const;
    /// `attacker` strikes with `coins`: the pool grows, the target's kept hit points fall,
    /// the record is written, and the blow flies.
    void strike(GameFighter* attacker, double coins);
    static FightRules::EFighter kindOf(const GameFighter* fighter);
    void endWon();
    void endLost();
    void sendFightEnd();
    /// Attacks still flying are called off: they belong to the fight that ended.
    void removeFlyingAttacks();

    GameMainView* screen = nullptr;       // the screen holding the fight
    GameFighter* hero = nullptr;          // child
    GameFighter* titan = nullptr;         // child
    ZKLabelNumber* poolLabel = nullptr;   // child of the pool frame, a child
    SFeatureHold record;
    // The hit points kept are those each fighter will have once the blows in flight land.
    FightRules rules;
    bool fightPending = false;
    // The flow's turn ended while the fight was over: it waits for the restart.
    bool turnAwaitsRestart = false;

    // The fight node of the newest level-4 screen; the one that may act and write.
    static FightMode* m_current;
};
