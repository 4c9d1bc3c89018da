// slotsim's speed line: paid spins per second, and how close the run came to its bound:
// every draw the run took (the reels', the events', the feature games' own), at the speed
// of a bare loop of the same generator on one core. The share is that bound over the CPU
// time the run took on all its workers together, so it is a figure per core whatever
// --jobs is, and the load of a shared machine (time waiting for a core) does not count.
#pragma once

#include <cstdint>
#include <string>

/// CPU seconds of one bare GameRandom draw on this core: the best of a few timed loops of
/// kTimedDraws draws. Reseeds the game's generator.
double secondsPerBareDraw();
constexpr uint64_t kTimedDraws = 10'000'000;

/// CPU seconds this process and its finished children have used so far.
double cpuSecondsUsed();

/// What one run measured.
struct SSimSpeed {
    uint64_t paidSpins = 0;
    uint64_t draws = 0;        ///< every draw of the run
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0;   ///< of every worker
    int jobs = 1;
};

/// "speed …": spins per second of wall time and per CPU second, draws per spin, and the
/// share of the bound, from `speed` and a bare draw of `secondsPerDraw`.
std::string speedLine(const SSimSpeed& speed, double secondsPerDraw);
