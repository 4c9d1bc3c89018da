// FightRules: the rules of level 4's duel, without its views or timers. Two fighters of the
// features table's hit points (30) and a pool between them: a strike of `coins` at a bet costs the target
// coins / bet hit points (never below 0) and puts the coins into the pool. A fighter at 0
// ends the fight: the Titan's fall pays the pool, the hero's loses it; no blow counts until
// the fight starts again, both fighters back at full hit points and the pool empty (or holding what the
// balance refused). The game's FightMode and the simulator both play the fight through it.
#pragma once

class FightRules {
public:
    /// Each fighter's hit points at the start (FeatureConfig.csv).
    static float hitPoints();
    /// The Titan strikes every this many seconds while the fight runs (FeatureConfig.csv).
    static float enemyInterval();
    /// The fight starts again this long after the Titan's fall, or after the hero's.
    static constexpr float kWonRestartDelay = 7.0f;
    static constexpr float kLostRestartDelay = 6.2f;

    enum class EFighter { Hero, Titan };
    enum class EFallen { None, Titan, Hero };

    /// A fight under way with `pool` coins and the two hit points (each held to 0 and the full hit points). Until
    /// then (or restart) there is no fight.
    void takeUp(double pool, double heroHp, double titanHp);
    /// `attacker` strikes with `coins` won at `bet`: into the pool, and coins / bet (0 when no
    /// bet is known) off the other's hit points. Returns the blow's power in bets. Blows
    /// are struck only while the fight runs (isRunning); a win meanwhile goes to the balance.
    float strike(EFighter attacker, double coins, double bet);
    /// Who is down, by the hit points kept (the Titan first: a blow that fells it wins).
    EFallen fallen() const;
    /// The fight is over: no strike counts until restart.
    void end() { running = false; }
    /// Both fighters back at full strength, the pool holding `carriedPool`, the fight on.
    void restart(double carriedPool);

    bool isRunning() const { return running; }
    double getPool() const { return pool; }
    float getHp(EFighter fighter) const { return fighter == EFighter::Hero ? heroHp : titanHp; }

private:
    double pool = 0.0;
    float heroHp = hitPoints();
    float titanHp = hitPoints();
    bool running = false;
};
