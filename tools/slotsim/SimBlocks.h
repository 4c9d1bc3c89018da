// A run cut into fixed blocks: block b holds spins [b × B, (b + 1) × B) of the run (the last
// one may be shorter) and is played by a fresh player from its own seed, derived from the
// run's seed and b. Workers (forked processes) take blocks in turn; the parent adds the
// blocks' counts in block order, so the report is the same for any number of workers.
#pragma once

#include "SimCounts.h"
#include "SimOptions.h"

#include <string>
#include <vector>

/// The merged counts of a run.
struct SSimRun {
    /// Blocks whose balance curves are kept for the plots (the first ones of the run).
    static constexpr size_t kShownBlocks = 8;

    SSimCounts total;
    uint64_t blocks = 0;
    std::vector<SSimCounts> shownBlocks; ///< blocks 0, 1, … up to kShownBlocks
};

/// The seed of block `block`: the run's seed itself for block 0 (so a one-block run is the
/// game seeded with it), else a splitmix64 mix of the two, reduced to 31 bits.
long blockSeed(long seed, uint64_t block);
/// Blocks of the run of `options`.
uint64_t blockCount(const SSimOptions& options);

/// Plays every block of `options` in `options.jobs` workers and merges them; false with
/// `error` set when a worker could not be started, failed or did not report.
bool runSimBlocks(const SSimOptions& options, SSimRun& run, std::string& error);
