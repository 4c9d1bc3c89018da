// Mean and nearest-rank quantiles of the frame times.
#include "FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace framebench {

double FrameTimes::mean() const
{
    if (samples_.empty()) return 0.0;
    return std::accumulate(samples_.begin(), samples_.end(), 0.0) / static_cast<double>(samples_.size());
}

double FrameTimes::quantile(double q) const
{
    if (samples_.empty()) return 0.0;
    // Sorting a copy keeps this method const and the samples in recorded order.
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    // Five samples at q = 0.5 give ceil(2.5) = 3, so the third smallest, index 2, is returned. At
    // q = 0 the rank is 0 and is raised to 1 below, since subtracting from an unsigned 0 would
    // wrap.
    const auto rank = static_cast<size_t>(std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(sorted.size())));
    return sorted[std::max<size_t>(rank, 1) - 1];
}

void FrameTimes::report(benchmark::State& state, const std::string& prefix) const
{
    state.counters[prefix + "ms"] = mean() * 1e3;
    state.counters[prefix + "p50_ms"] = quantile(0.5) * 1e3;
    state.counters[prefix + "p99_ms"] = quantile(0.99) * 1e3;
    state.counters[prefix + "max_ms"] = max() * 1e3;
}

} // namespace framebench
