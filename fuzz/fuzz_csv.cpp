// Fuzz target for the table reader: any bytes are parsed as a table, then every cell of
// the grid (and one past each edge) is read through every typed query.
#include "base/ExcelReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ExcelReader reader(",", "\r\n");
    reader.openText(std::string_view(reinterpret_cast<const char*>(data), size));
    for (int row = -1; row <= reader.getRowCount(); ++row) {
        for (int col = -1; col <= reader.getColumnCount(); ++col) {
            (void)reader.getStringData(row, col);
            (void)reader.getIntData(row, col);
            (void)reader.getFloatData(row, col);
        }
    }
    (void)reader.findColsData(0, " ");
    return 0;
}
