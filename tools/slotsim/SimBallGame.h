// The ball game as slotsim plays it. A Box2D drop takes the board a couple of hundred fixed
// steps, about 0.15 ms, against under half a microsecond for a whole paid spin, so
// a ball's slot is drawn from a table of landing odds measured on the game's own board
// instead: BallBoard with its pegs, the radii of the game's ball and peg pictures, the
// bounciness drawn as the game draws it, and the ball dropped at an x spread evenly over
// the board (a player's tap anywhere on it). `slotsim --ball-odds N` measures the table
// again, and slotsim's tests keep it honest against the physics. Each slot pays
// FreeBonusGame::slotPrize; the player buys no extra balls.
#pragma once

#include "bonus/BallBoard.h"
#include "SimOptions.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

using BallSlotCounts = std::array<uint64_t, BallBoard::kSlotCount>;

/// Landings per million balls in each slot, as `--ball-odds 1000000 --seed 1` measured them.
constexpr std::array<uint32_t, BallBoard::kSlotCount> kBallSlotsPerMillion = {171839, 180658, 203212, 200025, 244266};

/// The slot of one ball dropped in play: one draw from the table.
int drawBallSlot();

/// Drops `balls` balls one after another on the game's board, each at an x spread evenly
/// over it with the game's bounciness, from the game's generator seeded with `seed`; the
/// landings per slot. False with `error` set when the pictures that give the radii cannot
/// be read from `assetsDir`.
bool measureBallSlots(uint64_t balls, long seed, const std::string& assetsDir, BallSlotCounts& landed,
                      std::string& error);

/// Pearson's chi-square of `landed` against kBallSlotsPerMillion.
double ballOddsChiSquare(const BallSlotCounts& landed);
/// The chi-square above which the kept table no longer fits the board (4 degrees of
/// freedom, 0.1 %).
constexpr double kBallOddsChiSquareBound = 18.467;

/// The measured landings against the kept table, as text or csv (json prints as csv).
void writeBallOddsReport(std::FILE* out, const BallSlotCounts& landed, ESimFormat format);
