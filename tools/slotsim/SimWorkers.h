// Running a simulation in J worker processes: each forks from the prepared game data, plays
// its share of the spins from its own seed and sends its counts back through a pipe; the
// parent collects them in worker order, so the merged result depends only on the arguments.
#pragma once

#include "SimCounts.h"
#include "SimOptions.h"

#include <string>
#include <vector>

/// The seed of worker `index`: S itself for a single worker, else mixed from S and index.
long workerSeed(long seed, int index, int jobs);
/// Plays the run of `options` and returns each worker's counts; false with `error` set
/// when a worker could not be started or did not report.
bool runSimWorkers(const SSimOptions& options, std::vector<SSimCounts>& workers, std::string& error);
