// The headless autoplay's watchdog: a run in which no spin was staked or settled for a long
// while of game time has stalled (the flow or autoplay waits for something that never comes),
// and is ended as failed instead of running for ever. Counted in frames, so a fast headless
// run and a paced one stall after the same game time.
#pragma once

#include <cstddef>
#include <cstdint>

class StallWatch {
public:
    /// Longer than any spin plays with its features (a run of free spins, the ball game,
    /// a boosted cascade), the tour's walk between two levels, or a store purchase.
    static constexpr double kDefaultSeconds = 600.0;

    explicit StallWatch(double seconds = kDefaultSeconds);

    /// After every frame, with the spins finished so far and whether one is under way;
    /// true once the limit has passed since either last changed.
    bool afterFrame(size_t finishedSpins, bool inSpin);
    /// Game time since a spin was last staked or settled.
    double secondsStill() const { return static_cast<double>(framesStill_) / kFramesPerSecond; }

private:
    static constexpr double kFramesPerSecond = 60.0;

    int64_t limitFrames_;
    int64_t framesStill_ = 0;
    size_t finishedSpins_ = 0;
    bool inSpin_ = false;
};
