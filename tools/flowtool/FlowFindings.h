// What `flowtool check` reports: each finding names the row it concerns (or none, for
// the file as a whole) and says in one sentence what goes wrong in the game.
#pragma once

#include "FlowFile.h"

#include <string>
#include <vector>

struct SFlowFinding {
    int row = -1; ///< row index from 0; -1 for the file as a whole
    std::string text;
};

/// Rows the loader silently drops or misreads: wrong cell counts, unknown edge kinds,
/// edges naming nodes not defined above them, duplicate names, dashed edges never armed.
std::vector<SFlowFinding> checkRows(const SFlowFile& file);
/// The start node, every spin reaching "end", and the grid decided before the reels start.
std::vector<SFlowFinding> checkSpinPaths(const SFlowFile& file);
/// The waits the game's commands rely on, and the edges kill and merge nodes need.
std::vector<SFlowFinding> checkWaits(const SFlowFile& file);

/// `"name"`.
std::string quoted(const std::string& name);
/// `node "name" (row N)` with N counted from 1.
std::string nodeRef(const SFlowFile& file, const ZKFlowNode* node);
