// PayTable: symbol pages with multipliers, the specials page and the pay-lines page.
#include "PayTable.h"

#include "Art.h"
#include "Widgets.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace assetgen {
namespace {

// Draws the pay-table pages of one level with cairo: a panel and heading first, then the body
// chosen by the page number. Multipliers come from the level's row in the reward table, and the
// line diagrams from the line table that matches its line count. payPageCount and drawPayPage both
// look the lines up through levelLines, so the number of pages agrees with what can be drawn.
// Levels are 1-based and must stay within 1 to 5, since they index this five-entry array and the
// tables as level - 1.
const char* kFeature[5] = {
    "Classic reels: stop them early with a second tap.",
    "Falling symbols: collect 10 sword pieces to spin the prize wheel!",
    "Falling symbols: collect 10 map pieces to dig for treasure!",
    "Every win strikes the Titan: beat him for the whole pool!",
    "Falling symbols: wilds grow into full columns!",
};

// %g drops trailing zeros and keeps six significant digits, so 5.0 prints as "5", 2.5 as "2.5",
// and 0.1f as "0.1" without its float rounding noise.
std::string multiplier(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

// Renders the symbol on its own temporary canvas, then paints that surface shifted by half its
// size so its middle lands on (cx, cy). The restore puts back the caller's source before the
// temporary canvas goes away.
void pasteSymbol(cairo_t* cr, int level, int kind, double cx, double cy, double size) {
  Canvas symbol(static_cast<int>(size), static_cast<int>(size));
  drawSymbol(symbol, level, kind);
  cairo_save(cr);
  cairo_set_source_surface(cr, symbol.surface(), cx - size / 2, cy - size / 2);
  cairo_paint(cr);
  cairo_restore(cr);
}

TextStyle bodyStyle(double size) {
  TextStyle s = captionStyle(size);
  s.top = s.bottom = ui::kCream;
  s.outline = hex(0x140822);
  s.outlineWidth = 1.5;
  s.shadow = false;
  return s;
}

// Returns null both for a missing table and for an empty one, so callers need a single test. The
// pointer refers into tables and must not outlive it.
const std::vector<std::array<int, 5>>* levelLines(const Tables& tables, int level) {
  const auto it = tables.lines.find(tables.geometry[level - 1].lineCount);
  return it == tables.lines.end() || it->second.empty() ? nullptr : &it->second;
}

// Small diagrams of every line: one cell per reel and row, the line's cells lit.
void payLines(cairo_t* cr, const std::vector<std::array<int, 5>>& lines, const LevelGeometry& g) {
  // Each line holds five entries, so clamping the reels to 5 keeps lines[i][c] in bounds.
  const int rows = std::clamp(g.rows, 1, 6), reels = std::clamp(g.columns, 1, 5);
  // Thirty lines fill five rows of six, the last starting at y = 150 + 4 * 74 = 446. More would
  // need a sixth row at 520, so the layout switches to ten smaller diagrams per row.
  const bool dense = lines.size() > 30;
  const int perRow = dense ? 10 : 6;
  const double cell = dense ? 9 : 11, gapX = dense ? 78 : 128, gapY = 74;
  const double x0 = dense ? 50 : 90;
  for (size_t i = 0; i < lines.size(); ++i) {
    // In the wide layout i = 7 is column 1, row 1, which gives bx = 90 + 128 = 218 and by = 150 +
    // 74 = 224.
    const double bx = x0 + (i % perRow) * gapX, by = 150 + (i / perRow) * gapY;
    drawText(cr, std::to_string(i + 1), bx - 6, by + rows * (cell + 2) / 2, bodyStyle(13), Align::Right);
    for (int c = 0; c < reels; ++c) {
      for (int r = 0; r < rows; ++r) {
        // Line entries count rows from 1 at the top, while r starts at 0.
        const bool on = lines[i][c] == r + 1;
        cairo_rectangle(cr, bx + c * (cell + 2), by + r * (cell + 2), cell, cell);
        setColour(cr, on ? hex(0xffd040) : hex(0xffffff, 0.15));
        cairo_fill(cr);
      }
    }
  }
}

}  // namespace

int payPageCount(const Tables& tables, int level) {
  return levelLines(tables, level) ? 3 : 2;
}

void drawPayPage(Canvas& c, const Tables& tables, int level, int page) {
  cairo_t* cr = c.cr();
  const double w = c.width();
  const LevelTheme& theme = levelTheme(level);
  PanelSpec spec;
  spec.title = "PAY TABLE";
  spec.tone = Tone::Purple;
  drawPanel(c, spec);
  drawText(cr, std::string(theme.name) + "  -  page " + std::to_string(page), w / 2, 92,
           toneStyle(22, Tone::Gold), Align::Centre);
  const auto& rewards = tables.rewards[level - 1];
  // Without loaded rewards page 1 shows "-" for every count and page 2 leaves its multipliers out.
  const bool known = tables.hasRewards[level - 1];

  if (page == 1) {
    for (int kind = 1; kind <= 9; ++kind) {
      const int i = kind - 1;
      // Three symbols per row: kind 5 has i = 4, so it sits at cx = 335, cy = 278.
      const double cx = 70 + (i % 3) * 265, cy = 160 + (i / 3) * 118;
      drawInset(cr, cx - 50, cy - 52, 250, 104, 14);
      pasteSymbol(cr, level, kind, cx + 5, cy, 92);
      // Counts printed so far, kept apart from count so that skipped entries leave no gap.
      int line = 0;
      for (int count = 5; count >= 2; --count) {
        // Column 0 holds the pay for two of a kind, so five of a kind is column 3.
        const float v = rewards[kind - 1][count - 2];
        if (known && v <= 0) continue;
        const double ty = cy - 33 + line * 22;
        drawText(cr, std::to_string(count) + "x", cx + 72, ty, toneStyle(17, Tone::Gold), Align::Left);
        drawText(cr, known ? multiplier(v) : "-", cx + 188, ty, bodyStyle(17), Align::Right);
        ++line;
      }
    }
    drawText(cr, "Wins pay the multiplier times the bet per line, left to right.", w / 2, 500,
             bodyStyle(16), Align::Centre, w - 80);
    return;
  }
  if (page == 2) {
    const struct { int kind; const char* title; const char* text; } specials[3] = {
        {10, "WILD", "Stands in for the symbol that leads the line."},
        {11, "FREE SPINS", "Scatter wins start free spins: all wins are added up."},
        {12, "BONUS", "Opens the ball game: every ball falls into a prize."},
    };
    for (int i = 0; i < 3; ++i) {
      const double cy = 170 + i * 110;
      drawInset(cr, 60, cy - 50, w - 120, 100, 14);
      pasteSymbol(cr, level, specials[i].kind, 120, cy, 90);
      drawText(cr, specials[i].title, 190, cy - 20, toneStyle(26, Tone::Gold), Align::Left);
      drawText(cr, specials[i].text, 190, cy + 18, bodyStyle(18), Align::Left, w - 280);
      // Column 3 is five of a kind, as on page 1.
      const float five = rewards[specials[i].kind - 1][3];
      if (known && five > 0) {
        drawText(cr, "5x  " + multiplier(five), w - 80, cy - 20, bodyStyle(20), Align::Right);
      }
    }
    drawText(cr, kFeature[level - 1], w / 2, 500, toneStyle(18, Tone::Orange), Align::Centre, w - 80);
    return;
  }
  const auto* lines = levelLines(tables, level);
  if (!lines) return;
  drawText(cr, std::to_string(lines->size()) + " PAY LINES", w / 2, 125, toneStyle(24, Tone::Gold), Align::Centre);
  payLines(cr, *lines, tables.geometry[level - 1]);
}

}  // namespace assetgen
