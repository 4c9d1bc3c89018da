// Loading a .flow file through the table reader and the loader, keeping where each row came from.
#include "flow/ZKFlowFile.h"

#include "base/ExcelReader.h"
#include "engine/files/FileUtils.h"

#include <algorithm>
#include <string_view>

namespace {

// The line each row starts on: rows begin at the first character that is no line break,
// exactly where the reader starts them. A CR LF pair and a lone CR or LF each end a line.
std::vector<int> rowStartLines(std::string_view content)
{
    content = content.substr(0, content.find('\0'));
    std::vector<int> lines;
    int line = 1;
    bool inRow = false;
    for (size_t i = 0; i < content.size(); ++i) {
        const char c = content[i];
        if (c == '\n' || c == '\r') {
            inRow = false;
            if (c == '\n' || i + 1 >= content.size() || content[i + 1] != '\n') ++line;
        } else if (!inRow) {
            inRow = true;
            lines.push_back(line);
        }
    }
    return lines;
}

} // namespace

int SFlowFile::rowOf(const ZKFlowNode* node) const
{
    return rowOfItem(node);
}

int SFlowFile::rowOf(const ZKFlowBranchLine* line) const
{
    return rowOfItem(line);
}

int SFlowFile::rowOf(const ZKFlowBlockLine* line) const
{
    return rowOfItem(line);
}

int SFlowFile::rowOfItem(const void* item) const
{
    auto found = itemRows.find(item);
    return found == itemRows.end() ? -1 : found->second;
}

int SFlowFile::lineOf(int row) const
{
    return row >= 0 && static_cast<size_t>(row) < rowLines.size() ? rowLines[static_cast<size_t>(row)] : 0;
}

bool loadFlowFile(const std::string& path, SFlowFile& out, ZKFlowDelegate* delegate)
{
    std::string content;
    if (!eng::FileUtils::instance().readFile(path, content)) return false;
    loadFlowText(path, content, out, delegate);
    return true;
}

void loadFlowText(const std::string& path, std::string_view content, SFlowFile& out, ZKFlowDelegate* delegate)
{
    ExcelReader table(kFlowCellSeparator, kFlowRowSeparators);
    table.openText(content);

    out.path = path;
    out.rowLines = rowStartLines(content);
    out.flow = std::make_unique<ZKFlow>();
    out.flow->init(path, delegate);
    loadFlowTable(*out.flow, table);
    // The loader lists nodes and edges in row order, one per row of their kind.
    size_t node = 0, branch = 0, block = 0;
    const ZKFlow& flow = *out.flow;
    for (int row = 0; row < table.getRowCount(); ++row) {
        out.rows.push_back(readFlowRow(table, row));
        switch (out.rows.back().kind) {
        case EFlowRowKind::Node: out.itemRows.emplace(flow.getNodes()[node++], row); break;
        case EFlowRowKind::BranchEdge: out.itemRows.emplace(flow.getBranches()[branch++], row); break;
        case EFlowRowKind::BlockEdge: out.itemRows.emplace(flow.getBlocks()[block++], row); break;
        default: break;
        }
    }
}
