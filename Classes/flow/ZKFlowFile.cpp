// Loading a .flow file through the table reader and the loader, keeping where each row came from.
#include "flow/ZKFlowFile.h"

#include "base/ExcelReader.h"
#include "engine/files/FileUtils.h"

#include <algorithm>
#include <string_view>

namespace {

template <class T>
int indexIn(const std::vector<T*>& items, const T* wanted, const std::vector<int>& rows)
{
    auto found = std::find(items.begin(), items.end(), wanted);
    return found == items.end() ? -1 : rows[static_cast<size_t>(found - items.begin())];
}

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
    return indexIn(flow->getNodes(), node, nodeRows);
}

int SFlowFile::rowOf(const ZKFlowBranchLine* line) const
{
    return indexIn(flow->getBranches(), line, branchRows);
}

int SFlowFile::rowOf(const ZKFlowBlockLine* line) const
{
    return indexIn(flow->getBlocks(), line, blockRows);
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
    for (int row = 0; row < table.getRowCount(); ++row) {
        out.rows.push_back(readFlowRow(table, row));
        switch (out.rows.back().kind) {
        case EFlowRowKind::Node: out.nodeRows.push_back(row); break;
        case EFlowRowKind::BranchEdge: out.branchRows.push_back(row); break;
        case EFlowRowKind::BlockEdge: out.blockRows.push_back(row); break;
        default: break;
        }
    }
}
