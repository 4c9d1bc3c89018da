// A .flow file with its provenance: the rows exactly as the loader classifies them, the line
// each row starts on, and the graph the loader builds from them, with the way back from
// every node and edge to the row that made it. The flow checks judge this; the flow manager
// lists its graph once the checks pass, and flowtool reports on it.
#pragma once

#include "flow/ZKFlow.h"
#include "flow/ZKFlowLoader.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class ZKFlowDelegate;

struct SFlowFile {
    std::string path;
    std::vector<SFlowRow> rows;
    std::vector<int> rowLines;       ///< file line (from 1) on which each row starts
    std::unique_ptr<ZKFlow> flow;    ///< built by the loader, named after the path
    /// Row index of each node, conditional edge and dashed edge of `flow`.
    std::unordered_map<const void*, int> itemRows;

    /// Row index (from 0) of a node or edge of `flow`; -1 for a foreign pointer.
    int rowOf(const ZKFlowNode* node) const;
    int rowOf(const ZKFlowBranchLine* line) const;
    int rowOf(const ZKFlowBlockLine* line) const;
    /// The file line of row index `row`; 0 when there is no such row.
    int lineOf(int row) const;

private:
    int rowOfItem(const void* item) const;
};

/// Reads the package file `path` (through the search folders) and loads it into a flow bound
/// to `delegate` (may be null); false when the file cannot be read.
bool loadFlowFile(const std::string& path, SFlowFile& out, ZKFlowDelegate* delegate = nullptr);
/// Loads flow text that came from `path`.
void loadFlowText(const std::string& path, std::string_view content, SFlowFile& out, ZKFlowDelegate* delegate = nullptr);
