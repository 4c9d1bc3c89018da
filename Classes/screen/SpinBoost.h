// SpinBoost: the rules of the win multiplier bought with gems. A boost of 2 to 5 (1 is none)
// multiplies every following spin's win and costs as many gems per paid spin as its value.
// The flow checks the gems before a spin and drops a boost they cannot pay ("clearBoost");
// after the stake it charges the spin ("spendGem"). The charge and the spin's journal
// record change together, so a spin is never boosted without its gems, gems never go
// below zero, and a spin a kill left undecided gives its gems back with its stake.
#pragma once

class GameMainView;

namespace SpinBoost {

inline constexpr int kNone = 1;
inline constexpr int kLowest = 2;
inline constexpr int kHighest = 5;

/// Whether `gems` pay one spin at `boost`: the whole gems are at least the boost.
bool affords(int boost, float gems);

/// The flow's charge of the spin under way at the current boost: the gems leave the
/// balance and the spin's record notes them, in one transaction, and the spin is counted
/// as boosted. Gems that cannot pay drop the boost instead (the spin and its record play
/// unboosted) with the player told. Nothing for no boost.
void chargeSpin(GameMainView& screen);

/// Sets boost 1; a boost that was on is announced on the screen as switched off.
void drop(GameMainView& screen);

} // namespace SpinBoost
