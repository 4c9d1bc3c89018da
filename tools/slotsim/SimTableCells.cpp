// Naming, reading and rewriting the table cells a fit scales. The tables are copied line by
// line; only the fields of the named cells are replaced, so labels, spacing and every other
// cell stay as the designer wrote them.
#include "SimTableCells.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>
#include <tuple>

namespace fs = std::filesystem;

namespace {

// Highest row or column index accepted. It also bounds the work one item can ask for, since every
// cell of a range is expanded into its own entry.
constexpr int kMaxIndex = 10'000;

// N separators give N + 1 parts, empty ones included: "a,,b" gives "a", "", "b", and an empty text
// gives one empty part. Nothing is trimmed or dropped, so joining the parts with the separator
// restores the text exactly; write() relies on that.
std::vector<std::string> splitOn(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// "7" or "3-8" into [first, last]; false when it is neither.
bool parseIndexRange(const std::string& text, int& first, int& last)
{
    // Splits at the first dash, and each side must then be digits alone. So "-3", "3-" and "3-8-9"
    // all fail, and "8-3" fails the order test at the end.
    const size_t dash = text.find('-');
    const auto number = [](const std::string& digits, int& value) {
        // Five digits at most keeps the value within 99999, so atoi cannot overflow before the
        // comparison with kMaxIndex.
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 5) return false;
        value = std::atoi(digits.c_str());
        return value <= kMaxIndex;
    };
    if (dash == std::string::npos) {
        if (!number(text, first)) return false;
        last = first;
        return true;
    }
    return number(text.substr(0, dash), first) && number(text.substr(dash + 1), last) && first <= last;
}

// A plain number field (blanks around it allowed), as a designer writes a pay.
bool plainNumber(const std::string& field, double& value)
{
    const size_t begin = field.find_first_not_of(" \t");
    if (begin == std::string::npos) return false;
    const size_t end = field.find_last_not_of(" \t") + 1;
    const std::string text = field.substr(begin, end - begin);
    // strtod alone would also take "inf", "nan" and hexadecimal such as "0x10"; this character set
    // keeps them out.
    if (text.find_first_not_of("0123456789.+-eE") != std::string::npos) return false;
    char* stop = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so a stale value would
    // reject a good field. The test of `stop` refuses leftovers: "1e" stops after the 1.
    errno = 0;
    value = std::strtod(text.c_str(), &stop);
    return errno == 0 && stop == text.c_str() + text.size() && std::isfinite(value);
}

// Binary mode keeps the carriage returns visible, so the line end can be detected and written
// back. "a\r\nb\r\n" splits into "a\r", "b\r" and ""; the last part is only the trace of the final
// line end and is dropped, leaving "a" and "b".
bool readLines(const fs::path& path, std::vector<std::string>& lines, std::string& lineEnd, bool& endsWithLineEnd)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    lineEnd = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    endsWithLineEnd = !text.empty() && text.back() == '\n';
    lines = splitOn(text, '\n');
    if (endsWithLineEnd) lines.pop_back();
    for (std::string& line : lines) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
    }
    return true;
}

} // namespace

std::string describeCell(const STableCell& cell)
{
    return cell.file + ":" + std::to_string(cell.row) + ":" + std::to_string(cell.column);
}

