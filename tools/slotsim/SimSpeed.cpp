// Timing of the bare draw loop and the speed line.
#include "SimSpeed.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

double timeBareDraws(uint64_t draws)
{
    const uint64_t timed = std::min(draws, kTimedDraws);
    if (timed == 0) return 0.0;
    srand48(1);
    long sum = 0;
    const auto start = std::chrono::steady_clock::now();
    for (uint64_t i = 0; i < timed; ++i) sum += lrand48();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The sum is used, so the loop cannot be dropped.
    if (sum == -1) std::fputs("", stderr);
    return seconds * static_cast<double>(draws) / static_cast<double>(timed);
}

std::string speedLine(uint64_t paidSpins, uint64_t draws, double seconds, int jobs)
{
    // With several workers the bound is the draws shared out over them.
    const double bound = timeBareDraws(draws) / jobs;
    const double perSpin = paidSpins > 0 ? static_cast<double>(draws) / static_cast<double>(paidSpins) : 0.0;
    char text[256];
    std::snprintf(text, sizeof text,
                  "speed %.0f paid spins per second (%d job%s, %.2f s); %.1f draws per spin, %.0f %% of the "
                  "bound of the draws alone (%.2f s)",
                  seconds > 0.0 ? static_cast<double>(paidSpins) / seconds : 0.0, jobs, jobs == 1 ? "" : "s", seconds,
                  perSpin, seconds > 0.0 ? 100.0 * bound / seconds : 0.0, bound);
    return text;
}
