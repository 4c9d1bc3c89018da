// Row-level checks: everything the loader ignores or resolves differently from what the
// designer wrote.
#include "flow/ZKFlowChecks.h"

#include <map>

std::string quoted(const std::string& name)
{
    return "\"" + name + "\"";
}

std::string nodeRef(const SFlowFile& file, const ZKFlowNode* node)
{
    return "node " + quoted(node->getName()) + " (row " + std::to_string(file.rowOf(node) + 1) + ")";
}

namespace {

std::string edgeWords(const SFlowRow& row)
{
    switch (row.kind) {
    case EFlowRowKind::BranchEdge: return "conditional edge " + quoted(row.name);
    case EFlowRowKind::BlockEdge: return "dashed edge " + quoted(row.name);
    default: return "plain edge " + quoted(row.from) + " -> " + quoted(row.to);
    }
}

// Names of nodes defined so far and later, for the row being checked.
class NodeNames {
public:
    explicit NodeNames(const SFlowFile& file)
    {
        for (size_t row = 0; row < file.rows.size(); ++row) {
            if (file.rows[row].kind == EFlowRowKind::Node) firstRow.emplace(file.rows[row].name, static_cast<int>(row));
        }
    }

    /// Empty when `name` is defined above `row`; otherwise why the loader cannot find it.
    std::string problem(const std::string& name, int row) const
    {
        auto found = firstRow.find(name);
        if (found == firstRow.end()) return "no row defines node " + quoted(name);
        if (found->second > row) {
            return "node " + quoted(name) + " is only defined further down, in row " + std::to_string(found->second + 1);
        }
        return "";
    }

private:
    std::map<std::string, int> firstRow;
};

void checkDuplicate(std::map<std::string, int>& seen, const std::string& what, const std::string& consequence,
                    const SFlowRow& row, int index, std::vector<SFlowFinding>& out)
{
    auto [first, inserted] = seen.emplace(row.name, index);
    if (inserted) return;
    out.push_back({index, what + " " + quoted(row.name) + " is already used in row " + std::to_string(first->second + 1) +
                              "; " + consequence});
}

void checkEndpoints(const NodeNames& names, const SFlowRow& row, int index, std::vector<SFlowFinding>& out)
{
    for (const std::string* end : {&row.from, &row.to}) {
        const std::string problem = names.problem(*end, index);
        if (!problem.empty()) {
            out.push_back({index, edgeWords(row) + " is ignored by the loader: " + problem + ", and nodes must be defined above the edges that name them."});
            return;
        }
    }
}

} // namespace

std::vector<SFlowFinding> checkRows(const SFlowFile& file)
{
    std::vector<SFlowFinding> out;
    NodeNames names(file);
    std::map<std::string, int> nodes, branches, blocks;
    for (size_t i = 0; i < file.rows.size(); ++i) {
        const SFlowRow& row = file.rows[i];
        const int index = static_cast<int>(i);
        switch (row.kind) {
        case EFlowRowKind::WrongCellCount:
            out.push_back({index, "the row has " + std::to_string(row.cellCount) +
                                      " cells and is ignored: a node has 1 or 2 cells, a plain edge 4, an edge 5."});
            break;
        case EFlowRowKind::UnknownEdgeKind:
            out.push_back({index, "edge " + quoted(row.name) + " is ignored: its kind " + quoted(row.kind5) +
                                      " is neither \"line\" nor \"dashed\" (case counts)."});
            break;
        case EFlowRowKind::Node:
            checkDuplicate(nodes, "node name", "edges naming it lead to that first node, never to this one.", row, index, out);
            break;
        case EFlowRowKind::PlainEdge:
            checkEndpoints(names, row, index, out);
            break;
        case EFlowRowKind::BranchEdge:
            checkEndpoints(names, row, index, out);
            checkDuplicate(branches, "conditional edge name",
                           "the loader connects that first edge again instead of this one.", row, index, out);
            break;
        case EFlowRowKind::BlockEdge:
            checkEndpoints(names, row, index, out);
            checkDuplicate(blocks, "dashed edge name", "the loader connects that first edge again instead of this one.",
                           row, index, out);
            break;
        }
    }
    for (const ZKFlowNode* node : file.flow->getNodes()) {
        const std::vector<ZKFlowBlockLine*>& waits = node->getBlockLines();
        for (size_t i = 1; i < waits.size(); ++i) {
            out.push_back({file.rowOf(waits[i]), "dashed edge " + quoted(waits[i]->getName()) + " never opens: only the first dashed edge of " +
                                                     nodeRef(file, node) + " is ever armed."});
        }
    }
    return out;
}
