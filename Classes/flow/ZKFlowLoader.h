// Turning a .flow table into a graph. A flow file is a CSV table without header whose
// rows are told apart by their number of cells: 1 or 2 cells a node, 4 a plain edge, 5
// an edge of kind "line" or "dashed"; anything else is ignored. Names resolve when their
// row is read, so nodes must be defined above the edges that name them. The row reading
// is public so that tools judge a file exactly as the game loads it.
#pragma once

#include <string>

class ExcelReader;
class ZKFlow;

/// The CSV separators of flow files.
inline constexpr const char* kFlowCellSeparator = ",";
inline constexpr const char* kFlowRowSeparators = "\r\n";

enum class EFlowRowKind {
    Node,            ///< 1 or 2 cells
    PlainEdge,       ///< 4 cells, or kind "line" with a script of at most one character
    BranchEdge,      ///< kind "line" with a condition
    BlockEdge,       ///< kind "dashed"
    WrongCellCount,  ///< 3, 6 or more cells: ignored
    UnknownEdgeKind, ///< 5 cells whose kind is neither "line" nor "dashed": ignored
};

/// One row as the loader reads it; the fields a kind does not use stay empty.
struct SFlowRow {
    EFlowRowKind kind = EFlowRowKind::WrongCellCount;
    int cellCount = 0;
    std::string name;   ///< node or edge name (cell 0)
    std::string kind5;  ///< the kind cell of a five-cell row
    std::string from;   ///< source node name of an edge
    std::string to;     ///< target node name of an edge
    std::string script; ///< node script cell, edge condition cell or trigger
};

/// Reads row `row` of a flow table.
SFlowRow readFlowRow(const ExcelReader& table, int row);
/// Adds every row of the table to `flow`, top to bottom; the flow owns what is created.
void loadFlowTable(ZKFlow& flow, const ExcelReader& table);
