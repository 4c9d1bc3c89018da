// Reads the game's comma-separated tuning tables into a grid of text cells and answers
// typed cell queries with safe defaults (" ", 0, 0.0, -1). Quoted fields follow the usual
// scheme (a doubled quote stands for one quote) except that the text of a quoted field
// always begins with one space, which the numeric reads skip like any leading blank.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class ExcelReader {
public:
    /// Every character of `separator` splits fields; every character of `lineBreak` splits lines.
    ExcelReader(std::string separator, std::string lineBreak);

    /// Appends the rows of a package file (found through the engine's search paths).
    /// Always true: a missing or unreadable file simply adds no rows.
    bool openFile(const char* fileName);
    /// Appends the rows of `content`, read up to its first NUL byte, exactly as openFile would.
    void openText(std::string_view content);

    /// The cell text, or " " for a cell outside the grid or past the end of its row.
    /// The pointer stays valid until the reader is destroyed.
    const char* getStringData(int row, int col) const;
    /// The cell read as a formatted stream extracts an int: blanks skipped, optional sign,
    /// digits up to the first other character; 0 when out of range or unreadable.
    int getIntData(int row, int col) const;
    /// As getIntData, extracting a float (fractions and exponents read).
    float getFloatData(int row, int col) const;
    /// The first row whose cell in `col` equals `text` byte for byte, or -1.
    int findColsData(int col, const char* text) const;

    /// Number of rows held.
    int getRowCount() const { return static_cast<int>(rows.size()); }
    /// The largest field count of any row so far.
    int getColumnCount() const { return columnCount; }
    /// Number of fields in `row` (0 for a row outside the grid); row kinds of the flow files
    /// are told apart by it.
    int getFieldCount(int row) const
    {
        return row < 0 || row >= getRowCount() ? 0 : static_cast<int>(rows[static_cast<size_t>(row)].size());
    }

    /// Splits one line into fields (an empty line gives none).
    void split(std::vector<std::string>& fields, const std::string& line) const;
    /// Reads a quoted field whose opening quote lies just before `pos`; returns the index
    /// of the separator that ends it (or the line length).
    size_t advquoted(const std::string& line, std::string& field, size_t pos) const;
    /// Reads a plain field from `pos`; returns the index of the separator that ends it
    /// (or the line length).
    size_t advplain(const std::string& line, std::string& field, size_t pos) const;
    /// Splits `text` at every run of characters from `delimiters`; empty pieces vanish.
    static void StringSplit(std::string_view text, std::vector<std::string>& out, std::string_view delimiters);

private:
    const std::string* cell(int row, int col) const;

    std::vector<std::vector<std::string>> rows;
    std::string separator;
    std::string lineBreak;
    int columnCount = 0;
};
