// The table cells a fit or a sweep scales: named on the command line as FILE:ROW:COL
// (FILE relative to the tables folder, ROW and COL counted from 0 as the table lint counts
// them, column 0 being the label; either may be a range A-B), read once from the tables
// folder, and written into a copy of that folder multiplied by one common factor.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

/// One named cell.
struct STableCell {
    std::string file; ///< relative to the tables folder, e.g. "theme/4/RewardConfig.csv"
    int row = 0;
    int column = 0;
};

/// Reads a comma-separated list of FILE:ROW:COL (ROW and COL each a number or a range A-B)
/// into `cells`, in order, each cell once. False with `error` set on a malformed item.
bool parseTableCells(const std::string& text, std::vector<STableCell>& cells, std::string& error);

/// "theme/4/RewardConfig.csv:3:2".
std::string describeCell(const STableCell& cell);

/// The level tables of one folder with a set of their cells scaled by a common factor.
class ScaledTables {
public:
    /// Reads every table below `dir` and the value of each of `cells`; false with `error`
    /// set when a file is missing or a cell is not a plain number there.
    bool load(const std::filesystem::path& dir, const std::vector<STableCell>& cells, std::string& error);

    /// The value of each cell at `factor`, rounded to a multiple of `step` (0: not rounded),
    /// in the order the cells were named.
    std::vector<double> valuesAt(double factor, double step) const;
    /// Writes every table into `dir` (made when missing) with the cells at `factor`; with
    /// `changedOnly` only the files holding a named cell. False with `error` set.
    bool write(const std::filesystem::path& dir, double factor, double step, bool changedOnly, std::string& error) const;

    const std::vector<STableCell>& cells() const { return cells_; }
    const std::vector<double>& originals() const { return originals_; }

private:
    /// A table's lines as read (without their ends), so that only the named cells change.
    struct STable {
        std::vector<std::string> lines;
        std::string lineEnd = "\n";
        bool endsWithLineEnd = true;
        /// The line of row r: the reader skips empty lines, so rows count the others.
        std::vector<size_t> lineOfRow;
    };

    std::map<std::string, STable> tables_; ///< by path relative to the folder
    std::vector<STableCell> cells_;
    std::vector<double> originals_;
};

/// A cell value as the tables spell it: at most six significant digits, no trailing zeros.
std::string cellText(double value);
