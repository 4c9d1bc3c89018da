// The CPU time of each frame (or each repetition) of one figure, reported as its mean, its
// median, its 99th percentile and its longest: an average alone hides the frames that
// stutter.
#pragma once

#include "engine/base/CpuTime.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace framebench {

class FrameTimes {
public:
    void add(double seconds) { samples_.push_back(seconds); }
    size_t count() const { return samples_.size(); }
    double mean() const;
    /// The `q` quantile (0…1) by the nearest rank; 0 without samples.
    double quantile(double q) const;
    double max() const { return quantile(1.0); }

    /// Counters `<prefix>ms`, `<prefix>p50_ms`, `<prefix>p99_ms`, `<prefix>max_ms`.
    void report(benchmark::State& state, const std::string& prefix = {}) const;

private:
    std::vector<double> samples_;
};

/// Runs `body` once per benchmark iteration and times each run on the calling thread's CPU clock.
template <class Body>
FrameTimes timeEachIteration(benchmark::State& state, Body body)
{
    FrameTimes times;
    for (auto _ : state) {
        const double start = eng::threadCpuSeconds();
        body();
        times.add(eng::threadCpuSeconds() - start);
    }
    return times;
}

} // namespace framebench
