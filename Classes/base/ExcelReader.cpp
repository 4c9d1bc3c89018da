// Table parsing: lines, fields, quoted fields, and the typed cell reads.
#include "base/ExcelReader.h"

#include "engine/files/FileUtils.h"

#include <algorithm>
#include <locale>
#include <sstream>

namespace {

// Parses delimited text into a grid of string rows and answers typed reads from it. Text is cut
// into lines, each line into fields by the plain or the quoted scanner, and the rows are appended,
// so several texts can stack up in one grid. Reads all pass through one bounds-checked lookup,
// whose null becomes the default of the type asked for.
constexpr char kQuote = '"';
const char* const kMissingCell = " ";

// Extraction through a classic-locale stream, so "12abc", " 7", "1e" and overflow read
// exactly as the C++ formatted input operators read them.
template <class Number>
Number extract(const std::string& text)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    // The zero matters for an empty or blank cell, where extraction stops before it writes
    // anything. An overflow stores the nearest limit instead: "99999999999" read as an int gives
    // 2147483647.
    Number value{};
    in >> value;
    return value;
}

} // namespace

ExcelReader::ExcelReader(std::string separator, std::string lineBreak)
    : separator(std::move(separator))
    , lineBreak(std::move(lineBreak))
{
}

bool ExcelReader::openFile(const char* fileName)
{
    std::string bytes;
    if (fileName && eng::FileUtils::instance().readFile(fileName, bytes)) openText(bytes);
    return true;
}

void ExcelReader::openText(std::string_view content)
{
    content = content.substr(0, content.find('\0'));
    std::vector<std::string> lines;
    // Quotes mean nothing at this stage, so a quoted field cannot span lines. Blank lines vanish
    // and take no row number: with "\n" as the break, "a\n\nb" gives rows 0 and 1.
    StringSplit(content, lines, lineBreak);
    for (const std::string& line : lines) {
        std::vector<std::string> fields;
        split(fields, line);
        // Read before the move below empties `fields`.
        columnCount = std::max(columnCount, static_cast<int>(fields.size()));
        rows.push_back(std::move(fields));
    }
}

void ExcelReader::StringSplit(std::string_view text, std::vector<std::string>& out, std::string_view delimiters)
{
    size_t start = text.find_first_not_of(delimiters);
    while (start != std::string_view::npos) {
        size_t end = text.find_first_of(delimiters, start);
        out.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = text.find_first_not_of(delimiters, end);
    }
}

void ExcelReader::split(std::vector<std::string>& fields, const std::string& line) const
{
    if (line.empty()) return;
    size_t pos = 0;
    size_t end = 0;
    // An end short of the line's length means a separator stopped the field, so another field
    // follows even if nothing is left: with a comma, "a," gives "a" and "".
    do {
        std::string field;
        if (pos < line.size() && line[pos] == kQuote) {
            end = advquoted(line, field, pos + 1);
        } else {
            end = advplain(line, field, pos);
        }
        fields.push_back(std::move(field));
        pos = end + 1;
    } while (end < line.size());
}

size_t ExcelReader::advplain(const std::string& line, std::string& field, size_t pos) const
{
    size_t end = line.find_first_of(separator, pos);
    if (end == std::string::npos) end = line.size();
    field.assign(line, pos, end - pos);
    return end;
}

size_t ExcelReader::advquoted(const std::string& line, std::string& field, size_t pos) const
{
    // With a comma as separator, the line "a""b"x,7 gives a first field of one space, then a"bx;
    // separators inside the quotes stay text.
    field = " ";
    size_t j = pos;
    while (j < line.size()) {
        if (line[j] != kQuote) {
            field += line[j++];
            continue;
        }
        if (j + 1 < line.size() && line[j + 1] == kQuote) {
            field += kQuote;
            j += 2;
            continue;
        }
        // The closing quote: whatever follows it up to the next separator joins the field.
        size_t end = line.find_first_of(separator, j + 1);
        if (end == std::string::npos) end = line.size();
        field.append(line, j + 1, end - (j + 1));
        return end;
    }
    // Without a closing quote the field takes the rest of the line, separators included, and this
    // return ends the split.
    return line.size();
}

const std::string* ExcelReader::cell(int row, int col) const
{
    if (row < 0 || row >= static_cast<int>(rows.size())) return nullptr;
    const std::vector<std::string>& fields = rows[static_cast<size_t>(row)];
    if (col < 0 || col >= static_cast<int>(fields.size())) return nullptr;
    return &fields[static_cast<size_t>(col)];
}

const char* ExcelReader::getStringData(int row, int col) const
{
    const std::string* text = cell(row, col);
    return text ? text->c_str() : kMissingCell;
}

int ExcelReader::getIntData(int row, int col) const
{
    const std::string* text = cell(row, col);
    return text ? extract<int>(*text) : 0;
}

float ExcelReader::getFloatData(int row, int col) const
{
    const std::string* text = cell(row, col);
    return text ? extract<float>(*text) : 0.0f;
}

int ExcelReader::findColsData(int col, const char* text) const
{
    if (!text) return -1;
    const std::string_view wanted(text);
    for (int row = 0; row < getRowCount(); ++row) {
        // A missing cell reads as " ", so a search for " " also stops at a row too short to have
        // this column. Text from a quoted field matches only with its leading space.
        if (wanted == getStringData(row, col)) return row;
    }
    return -1;
}
