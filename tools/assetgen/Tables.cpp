// Tables: CSV parsing and the level tables with their fallbacks.
#include "Tables.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace assetgen {

// Turns the CSV files of a folder into one Tables value. loadTables walks the levels and the line
// files, reads them through readCsv and parseCsv, and picks cells by fixed position with cellAt,
// so a row's meaning depends on its place alone. parseCsv is a single pass with two flags:
// `quoted` suspends the meaning of commas and line ends, and `any` tells a line with content from
// a blank one. Blank lines yield no row and so do not count in those positions.
std::vector<std::vector<std::string>> parseCsv(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string cell;
  bool quoted = false;
  bool any = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // Inside quotes a doubled quote is one literal quote: "a""b" reads as a"b. This test must
      // come before the closing-quote test, which would otherwise end the cell at the first of the
      // pair.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        cell += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        cell += c;
      }
      continue;
    }
    if (c == '"') {
      quoted = true;
      any = true;
    } else if (c == ',') {
      row.push_back(cell);
      cell.clear();
      any = true;
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      if (any || !cell.empty()) {
        row.push_back(cell);
        rows.push_back(row);
      }
      row.clear();
      cell.clear();
      any = false;
    } else {
      cell += c;
      any = true;
    }
  }
  // Text without a final line end still has its last row pending here.
  if (any || !cell.empty()) {
    row.push_back(cell);
    rows.push_back(row);
  }
  return rows;
}

namespace {

bool readCsv(const std::filesystem::path& file, std::vector<std::vector<std::string>>& rows) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::stringstream buffer;
  buffer << in.rdbuf();
  rows = parseCsv(buffer.str());
  return true;
}

std::string cellAt(const std::vector<std::vector<std::string>>& rows, size_t r, size_t c) {
  if (r >= rows.size() || c >= rows[r].size()) return "";
  return rows[r][c];
}

// Only positive values replace a default: a zero geometry would draw nothing.
void readInt(const std::vector<std::vector<std::string>>& rows, size_t r, int& value) {
  const int v = std::atoi(cellAt(rows, r, 1).c_str());
  if (v > 0) value = v;
}

void loadGeometry(const std::filesystem::path& file, LevelGeometry& g, Tables& tables) {
  std::vector<std::vector<std::string>> rows;
  if (!readCsv(file, rows)) {
    tables.missing.push_back(file.string());
    return;
  }
  readInt(rows, 0, g.rows);
  readInt(rows, 1, g.columns);
  readInt(rows, 3, g.columnStep);
  readInt(rows, 4, g.rowStep);
  readInt(rows, 5, g.marginAbove);
  readInt(rows, 6, g.marginBelow);
  readInt(rows, 7, g.symbolSize);
  readInt(rows, 12, g.lineCount);
  // Unlike the numbers above, this is assigned whenever the file opens: a table without row 13
  // gives false, not the default the caller set.
  g.falling = cellAt(rows, 13, 1) == "fall";
}

}  // namespace

Tables loadTables(const std::filesystem::path& dir) {
  Tables tables;
  for (int level = 1; level <= kLevelCount; ++level) {
    const auto theme = dir / "theme" / std::to_string(level);
    LevelGeometry& g = tables.geometry[level - 1];
    // Levels 2, 3 and 5 fall by default; this survives only when LevelConfig.csv cannot be read.
    g.falling = level != 1 && level != 4;
    loadGeometry(theme / "LevelConfig.csv", g, tables);

    std::vector<std::vector<std::string>> rows;
    if (!readCsv(theme / "RewardConfig.csv", rows)) {
      tables.missing.push_back((theme / "RewardConfig.csv").string());
      continue;
    }
    tables.hasRewards[level - 1] = true;
    for (size_t r = 0; r < rows.size() && r < static_cast<size_t>(kKindCount); ++r) {
      for (size_t c = 1; c <= 4; ++c) {
        // Column c pays for c + 1 symbols: row 0, column 3 lands in rewards[level - 1][0][2], kind
        // 1 with four on a line.
        tables.rewards[level - 1][r][c - 1] = std::strtof(cellAt(rows, r, c).c_str(), nullptr);
      }
    }
  }
  const std::pair<int, std::filesystem::path> lineFiles[] = {
      {30, dir / "theme" / "2" / "LineConfig.csv"}, {25, dir / "LineConfig25.csv"}, {50, dir / "LineConfig50.csv"}};
  for (const auto& [count, file] : lineFiles) {
    std::vector<std::vector<std::string>> rows;
    if (!readCsv(file, rows)) {
      tables.missing.push_back(file.string());
      continue;
    }
    for (size_t r = 0; r < rows.size() && r < static_cast<size_t>(count); ++r) {
      std::array<int, 5> line{};
      for (size_t c = 1; c <= 5; ++c) line[c - 1] = std::atoi(cellAt(rows, r, c).c_str());
      // The key appears with the first row read, so a missing or empty file leaves no entry for
      // its count.
      tables.lines[count].push_back(line);
    }
  }
  // The grants: a row the game would not take keeps the built-in grant, as in the game.
  std::vector<std::vector<std::string>> features;
  // This file is optional: its absence is not added to `missing`.
  if (readCsv(dir / kFeatureConfigFile, features)) {
    const auto grant = [&features](EFeatureRow row, int& to) {
      const int value = std::atoi(cellAt(features, static_cast<size_t>(row), 1).c_str());
      const std::vector<double> values = {static_cast<double>(value)};
      // Converting back and comparing demands the exact spelling: "12" passes, while "012" and
      // "12x" do not, although atoi reads 12 from both.
      if (std::to_string(value) == cellAt(features, static_cast<size_t>(row), 1) && featureRowProblem(row, values).empty()) {
        to = value;
      }
    };
    grant(EFeatureRow::FreeSpinsGranted, tables.freeSpinsGranted);
    grant(EFeatureRow::FreeSpinsAllLamps, tables.freeSpinsAllLamps);
  }
  return tables;
}

}  // namespace assetgen
