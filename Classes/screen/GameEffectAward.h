// GameEffectAward: the coins of a won fight, carried through an object call-back from the
// end of the fight message to the award celebration.
#pragma once

#include "engine/base/Ref.h"

class GameEffectAward : public eng::Ref {
public:
    /// An autoreleased carrier of `award` coins.
    static GameEffectAward* create(int award) { return eng::autoreleased(new GameEffectAward(award)); }
    int getAward() const { return award; }

private:
    explicit GameEffectAward(int value) : award(value) {}
    ~GameEffectAward() override = default;

    int award;
};
