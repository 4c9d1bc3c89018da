// SpinBoost: the screen's side of the win multiplier bought with gems. A boost of 2 to 5 (1
// is none) multiplies every following spin's win and costs as many gems per spin as its
// value, free spins included. The flow checks the gems before a paid spin and drops a boost
// they cannot pay ("clearBoost"); after the stake, or the free spin taken, the spin is
// charged ("spendGem", "freeSpin--"). The charge is the spin settlement's: gems and the
// spin's journal record change together, so a spin is never boosted without its gems, gems
// never go below zero, and a spin a kill left undecided gives its gems back with its stake.
#pragma once

class GameMainView;

namespace SpinBoost {

inline constexpr int kNone = 1;
inline constexpr int kLowest = 2;
inline constexpr int kHighest = 5;

/// Whether `gems` pay one spin at `boost`: the whole gems are at least the boost.
bool affords(int boost, double gems);

/// The charge of the spin under way (paid or free) at the current boost: the gems leave
/// the balance and the spin's record notes them, in one transaction, and the spin is
/// counted as boosted. Gems that cannot pay drop the boost instead (the spin and its record
/// play unboosted) with the player told. Nothing for no boost.
void chargeSpin(GameMainView& screen);

/// Sets boost 1; a boost that was on is announced on the screen as switched off.
void drop(GameMainView& screen);

} // namespace SpinBoost
