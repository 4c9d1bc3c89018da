// Table lint: each table is opened once, its cells read with the game's own reader (so a
// finding can say what the game makes of a cell), compared with the layout its loader
// reads (CommonData, LevelData, LineData), and every number with the range it may take
// before it stalls play or carries a balance past UserInfo::kBalanceLimit.
#include "data/TableLint.h"

#include "base/ExcelReader.h"
#include "data/CommonData.h"
#include "data/FeatureConfig.h"
#include "data/LevelData.h"
#include "data/UserInfo.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <tuple>

namespace {

constexpr int kValueColumn = 1;
constexpr int kLevelConfigRows = 14;  // rows 0 to 13, the last the slot type text
constexpr int kSlotTypeRow = 13;
constexpr int kLineColumns = 1 + LineData::kReels;
constexpr int kFirstTimingRow = 9; // first spin time, start delay, stop interval
constexpr int kLastTimingRow = 11;
/// The longest a reel timing may be: every spin waits it out.
constexpr float kLongestTimingSeconds = 60.0f;

double balanceLimit()
{
    return static_cast<double>(UserInfo::kBalanceLimit);
}

// Whole text made of optional blanks, a sign, digits, and (for a float) a fraction and an
// exponent, then optional blanks: what a formatted read consumes to the end.
bool isNumberText(const std::string& text, bool allowFraction)
{
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    };
    auto digits = [&] {
        const size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        return i - start;
    };
    skipBlanks();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t count = digits();
    if (allowFraction && i < text.size() && text[i] == '.') {
        ++i;
        count += digits();
    }
    if (count == 0) return false;
    if (allowFraction && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    skipBlanks();
    return i == text.size();
}

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

std::string shortNumber(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Whole coins as a player reads them; past the 32-bit range in %g.
std::string coinsText(double coins)
{
    if (coins < 0.0 || coins > 4e9) return shortNumber(coins);
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", coins);
    return text;
}

std::string pastTheLimit()
{
    return "passes the balance limit of " + coinsText(balanceLimit()) + " coins";
}

// One table file being checked: its rows as the game reads them, the file line each row
// starts on, and the findings so far.
class TableCheck {
public:
    TableCheck(const std::filesystem::path& dir, std::string file, std::vector<STableFinding>& findings)
        : file_(std::move(file)), findings_(findings), reader_(",", "\r\n")
    {
        std::ifstream in(dir / file_, std::ios::binary);
        if (!in) {
            add(-1, -1, "missing (the game reads every value of it as 0)");
            return;
        }
        std::ostringstream content;
        content << in.rdbuf();
        const std::string text = content.str();
        reader_.openText(text);
        findRowLines(text);
        present_ = true;
    }

    bool present() const { return present_; }
    int rowCount() const { return reader_.getRowCount(); }
    int fieldCount(int row) const { return reader_.getFieldCount(row); }

    void add(int row, int column, std::string message)
    {
        const int line = row >= 0 && row < static_cast<int>(rowLines_.size()) ? rowLines_[static_cast<size_t>(row)] : -1;
        findings_.push_back({file_, line, row, column, std::move(message)});
    }

    /// `rows` rows are read; rows beyond them are reported when `extraRowsIgnored`.
    void expectRows(int rows, bool extraRowsIgnored)
    {
        if (rowCount() < rows) {
            add(rowCount(), -1,
                "the table has " + std::to_string(rowCount()) + " rows, the game reads " + std::to_string(rows) +
                    " (values of missing rows read 0)");
        } else if (extraRowsIgnored && rowCount() > rows) {
            add(rows, -1, "rows from here on are never read (the game reads " + std::to_string(rows) + ")");
        }
    }

    /// Every row present should have `width` fields, the label included.
    void expectWidth(int width, int rows)
    {
        for (int row = 0; row < rows && row < rowCount(); ++row) {
            const int fields = reader_.getFieldCount(row);
            if (fields == width) continue;
            add(row, fields < width ? fields : width,
                "row has " + std::to_string(fields) + " fields, the table has " + std::to_string(width));
        }
    }

    /// The cell as the game reads it as an int; a finding when its text is not a whole number.
    int intAt(int row, int column)
    {
        const int value = reader_.getIntData(row, column);
        checkNumber(row, column, false, shortNumber(value));
        return value;
    }

    /// The cell as the game reads it as a float; a finding when its text is not a number.
    float floatAt(int row, int column)
    {
        const float value = reader_.getFloatData(row, column);
        checkNumber(row, column, true, shortNumber(value));
        return value;
    }

    std::string textAt(int row, int column) const { return reader_.getStringData(row, column); }

private:
    bool hasCell(int row, int column) const { return row < rowCount() && column < reader_.getFieldCount(row); }

    void checkNumber(int row, int column, bool allowFraction, const std::string& gameValue)
    {
        if (!hasCell(row, column)) return; // reported by the row and width checks
        const std::string text = reader_.getStringData(row, column);
        if (isNumberText(text, allowFraction)) return;
        const char* what = allowFraction ? "a number" : "a whole number";
        const std::string shown = text.empty() ? "empty cell" : quoted(text);
        add(row, column, shown + " is not " + what + " (the game reads " + gameValue + ")");
    }

    // The reader's rows are the non-empty runs between line breaks; remember on which line
    // of the file each starts.
    void findRowLines(const std::string& text)
    {
        int line = 1;
        bool inRow = false;
        for (const char c : text) {
            if (c == '\0') break;
            const bool lineBreak = c == '\r' || c == '\n';
            if (!lineBreak && !inRow) rowLines_.push_back(line);
            inRow = !lineBreak;
            if (c == '\n') ++line;
        }
    }

    std::string file_;
    std::vector<STableFinding>& findings_;
    ExcelReader reader_;
    std::vector<int> rowLines_;
    bool present_ = false;
};

void lintLevelUp(const std::filesystem::path& dir, std::vector<STableFinding>& findings)
{
    TableCheck table(dir, "LevelUpConfig.csv", findings);
    if (!table.present()) return;
    table.expectRows(CommonData::kLevelUpRows, true);
    table.expectWidth(4, CommonData::kLevelUpRows);
    for (int row = 0; row < CommonData::kLevelUpRows && row < table.rowCount(); ++row) {
        table.intAt(row, 0);
        if (table.floatAt(row, 1) <= 0.0f) table.add(row, 1, "the experience needed must be above 0");
        // Row r is paid on reaching player level r + 2, that level times its coins.
        const int playerLevel = row + 2;
        const double reward = static_cast<double>(table.floatAt(row, 2)) * playerLevel;
        if (reward < 0.0) {
            table.add(row, 2, "a level's reward cannot be negative");
        } else if (reward > balanceLimit()) {
            table.add(row, 2, "the reward of player level " + std::to_string(playerLevel) + " (" + std::to_string(playerLevel) +
                                  " x " + shortNumber(reward / playerLevel) + " coins) " + pastTheLimit());
        }
        const int openBets = table.intAt(row, 3);
        if (openBets < 1 || openBets > CommonData::kBetSteps) {
            table.add(row, 3, "open bet steps must be 1 to " + std::to_string(CommonData::kBetSteps));
        }
    }
}

// The bet table; returns the largest bet within range (0 when there is none), which every
// level's pays are checked against.
double lintMaxBet(const std::filesystem::path& dir, std::vector<STableFinding>& findings)
{
    TableCheck table(dir, "MaxBetConfig.csv", findings);
    if (!table.present()) return 0.0;
    table.expectRows(CommonData::kBetSteps, true);
    table.expectWidth(3, CommonData::kBetSteps);
    double largest = 0.0;
    for (int row = 0; row < CommonData::kBetSteps && row < table.rowCount(); ++row) {
        const double bet = table.floatAt(row, 1);
        if (bet <= 0.0) {
            table.add(row, 1, "a bet must be above 0");
        } else if (bet > balanceLimit()) {
            table.add(row, 1, "a bet of " + coinsText(bet) + " " + pastTheLimit() + ", so no balance can stake it");
        } else {
            largest = std::max(largest, bet);
        }
        // The capital ratio that tilts the chances is the coins won over this multiple.
        if (table.floatAt(row, 2) <= 0.0f) table.add(row, 2, "the reference multiple must be above 0 (the capital ratio divides by it)");
    }
    return largest;
}

// The line table of one set: rows and numbers, and whether each line stays inside the
// grid of a level that plays it (`gridRows`, 0 when no checked level plays it).
void lintLines(const std::filesystem::path& dir, const char* file, int lines, int usedReels, int gridRows,
               int level, std::vector<STableFinding>& findings)
{
    TableCheck table(dir, file, findings);
    if (!table.present()) return;
    table.expectRows(lines, true);
    table.expectWidth(kLineColumns, lines);
    for (int row = 0; row < lines && row < table.rowCount(); ++row) {
        for (int column = 1; column < kLineColumns; ++column) {
            const int gridRow = table.intAt(row, column);
            if (gridRows == 0 || column > usedReels) continue;
            if (gridRow < 1 || gridRow > gridRows) {
                table.add(row, column,
                          "row " + std::to_string(gridRow) + " is outside the " + std::to_string(gridRows) +
                              "-row grid of level " + std::to_string(level));
            }
        }
    }
}

struct SLevelShape {
    int rows = 0;
    int cols = 0;
    int lines = 0;
    bool falling = false;
    bool known = false;
};

SLevelShape lintLevelConfig(const std::filesystem::path& dir, int level, std::vector<STableFinding>& findings)
{
    SLevelShape shape;
    TableCheck table(dir, "theme/" + std::to_string(level) + "/LevelConfig.csv", findings);
    if (!table.present()) return shape;
    table.expectRows(kLevelConfigRows, true);
    table.expectWidth(2, kLevelConfigRows);
    int whole[kSlotTypeRow] = {};
    for (int row = 0; row < kSlotTypeRow && row < table.rowCount(); ++row) {
        const bool timing = row >= kFirstTimingRow && row <= kLastTimingRow;
        if (timing) {
            const float seconds = table.floatAt(row, kValueColumn);
            if (!(seconds >= 0.0f && seconds <= kLongestTimingSeconds)) {
                table.add(row, kValueColumn,
                          "a reel timing of " + shortNumber(seconds) + " s is not 0 to " + shortNumber(kLongestTimingSeconds) +
                              " seconds (every spin waits it out)");
            }
        } else {
            whole[row] = table.intAt(row, kValueColumn);
        }
    }
    shape.rows = whole[0];
    shape.cols = whole[1];
    shape.lines = whole[12];
    const std::string type = table.textAt(kSlotTypeRow, kValueColumn);
    shape.falling = type == "fall";
    if (table.rowCount() > kSlotTypeRow && type != "normal" && type != "fall") {
        table.add(kSlotTypeRow, kValueColumn,
                  "slot type " + quoted(type) + " is neither normal nor fall (the game keeps the previous level's type)");
    }
    const bool fourByFive = shape.rows == 4 && shape.cols == 5 && shape.lines == 50;
    const bool threeByFive = shape.rows == 3 && shape.cols == 5 && shape.lines == 30;
    const bool threeByThree = shape.rows == 3 && shape.cols == 3 && shape.lines == 25;
    if (!fourByFive && !threeByFive && !threeByThree) {
        table.add(0, kValueColumn,
                  std::to_string(shape.rows) + " rows, " + std::to_string(shape.cols) + " reels and " +
                      std::to_string(shape.lines) + " lines (rows 0, 1, 12) are none of the grids the slot logic plays: "
                      "4 x 5 with 50 lines, 3 x 5 with 30, 3 x 3 with 25");
    } else if (shape.falling && !threeByFive) {
        table.add(kSlotTypeRow, kValueColumn, "a falling level must be 3 x 5 with 30 lines");
    } else {
        shape.known = true;
    }
    return shape;
}

// The feature prizes, when the folder has them (without the table the game plays its
// built-in prizes): each row under its label, as wide as the game reads it, its values in
// the ranges the game takes (a row outside them keeps the built-in values in play).
void lintFeatures(const std::filesystem::path& dir, std::vector<STableFinding>& findings)
{
    if (!std::filesystem::exists(dir / kFeatureConfigFile)) return;
    TableCheck table(dir, kFeatureConfigFile, findings);
    if (!table.present()) return;
    table.expectRows(kFeatureRowCount, true);
    for (int row = 0; row < kFeatureRowCount && row < table.rowCount(); ++row) {
        const char* label = kFeatureRowLabels[static_cast<size_t>(row)];
        if (table.textAt(row, 0) != label) {
            table.add(row, 0, "the row is labelled " + quoted(table.textAt(row, 0)) + "; the game reads it as " + label);
        }
        const int width = kFeatureRowWidths[static_cast<size_t>(row)];
        if (table.fieldCount(row) != width + 1) {
            table.add(row, -1, std::string(label) + " holds " + std::to_string(width) + " value" + (width == 1 ? "" : "s") +
                                   " (the row has " + std::to_string(table.fieldCount(row) - 1) +
                                   "; the game keeps the built-in ones)");
            continue;
        }
        std::vector<double> values;
        for (int column = 1; column <= width; ++column) values.push_back(table.floatAt(row, column));
        const std::string problem = featureRowProblem(static_cast<EFeatureRow>(row), values);
        if (!problem.empty()) table.add(row, -1, problem + "; the game keeps the built-in values");
    }
}

// The pay table; `largestBet` (0: unknown) bounds each pay: a spin whose every line pays a
// cell's multiple wins that multiple of the bet.
void lintRewards(const std::filesystem::path& dir, int level, double largestBet, std::vector<STableFinding>& findings)
{
    TableCheck table(dir, "theme/" + std::to_string(level) + "/RewardConfig.csv", findings);
    if (!table.present()) return;
    table.expectRows(LevelData::kRewardKinds, true);
    const int width = 1 + LevelData::kRewardCounts;
    table.expectWidth(width, LevelData::kRewardKinds);
    bool somePlainSymbol = false;
    for (int row = 0; row < LevelData::kRewardKinds && row < table.rowCount(); ++row) {
        for (int column = 1; column < width; ++column) {
            const float reward = table.floatAt(row, column);
            if (reward < 0.0f) {
                table.add(row, column, "a reward cannot be negative");
            } else if (static_cast<double>(reward) * largestBet > balanceLimit()) {
                table.add(row, column,
                          "a pay of " + shortNumber(reward) + " times the bet per line makes a spin whose every line pays it " +
                              coinsText(reward * largestBet) + " coins at the largest bet (" + coinsText(largestBet) +
                              "), which " + pastTheLimit());
            }
            if (column == 1 && row < 9 && reward == 0.0f) somePlainSymbol = true;
        }
    }
    if (!somePlainSymbol && table.rowCount() > 0) {
        table.add(-1, 1, "every normal symbol pays for two; grids are filled from symbols that do not, so one "
                         "of kinds 1 to 9 must have 0 in column 1");
    }
}

} // namespace

std::vector<STableFinding> lintTables(const std::filesystem::path& dir, std::span<const int> levels)
{
    std::vector<STableFinding> findings;
    lintLevelUp(dir, findings);
    const double largestBet = lintMaxBet(dir, findings);
    lintFeatures(dir, findings);
    // Each line set is checked against the grid of the first listed level that plays it.
    int rowsOf30 = 0, rowsOf50 = 0, rowsOf25 = 0;
    int levelOf30 = 0, levelOf50 = 0, levelOf25 = 0;
    for (const int level : levels) {
        const SLevelShape shape = lintLevelConfig(dir, level, findings);
        lintRewards(dir, level, largestBet, findings);
        if (!shape.known) continue;
        int& rows = shape.lines == 50 ? rowsOf50 : shape.lines == 30 ? rowsOf30 : rowsOf25;
        int& owner = shape.lines == 50 ? levelOf50 : shape.lines == 30 ? levelOf30 : levelOf25;
        if (rows == 0) {
            rows = shape.rows;
            owner = level;
        }
    }
    lintLines(dir, "theme/2/LineConfig.csv", 30, LineData::kReels, rowsOf30, levelOf30, findings);
    lintLines(dir, "LineConfig50.csv", 50, LineData::kReels, rowsOf50, levelOf50, findings);
    lintLines(dir, "LineConfig25.csv", 25, 3, rowsOf25, levelOf25, findings);
    // Tables in the order they were checked, each from its top row down.
    std::vector<std::string> order;
    for (const STableFinding& finding : findings) {
        if (std::find(order.begin(), order.end(), finding.file) == order.end()) order.push_back(finding.file);
    }
    const auto rank = [&order](const STableFinding& finding) {
        return std::make_tuple(std::find(order.begin(), order.end(), finding.file) - order.begin(), finding.row,
                               finding.column);
    };
    std::stable_sort(findings.begin(), findings.end(),
                     [&rank](const STableFinding& a, const STableFinding& b) { return rank(a) < rank(b); });
    return findings;
}

std::string describeFinding(const STableFinding& finding)
{
    std::string text = finding.file;
    if (finding.line > 0) text += ":" + std::to_string(finding.line);
    text += ": ";
    if (finding.row >= 0) text += "row " + std::to_string(finding.row) + (finding.column >= 0 ? ", " : ": ");
    if (finding.column >= 0) text += "column " + std::to_string(finding.column) + ": ";
    return text + finding.message;
}

std::string describeFirstFinding(const std::vector<STableFinding>& findings)
{
    std::string text = describeFinding(findings.front());
    if (findings.size() > 1) text += " (and " + std::to_string(findings.size() - 1) + " more)";
    return text;
}
