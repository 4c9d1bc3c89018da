// Random: a tiny seeded generator so every build draws the same pictures and sounds.
#pragma once

#include <cstdint>

namespace assetgen {

/// xorshift32: deterministic on every platform, unlike the standard distributions.
class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  /// Uniform in [0, 1).
  double next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return (state_ >> 8) / 16777216.0;
  }
  /// Uniform in [lo, hi).
  double range(double lo, double hi) { return lo + (hi - lo) * next(); }

 private:
  std::uint32_t state_;
};

}  // namespace assetgen
