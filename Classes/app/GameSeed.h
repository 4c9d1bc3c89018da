// The seed of the game's generator, the process-wide 48-bit GameRandom that the reels, the
// events and the feature games draw from. A start given a seed (a replay, a test, a tool)
// plays from it; every other start draws one from the device's entropy source and the
// clock, so no two launches deal the same spins. Either way the start logs "seed N", and
// `--seed N` on the desktop player replays that run.
#pragma once

namespace GameSeed {

/// The largest seed draw() gives: 31 bits, so a seed is a positive long on every platform
/// and prints the same everywhere.
inline constexpr long kLargestDrawn = 0x7fffffffL;

/// A fresh seed in [0, kLargestDrawn]: std::random_device mixed with the wall clock and
/// the steady clock (the clocks alone when the device has no entropy source).
long draw();

/// Seeds the game's generator with `seed` and logs it ("seed N", with whether it was `drawn`).
void plant(long seed, bool drawn);

} // namespace GameSeed