// Six digits hide the noise of binary multiplication: 0.30000000000000004 becomes "0.3". Large
// values take an exponent, 1234567 giving "1.23457e+06", which plainNumber() reads back.
std::string cellText(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

bool parseTableCells(const std::string& text, std::vector<STableCell>& cells, std::string& error)
{
    cells.clear();
    std::set<std::tuple<std::string, int, int>> seen;
    for (const std::string& item : splitOn(text, ',')) {
        // The two colons are sought from the right, so any further colon stays in the file name.
        // The test for `second == 0` keeps `second - 1` from wrapping round.
        const size_t second = item.rfind(':');
        const size_t first = second == std::string::npos || second == 0 ? std::string::npos : item.rfind(':', second - 1);
        int rowFirst = 0, rowLast = 0, columnFirst = 0, columnLast = 0;
        if (first == std::string::npos || first == 0 ||
            !parseIndexRange(item.substr(first + 1, second - first - 1), rowFirst, rowLast) ||
            !parseIndexRange(item.substr(second + 1), columnFirst, columnLast)) {
            error = "\"" + item + "\" is not FILE:ROW:COL (ROW and COL a number or a range A-B)";
            return false;
        }
        const std::string file = item.substr(0, first);
        // Joining an absolute path to a folder would discard the folder. The ".." test looks at
        // the text alone, so a name like "a..b.csv" is refused too.
        if (fs::path(file).is_absolute() || file.find("..") != std::string::npos) {
            error = "\"" + file + "\" must be a path inside the tables folder";
            return false;
        }
        // Ranges expand row by row: "a.csv:3-4:1-2" gives (3,1), (3,2), (4,1), (4,2). A cell named
        // again by an overlapping item keeps its first position.
        for (int row = rowFirst; row <= rowLast; ++row) {
            for (int column = columnFirst; column <= columnLast; ++column) {
                if (seen.emplace(file, row, column).second) cells.push_back({file, row, column});
            }
        }
    }
    return true;
}

bool ScaledTables::load(const fs::path& dir, const std::vector<STableCell>& cells, std::string& error)
{
    tables_.clear();
    std::error_code failed;
    // With an error code the iterator reports a failure by setting `failed` and turning into the
    // end, so a broken listing leaves the loop just as a complete one does. Only the check after
    // the loop tells them apart.
    for (fs::recursive_directory_iterator it(dir, failed), end; !failed && it != end; it.increment(failed)) {
        if (!it->is_regular_file() || it->path().extension() != ".csv") continue;
        STable table;
        if (!readLines(it->path(), table.lines, table.lineEnd, table.endsWithLineEnd)) {
            error = "cannot read " + it->path().string();
            return false;
        }
        for (size_t line = 0; line < table.lines.size(); ++line) {
            if (!table.lines[line].empty()) table.lineOfRow.push_back(line);
        }
        // The generic form uses forward slashes on every platform, so the key matches FILE as
        // typed.
        tables_.emplace(fs::relative(it->path(), dir).generic_string(), std::move(table));
    }
    if (failed) {
        error = "cannot list " + dir.string() + ": " + failed.message();
        return false;
    }
    cells_ = cells;
    originals_.clear();
    // Checks each cell once here, because write() indexes rows and fields without testing them
    // again. originals_ grows in step with cells_, so the same index serves both.
    for (const STableCell& cell : cells) {
        const auto table = tables_.find(cell.file);
        if (table == tables_.end()) {
            error = describeCell(cell) + ": there is no table " + cell.file + " in " + dir.string();
            return false;
        }
        const std::vector<size_t>& rows = table->second.lineOfRow;
        if (cell.row >= static_cast<int>(rows.size())) {
            error = describeCell(cell) + ": the table has rows 0 to " + std::to_string(rows.size() - 1);
            return false;
        }
        const std::string& line = table->second.lines[rows[static_cast<size_t>(cell.row)]];
        const std::vector<std::string> fields = splitOn(line, ',');
        double value = 0.0;
        // splitOn() knows nothing of quotes, and a comma inside a quoted field would shift the
        // columns, so a line holding a quote is refused. The column bound must come before the
        // field is read.
        if (line.find('"') != std::string::npos || cell.column >= static_cast<int>(fields.size()) ||
            !plainNumber(fields[static_cast<size_t>(cell.column)], value)) {
            error = describeCell(cell) + ": not a plain number cell (row " + std::to_string(cell.row) + " reads \"" +
                    line + "\")";
            return false;
        }
        originals_.push_back(value);
    }
    return true;
}

// Always starts from the values as loaded, so repeated calls do not pile up rounding. With
// original 2.5, factor 1.13 and step 0.5: 2.825 / 0.5 = 5.65, rounded to 6, gives 3.
std::vector<double> ScaledTables::valuesAt(double factor, double step) const
{
    std::vector<double> values;
    for (const double original : originals_) {
        const double scaled = original * factor;
        values.push_back(step > 0.0 ? std::round(scaled / step) * step : scaled);
    }
    return values;
}

bool ScaledTables::write(const fs::path& dir, double factor, double step, bool changedOnly, std::string& error) const
{
    const std::vector<double> values = valuesAt(factor, step);
    for (const auto& [name, table] : tables_) {
        // Works on a copy, so one loaded set can be written again at other factors.
        std::vector<std::string> lines = table.lines;
        bool changed = false;
        for (size_t index = 0; index < cells_.size(); ++index) {
            const STableCell& cell = cells_[index];
            if (cell.file != name) continue;
            std::string& line = lines[table.lineOfRow[static_cast<size_t>(cell.row)]];
            // The line is split afresh for each cell, so a second cell on the same line keeps the
            // first one's new value.
            std::vector<std::string> fields = splitOn(line, ',');
            fields[static_cast<size_t>(cell.column)] = cellText(values[index]);
            line.clear();
            for (size_t field = 0; field < fields.size(); ++field) line += (field ? "," : "") + fields[field];
            changed = true;
        }
        // `changed` means the table holds a named cell, even if its new text equals the old.
        if (changedOnly && !changed) continue;
        const fs::path path = dir / name;
        std::error_code failed;
        // A folder that could not be made shows up as a failed open, caught by the stream test
        // below.
        fs::create_directories(path.parent_path(), failed);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (size_t line = 0; line < lines.size(); ++line) {
            out << lines[line];
            // The last line gets an end only if the table was read with one.
            if (line + 1 < lines.size() || table.endsWithLineEnd) out << table.lineEnd;
        }
        // Closing flushes the buffer, so a late write error, such as a full disk, is in the stream
        // state before it is tested.
        out.close();
        if (!out) {
            error = "cannot write " + path.string();
            return false;
        }
    }
    return true;
}
