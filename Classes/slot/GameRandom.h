// The game's random generator: the POSIX 48-bit linear congruential recurrence of lrand48,
// inlined. Rand48 is the recurrence with a state of its own; GameRandom is the one the game
// draws every random decision from (the reels' draws, the feature games, the double-up's
// deal, the ball board's bounce, the win sound), process-wide, so a run seeded with one
// number is reproduced draw for draw. Seeded with the same number it gives exactly the
// sequence of srand48 / lrand48 (and drand48), without the library's call and its
// reentrant-state bookkeeping: a draw is one multiplication, an addition and a mask.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

/// The POSIX 48-bit recurrence x' = (0x5DEECE66D × x + 0xB) mod 2^48 with a state of its own.
/// A new one is in the state of lrand48 before any srand48 (zero).
class Rand48 {
public:
    /// Seeds as srand48 does: the seed's low 32 bits above 0x330E.
    void seed(long value) { state_ = (static_cast<uint64_t>(value) & 0xFFFFFFFFULL) << 16 | 0x330EULL; }
    /// The next draw in [0, 2^31), as lrand48 gives it from the same state.
    long next() { return static_cast<long>(step() >> 17); }
    /// The next draw in [0, 1), as drand48 gives it from the same state (all 48 bits).
    double nextUnit() { return static_cast<double>(step()) * 0x1p-48; }
    /// `count` pairs of draws whose first value nobody reads: the second ones' values, as
    /// next() gives them, and all 2 × count draws taken and counted. Each value comes from
    /// the state before the run by a jump of its own, so the multiplications need not wait
    /// for one another as the steps of one chain do.
    void nextButOnes(long* values, int count)
    {
        while (count > 0) {
            const int run = count < kLongestJump ? count : kLongestJump;
            for (int k = 0; k < run; ++k) {
                const SJump& jump = kTwoStepJumps[static_cast<std::size_t>(k) + 1];
                values[k] = static_cast<long>(((jump.multiplier * state_ + jump.increment) & kMask) >> 17);
            }
            const SJump& last = kTwoStepJumps[static_cast<std::size_t>(run)];
            state_ = (last.multiplier * state_ + last.increment) & kMask;
            draws_ += 2 * static_cast<uint64_t>(run);
            values += run;
            count -= run;
        }
    }
    /// Draws taken since this generator was made.
    uint64_t draws() const { return draws_; }

private:
    static constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
    static constexpr uint64_t kIncrement = 0xB;
    static constexpr uint64_t kMask = (1ULL << 48) - 1;
    // Two steps as one: x'' = a(ax + c) + c = a²x + (a + 1)c, mod 2^48 (which divides the
    // 2^64 the products wrap at).
    static constexpr uint64_t kTwoStepMultiplier = (kMultiplier * kMultiplier) & kMask;
    static constexpr uint64_t kTwoStepIncrement = ((kMultiplier + 1) * kIncrement) & kMask;
    // k two-steps as one jump x → mx + i: the jump of k − 1 followed by one more.
    struct SJump {
        uint64_t multiplier;
        uint64_t increment;
    };
    static constexpr int kLongestJump = 20; // a grid's cells
    static constexpr std::array<SJump, kLongestJump + 1> kTwoStepJumps = [] {
        std::array<SJump, kLongestJump + 1> jumps{};
        jumps[0] = {1, 0};
        for (std::size_t k = 1; k < jumps.size(); ++k) {
            jumps[k] = {(kTwoStepMultiplier * jumps[k - 1].multiplier) & kMask,
                        (kTwoStepMultiplier * jumps[k - 1].increment + kTwoStepIncrement) & kMask};
        }
        return jumps;
    }();

    uint64_t step()
    {
        ++draws_;
        state_ = (kMultiplier * state_ + kIncrement) & kMask;
        return state_;
    }

    uint64_t state_ = 0;
    uint64_t draws_ = 0;
};

/// The game's generator. Only the game's own decisions draw from it: what must not disturb
/// a seeded run (particles, the host's questions) keeps a generator of its own.
class GameRandom {
public:
    /// Seeds the game's generator as srand48(value) seeds lrand48.
    static void seed(long value) { generator_.seed(value); }
    /// One draw in [0, 2^31), the value lrand48 gives at this point of the sequence.
    static long draw() { return generator_.next(); }
    /// One draw in [0, 1), the value drand48 gives at this point of the sequence.
    static double drawUnit() { return generator_.nextUnit(); }
    /// `count` pairs of draws, the second of each pair's value in `values` (the first's
    /// is read by no one): the sequence advances by 2 × count draws.
    static void drawButOnes(long* values, int count) { generator_.nextButOnes(values, count); }
    /// Draws taken since the process started, of every kind: the simulator's speed bound
    /// counts them.
    static uint64_t drawCount() { return generator_.draws(); }

private:
    static inline Rand48 generator_;
};
