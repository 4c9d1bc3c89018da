// PayTable: symbol pages with multipliers, the specials page and the pay-lines page, each
// showing only what the level can land (SlotDeal).
#include "PayTable.h"

#include "Art.h"
#include "Widgets.h"

#include "lobby/LevelMapTable.h"
#include "slot/SlotDeal.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace assetgen {
namespace {

// Draws the pay-table pages of one level and can also put their content into words. payPages
// decides which pages a level has, and the three public functions all go through it, so a page
// number means the same page in each. Which symbols a page shows is settled by landsOn, which asks
// SlotDeal, while levelLines supplies the line table or null. Levels, symbol kinds and pages count
// from 1, so arrays are indexed with one less.
const char* kFeature[5] = {
    "Classic reels: stop them early with a second tap.",
    "Falling symbols: collect 10 sword pieces to spin the prize wheel!",
    "Falling symbols: collect 10 map pieces to dig for treasure!",
    "Every win strikes the Titan: beat him for the whole pool!",
    "Falling symbols: wilds grow into full columns!",
};

// %g drops needless decimals: 30.0 reads "30" and 2.5 reads "2.5". It keeps six significant
// digits, so values from 1000000 up turn to exponent form.
std::string multiplier(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

// Draws the symbol on a canvas of its own, then paints that centred on (cx, cy). The save and
// restore pair gives the caller's source back afterwards.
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

// Null stands for both a missing and an empty table, so callers need one test. Otherwise the
// pointer leads into tables and is valid no longer than it.
const std::vector<std::array<int, 5>>* levelLines(const Tables& tables, int level) {
  const auto it = tables.lines.find(tables.geometry[level - 1].lineCount);
  return it == tables.lines.end() || it->second.empty() ? nullptr : &it->second;
}

// Small diagrams of every line: one cell per reel and row, the line's cells lit.
void payLines(cairo_t* cr, const std::vector<std::array<int, 5>>& lines, const LevelGeometry& g) {
  // A line holds five entries, one per reel, so more than 5 reels would make lines[i][c] read past
  // the array.
  const int rows = std::clamp(g.rows, 1, 6), reels = std::clamp(g.columns, 1, 5);
  // More than 30 lines switch to smaller cells, ten diagrams to a row. Fifty lines then take five
  // rows, the last starting at 150 + 4 * 74 = 446, the same height as thirty lines at six to a
  // row.
  const bool dense = lines.size() > 30;
  const int perRow = dense ? 10 : 6;
  const double cell = dense ? 9 : 11, gapX = dense ? 78 : 128, gapY = 74;
  const double x0 = dense ? 50 : 90;
  for (size_t i = 0; i < lines.size(); ++i) {
    const double bx = x0 + (i % perRow) * gapX, by = 150 + (i / perRow) * gapY;
    drawText(cr, std::to_string(i + 1), bx - 6, by + rows * (cell + 2) / 2, bodyStyle(13), Align::Right);
    for (int c = 0; c < reels; ++c) {
      for (int r = 0; r < rows; ++r) {
        // Entries count rows from 1 at the top, so 1 lights r = 0. An entry outside 1 to rows
        // leaves its reel unlit.
        const bool on = lines[i][c] == r + 1;
        cairo_rectangle(cr, bx + c * (cell + 2), by + r * (cell + 2), cell, cell);
        setColour(cr, on ? hex(0xffd040) : hex(0xffffff, 0.15));
        cairo_fill(cr);
      }
    }
  }
}

enum class PayPage { Symbols, Specials, Lines };

struct Special {
  int kind;
  const char* title;
  const char* text;
};
// The kinds must stay within the 10 to 12 that payPages tests, or a level landing only a new one
// would get no specials page.
constexpr Special kSpecials[] = {
    {10, "WILD", "Stands in for the symbol that leads the line."},
    {11, "FREE SPINS", "Scatter wins start free spins: all wins are added up."},
    {12, "BONUS", "Opens the ball game: every ball falls into a prize."},
};

// Whether symbol `kind` can land on `level`'s grid.
bool landsOn(const Tables& tables, int level, int kind) {
  const LevelGeometry& g = tables.geometry[level - 1];
  // Column 0 is the two-of-a-kind multiplier, as reward columns are indexed by count - 2.
  return SlotDeal::canShow(kind, tables.rewards[level - 1][kind - 1][0], g.rows, g.lineCount);
}

std::vector<int> landingKinds(const Tables& tables, int level, int first, int last) {
  std::vector<int> kinds;
  for (int kind = first; kind <= last; ++kind) {
    if (landsOn(tables, level, kind)) kinds.push_back(kind);
  }
  return kinds;
}

// The level's pages in order: its symbols, the specials it can land, its pay lines.
std::vector<PayPage> payPages(const Tables& tables, int level) {
  std::vector<PayPage> pages{PayPage::Symbols};
  // Specials must come straight after Symbols, because drawPayPage looks for them at pages[1].
  if (!landingKinds(tables, level, 10, 12).empty()) pages.push_back(PayPage::Specials);
  if (levelLines(tables, level)) pages.push_back(PayPage::Lines);
  return pages;
}

// The normal symbols the level lands, three to a row (rows centred when fewer than three),
// with their multipliers; the level's feature line closes the page when no specials page
// follows to carry it.
void drawSymbolsPage(Canvas& c, const Tables& tables, int level, bool specialsFollow) {
  cairo_t* cr = c.cr();
  const double w = c.width();
  const auto& rewards = tables.rewards[level - 1];
  const bool known = tables.hasRewards[level - 1];
  const std::vector<int> kinds = landingKinds(tables, level, 1, 9);
  // Rounds up to whole rows: 7 symbols give 9 / 3 = 3. Each missing row lowers the top by half a
  // row, 59, so two rows start at 219 instead of 160.
  const int rowCount = static_cast<int>(kinds.size() + 2) / 3;
  const double top = 160 + (3 - rowCount) * 118 / 2.0;
  for (size_t i = 0; i < kinds.size(); ++i) {
    const int kind = kinds[i];
    const double cx = 70 + static_cast<double>(i % 3) * 265, cy = top + static_cast<double>(i / 3) * 118;
    drawInset(cr, cx - 50, cy - 52, 250, 104, 14);
    pasteSymbol(cr, level, kind, cx + 5, cy, 92);
    int line = 0;
    for (int count = 5; count >= 2; --count) {
      const float v = rewards[kind - 1][count - 2];
      // A count that pays nothing is skipped without advancing line, so the rest close up. Without
      // reward data each count stays and shows a dash.
      if (known && v <= 0) continue;
      const double ty = cy - 33 + line * 22;
      drawText(cr, std::to_string(count) + "x", cx + 72, ty, toneStyle(17, Tone::Gold), Align::Left);
      drawText(cr, known ? multiplier(v) : "-", cx + 188, ty, bodyStyle(17), Align::Right);
      ++line;
    }
  }
  const double footer = specialsFollow ? 500 : 470;
  drawText(cr, "Wins pay the multiplier times the bet per line, left to right.", w / 2, footer, bodyStyle(16),
           Align::Centre, w - 80);
  if (!specialsFollow) drawText(cr, kFeature[level - 1], w / 2, 505, toneStyle(18, Tone::Orange), Align::Centre, w - 80);
}

// The wild, the scatter and the bonus, as far as the level lands them.
void drawSpecialsPage(Canvas& c, const Tables& tables, int level) {
  cairo_t* cr = c.cr();
  const double w = c.width();
  const auto& rewards = tables.rewards[level - 1];
  const bool known = tables.hasRewards[level - 1];
  int shown = 0;
  for (const Special& special : kSpecials) {
    if (!landsOn(tables, level, special.kind)) continue;
    // shown advances only for specials that are drawn, so the boxes leave no gap: centres at 170,
    // 280 and 390.
    const double cy = 170 + shown++ * 110;
    drawInset(cr, 60, cy - 50, w - 120, 100, 14);
    pasteSymbol(cr, level, special.kind, 120, cy, 90);
    drawText(cr, special.title, 190, cy - 20, toneStyle(26, Tone::Gold), Align::Left);
    drawText(cr, special.text, 190, cy + 18, bodyStyle(18), Align::Left, w - 280);
    const float five = rewards[special.kind - 1][3];
    if (known && five > 0) drawText(cr, "5x  " + multiplier(five), w - 80, cy - 20, bodyStyle(20), Align::Right);
  }
  drawText(cr, kFeature[level - 1], w / 2, 500, toneStyle(18, Tone::Orange), Align::Centre, w - 80);
}

}  // namespace

int payPageCount(const Tables& tables, int level) {
  return static_cast<int>(payPages(tables, level).size());
}

void drawPayPage(Canvas& c, const Tables& tables, int level, int page) {
  cairo_t* cr = c.cr();
  const double w = c.width();
  PanelSpec spec;
  spec.title = "PAY TABLE";
  spec.tone = Tone::Purple;
  drawPanel(c, spec);
  drawText(cr, std::string(LevelMapTable::levelName(level)) + "  -  page " + std::to_string(page), w / 2, 92,
           toneStyle(22, Tone::Gold), Align::Centre);
  const std::vector<PayPage> pages = payPages(tables, level);
  // A page number out of range falls to the lines page instead of indexing pages. If there is no
  // line table either, only the panel and its heading remain.
  const PayPage kind = page >= 1 && page <= static_cast<int>(pages.size()) ? pages[page - 1] : PayPage::Lines;
  if (kind == PayPage::Symbols) {
    drawSymbolsPage(c, tables, level, pages.size() > 1 && pages[1] == PayPage::Specials);
    return;
  }
  if (kind == PayPage::Specials) {
    drawSpecialsPage(c, tables, level);
    return;
  }
  const auto* lines = levelLines(tables, level);
  if (!lines) return;
  drawText(cr, std::to_string(lines->size()) + " PAY LINES", w / 2, 125, toneStyle(24, Tone::Gold), Align::Centre);
  payLines(cr, *lines, tables.geometry[level - 1]);
}

std::string payPageWords(const Tables& tables, int level, int page) {
  // Uses the same page list and landing test as drawPayPage, so a change to what a page shows has
  // to be made here as well. A page out of range gives an empty text.
  const std::vector<PayPage> pages = payPages(tables, level);
  if (page < 1 || page > static_cast<int>(pages.size())) return "";
  std::string words;
  // The separator goes in only when words already holds a part, as in "WILD / BONUS".
  const auto part = [&words](const std::string& text) { words += (words.empty() ? "" : " / ") + text; };
  switch (pages[page - 1]) {
  case PayPage::Symbols:
    for (int kind : landingKinds(tables, level, 1, 9)) {
      std::string tile = "#" + std::to_string(kind);
      for (int count = 5; count >= 2; --count) {
        const float v = tables.rewards[level - 1][kind - 1][count - 2];
        if (v > 0) tile += " " + std::to_string(count) + "x " + multiplier(v);
      }
      part(tile);
    }
    break;
  case PayPage::Specials:
    for (const Special& special : kSpecials) {
      if (landsOn(tables, level, special.kind)) part(special.title);
    }
    break;
  case PayPage::Lines:
    if (const auto* lines = levelLines(tables, level)) part(std::to_string(lines->size()) + " PAY LINES");
    break;
  }
  return words;
}

}  // namespace assetgen
