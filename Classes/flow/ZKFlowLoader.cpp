// The .flow loader: rows classified by cell count, then nodes and edges built in order.
#include "flow/ZKFlowLoader.h"

#include "base/ExcelReader.h"
#include "flow/ZKFlow.h"

// Turns table rows into a flow graph in one pass from top to bottom: each row is first classified
// by its cell count, then built at once. Because an edge is connected as soon as its row is read,
// both its nodes must stand in rows above it. Otherwise a plain edge vanishes, while a conditional
// or dashed one stays in the flow's list without being connected.
SFlowRow readFlowRow(const ExcelReader& table, int row)
{
    SFlowRow result;
    result.cellCount = table.getFieldCount(row);
    auto cell = [&](int col) { return std::string(table.getStringData(row, col)); };
    switch (result.cellCount) {
    case 1:
    case 2:
        result.kind = EFlowRowKind::Node;
        result.name = cell(0);
        // A row with one cell still makes a node, with an empty script.
        if (result.cellCount == 2) result.script = cell(1);
        return result;
    case 4:
        // The first two cells are not read, as a plain edge becomes an entry in its source node
        // and has no object to carry a name.
        result.kind = EFlowRowKind::PlainEdge;
        result.from = cell(2);
        result.to = cell(3);
        return result;
    case 5:
        result.name = cell(0);
        result.kind5 = cell(1);
        result.from = cell(2);
        result.to = cell(3);
        result.script = cell(4);
        if (result.kind5 == "line") {
            // A script shorter than two characters is no condition: "x" makes a plain edge, "ok" a
            // conditional one.
            result.kind = result.script.size() >= 2 ? EFlowRowKind::BranchEdge : EFlowRowKind::PlainEdge;
        } else if (result.kind5 == "dashed") {
            result.kind = EFlowRowKind::BlockEdge;
        } else {
            result.kind = EFlowRowKind::UnknownEdgeKind;
        }
        return result;
    default:
        result.kind = EFlowRowKind::WrongCellCount;
        return result;
    }
}

void loadFlowTable(ZKFlow& flow, const ExcelReader& table)
{
    for (int row = 0; row < table.getRowCount(); ++row) {
        const SFlowRow line = readFlowRow(table, row);
        switch (line.kind) {
        case EFlowRowKind::Node: {
            auto* node = new ZKFlowNode(); // owned by the flow
            node->init(line.name, line.script, &flow);
            flow.addFlowNode(node);
            break;
        }
        case EFlowRowKind::PlainEdge:
            flow.connectNode(line.from, line.to);
            break;
        case EFlowRowKind::BranchEdge: {
            auto* branch = new ZKFlowBranchLine(); // owned by the flow
            branch->init(line.name, line.script, &flow);
            // The edge has to be listed before it is connected, because connectBranch looks it up
            // by name.
            flow.addBranch(branch);
            flow.connectBranch(line.from, line.name, line.to);
            break;
        }
        case EFlowRowKind::BlockEdge: {
            auto* block = new ZKFlowBlockLine(); // owned by the flow
            block->init(line.name, line.script, &flow);
            // The same order as for a conditional edge, for the same lookup.
            flow.addBlock(block);
            flow.connectBlock(line.from, line.name, line.to);
            break;
        }
        // Such a row leaves no trace in the graph, and the rows after it still load.
        case EFlowRowKind::WrongCellCount:
        case EFlowRowKind::UnknownEdgeKind:
            break;
        }
    }
}
