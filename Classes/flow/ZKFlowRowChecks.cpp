// Row-level checks: everything the loader ignores or resolves differently from what the
// designer wrote.
#include "flow/ZKFlowChecks.h"

// Compares each row as it was read with the graph built from the whole table, and reports rows
// that are skipped or whose name belongs to an earlier row. The row's kind selects the checks:
// edges are tested for their end nodes, and nodes, conditional edges and dashed edges for a name
// already taken. A last pass over the finished nodes finds dashed edges that can never open.
// Findings carry row indexes counted from zero, while their texts count from one.
std::string quoted(const std::string& name)
{
    return "\"" + name + "\"";
}

std::string nodeRef(const SFlowFile& file, const ZKFlowNode* node)
{
    return "node " + quoted(node->getName()) + " (row " + std::to_string(file.rowOf(node) + 1) + ")";
}

namespace {

// Goes by the kind the loader settled on, not by the kind cell: a "line" row whose script has at
// most one character is described as a plain edge, by its two ends.
std::string edgeWords(const SFlowRow& row)
{
    switch (row.kind) {
    case EFlowRowKind::BranchEdge: return "conditional edge " + quoted(row.name);
    case EFlowRowKind::BlockEdge: return "dashed edge " + quoted(row.name);
    default: return "plain edge " + quoted(row.from) + " -> " + quoted(row.to);
    }
}

// Empty when node `name` is defined above `row`; otherwise why the loader cannot find it.
// The flow resolves a name to its first node, the one on the earliest row.
std::string endpointProblem(const SFlowFile& file, const std::string& name, int row)
{
    // The search covers the finished graph, so it also finds nodes the loader had not yet met at
    // this row. Comparing rows tells the cases apart: an edge at index 2 naming a node at index 5
    // gets "only defined further down, in row 6".
    const ZKFlowNode* node = file.flow->findNode(name);
    if (!node) return "no row defines node " + quoted(name);
    const int defined = file.rowOf(node);
    if (defined > row) return "node " + quoted(name) + " is only defined further down, in row " + std::to_string(defined + 1);
    return "";
}

// A finding when `first`, the item the loader resolves the row's name to, is on another row.
template <class Item>
void checkDuplicate(const SFlowFile& file, const Item* first, const std::string& what, const std::string& consequence,
                    const SFlowRow& row, int index, std::vector<SFlowFinding>& out)
{
    // A name that resolves to nothing counts as this row and gives no finding. For a name used at
    // indexes 3 and 8, the first row matches itself and passes, while the second reports "already
    // used in row 4".
    const int firstRow = first ? file.rowOf(first) : index;
    if (firstRow == index) return;
    out.push_back({index, what + " " + quoted(row.name) + " is already used in row " + std::to_string(firstRow + 1) + "; " + consequence});
}

void checkEndpoints(const SFlowFile& file, const SFlowRow& row, int index, std::vector<SFlowFinding>& out)
{
    for (const std::string* end : {&row.from, &row.to}) {
        const std::string problem = endpointProblem(file, *end, index);
        if (!problem.empty()) {
            out.push_back({index, edgeWords(row) + " is ignored by the loader: " + problem + ", and nodes must be defined above the edges that name them."});
            // One finding per edge is enough to explain why it is ignored, so a bad source name
            // hides a bad target name until the first is corrected.
            return;
        }
    }
}

} // namespace

std::vector<SFlowFinding> checkRows(const SFlowFile& file)
{
    std::vector<SFlowFinding> out;
    const ZKFlow& flow = *file.flow;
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
            checkDuplicate(file, flow.findNode(row.name), "node name", "edges naming it lead to that first node, never to this one.",
                           row, index, out);
            break;
        case EFlowRowKind::PlainEdge:
            // Plain edges get no duplicate check: a node stores only the successor for them, so
            // their name resolves to nothing.
            checkEndpoints(file, row, index, out);
            break;
        case EFlowRowKind::BranchEdge:
            checkEndpoints(file, row, index, out);
            // Independent of the endpoint check, so one row can yield two findings.
            checkDuplicate(file, flow.findBranch(row.name), "conditional edge name",
                           "the loader connects that first edge again instead of this one.", row, index, out);
            break;
        case EFlowRowKind::BlockEdge:
            checkEndpoints(file, row, index, out);
            checkDuplicate(file, flow.findBlock(row.name), "dashed edge name",
                           "the loader connects that first edge again instead of this one.", row, index, out);
            break;
        }
    }
    // Needs the finished graph, since the dashed edges of one node may come from rows far apart.
    // These findings follow all the row findings, in node order, so the result as a whole is not
    // sorted by row.
    for (const ZKFlowNode* node : file.flow->getNodes()) {
        const std::vector<ZKFlowBlockLine*>& waits = node->getBlockLines();
        // Starts at 1 because the edge at 0 is the one that gets armed; a node with three dashed
        // edges yields two findings, each on the row of the edge itself.
        for (size_t i = 1; i < waits.size(); ++i) {
            out.push_back({file.rowOf(waits[i]), "dashed edge " + quoted(waits[i]->getName()) + " never opens: only the first dashed edge of " +
                                                     nodeRef(file, node) + " is ever armed."});
        }
    }
    return out;
}
