// slotsim's speed line: paid spins per second, and how close the run came to the bound set
// by its own random draws, timed as a bare loop of lrand48 calls.
#pragma once

#include <cstdint>
#include <string>

/// Seconds that `draws` bare lrand48 calls take on this machine, timed on at most
/// kTimedDraws of them and scaled. Reseeds the generator.
double timeBareDraws(uint64_t draws);
constexpr uint64_t kTimedDraws = 10'000'000;

/// "speed …" for a run of `paidSpins` that took `draws` draws in `seconds` on `jobs` workers.
std::string speedLine(uint64_t paidSpins, uint64_t draws, double seconds, int jobs);
