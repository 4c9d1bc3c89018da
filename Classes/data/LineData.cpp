// Loading of the three pay-line sets and the checked line lookup.
#include "data/LineData.h"

#include "base/ExcelReader.h"

#include "engine/base/Log.h"

namespace {

// Reads three pay-line sets from their files into fixed arrays and hands out single lines by set
// and index. Both templates take the line count from the array itself, so loading and the bounds
// check follow each set's size. The returned pointers lead into these arrays or to this line of
// zeros, so callers own nothing.
const uint8_t kNoLine[LineData::kReels] = {};

// Rows 0 to lineCount − 1 of a line table, columns 1 to 5, as row numbers.
template <size_t LineCount>
void loadLineTable(const char* path, uint8_t (&lines)[LineCount][LineData::kReels])
{
    ExcelReader table(",", "\r\n");
    table.openFile(path);
    for (size_t line = 0; line < LineCount; ++line) {
        for (int reel = 0; reel < LineData::kReels; ++reel) {
            // Column 0 is skipped, so reel 0 reads column 1.
            lines[line][reel] = static_cast<uint8_t>(table.getIntData(static_cast<int>(line), reel + 1));
        }
    }
}

template <size_t LineCount>
const uint8_t* lineAt(const uint8_t (&lines)[LineCount][LineData::kReels], int index)
{
    if (index < 0 || index >= static_cast<int>(LineCount)) {
        eng::logMessage(eng::LogLevel::Error, "=.=");
        // Five zeros can be read like a real line, and since rows count from 1, none of them names
        // a row.
        return kNoLine;
    }
    return lines[index];
}

} // namespace

void LineData::initData()
{
    loadData();
}

void LineData::loadData()
{
    loadLineTable("theme/2/LineConfig.csv", lines30);
    loadLineTable("LineConfig50.csv", lines50);
    loadLineTable("LineConfig25.csv", lines25);
}

const uint8_t* LineData::getLineData(ELineType type, int index) const
{
    switch (type) {
    case ELineType::Lines50: return lineAt(lines50, index);
    case ELineType::Lines30: return lineAt(lines30, index);
    case ELineType::Lines25: return lineAt(lines25, index);
    }
    return nullptr;
}
