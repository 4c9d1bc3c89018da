// Drawing and planting the game generator's seed.
#include "app/GameSeed.h"

#include "slot/GameRandom.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <random>

namespace {

// splitmix64's finaliser: every input bit reaches every output bit, so sources that differ
// in a few low bits (two clocks a moment apart) still give unrelated seeds.
uint64_t mixed(uint64_t value)
{
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

// Two words of the device's entropy; 0 when it has no source (std::random_device throws).
uint64_t deviceEntropy()
{
    try {
        std::random_device device;
        return (static_cast<uint64_t>(device()) << 32) ^ device();
    } catch (const std::exception& failure) {
        eng::logMessage(eng::LogLevel::Warning, "no entropy source (%s): the seed comes from the clocks alone",
                        failure.what());
        return 0;
    }
}

} // namespace

namespace GameSeed {

long draw()
{
    const auto ticks = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const auto seconds = static_cast<uint64_t>(eng::Clock::now());
    const uint64_t seed = mixed(deviceEntropy() ^ mixed(ticks ^ mixed(seconds)));
    return static_cast<long>(seed & static_cast<uint64_t>(kLargestDrawn));
}

void plant(long seed, bool drawn)
{
    GameRandom::seed(seed);
    if (drawn) ENG_LOG("seed %ld (drawn at start: --seed %ld replays this run)", seed, seed);
    else ENG_LOG("seed %ld (given)", seed);
}

} // namespace GameSeed
