// Timing of the bare draw loop and the speed line.
#include "SimSpeed.h"

#include "slot/GameRandom.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

namespace {

constexpr int kTimedLoops = 3;

// Counts only the time this thread spent running, so waiting for a core does not lengthen a timed
// loop.
double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

double seconds(const timeval& time)
{
    return static_cast<double>(time.tv_sec) + 1e-6 * static_cast<double>(time.tv_usec);
}

// User and system time added together, for the process itself or for its children as `who`
// selects.
double cpuSecondsOf(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace

double secondsPerBareDraw()
{
    // A fixed seed makes every measurement draw the same numbers. It also replaces the generator's
    // state, so a sequence under way cannot continue after this call.
    GameRandom::seed(1);
    double best = 0.0;
    long sum = 0;
    for (int loop = 0; loop < kTimedLoops; ++loop) {
        const double start = threadCpuSeconds();
        for (uint64_t i = 0; i < kTimedDraws; ++i) sum += GameRandom::draw();
        const double took = threadCpuSeconds() - start;
        // The first loop sets the value, because a minimum taken against the initial 0.0 would
        // stay zero. The fastest loop is the one least disturbed by other work.
        best = loop == 0 ? took : std::min(best, took);
    }
    // The sum is used, so the loop cannot be dropped.
    if (sum == -1) std::fputs("", stderr);
    return best / static_cast<double>(kTimedDraws);
}

double cpuSecondsUsed()
{
    // The system adds a child's time only once the child has ended and been waited for, so read
    // this after the workers are collected.
    return cpuSecondsOf(RUSAGE_SELF) + cpuSecondsOf(RUSAGE_CHILDREN);
}

std::string speedLine(const SSimSpeed& speed, double secondsPerDraw)
{
    // A time of zero gives a rate of 0 rather than a division by zero.
    const auto perSecond = [&speed](double seconds) {
        return seconds > 0.0 ? static_cast<double>(speed.paidSpins) / seconds : 0.0;
    };
    // The time the draws alone would take: 50 million draws at 2 ns make 0.1 s, which is 10 % of a
    // run that used 1 s of CPU.
    const double bound = static_cast<double>(speed.draws) * secondsPerDraw;
    const double perSpin = speed.paidSpins > 0 ? static_cast<double>(speed.draws) / static_cast<double>(speed.paidSpins) : 0.0;
    char text[400];
    std::snprintf(text, sizeof text,
                  "speed %.0f paid spins per second (%d job%s, %.2f s), %.0f per CPU second (%.2f s of CPU); "
                  "%.1f draws per spin, %.0f %% of the bound of the draws alone on one core (%.2f s at %.2f ns a draw)",
                  perSecond(speed.wallSeconds), speed.jobs, speed.jobs == 1 ? "" : "s", speed.wallSeconds,
                  perSecond(speed.cpuSeconds), speed.cpuSeconds, perSpin,
                  speed.cpuSeconds > 0.0 ? 100.0 * bound / speed.cpuSeconds : 0.0, bound, 1e9 * secondsPerDraw);
    return text;
}
