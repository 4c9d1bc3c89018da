// A .flow file as the designers' tool sees it: the rows exactly as the game's loader
// classifies them, the line each row starts on, and the graph the game's loader builds
// from them, with the way back from every node and edge to the row that made it.
#pragma once

#include "ZKFlow.h"
#include "ZKFlowLoader.h"

#include <memory>
#include <string>
#include <vector>

struct SFlowFile {
    std::string path;
    std::vector<SFlowRow> rows;
    std::vector<int> rowLines;       ///< file line (from 1) on which each row starts
    std::unique_ptr<ZKFlow> flow;    ///< built by the game's loader, without delegate
    std::vector<int> nodeRows;       ///< row index of each node, in node order
    std::vector<int> branchRows;     ///< row index of each conditional edge
    std::vector<int> blockRows;      ///< row index of each dashed edge

    /// Row index (from 0) of a node or edge of `flow`; -1 for a foreign pointer.
    int rowOf(const ZKFlowNode* node) const;
    int rowOf(const ZKFlowBlockLine* line) const;
};

/// Reads and loads `path`; false when the file cannot be read.
bool loadFlowFile(const std::string& path, SFlowFile& out);
