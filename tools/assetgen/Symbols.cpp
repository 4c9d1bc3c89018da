// Symbols: nine normal symbols (four themed icons, five card ranks), wild, scatter and bonus
// for each level, plus the reel frame and the level-5 wild column.
#include "Art.h"

#include "Shapes.h"

#include "slot/SymbolNames.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

// Draws one slot symbol at a time into a square of side s, and also the frame and wild column that
// go with the reels. drawSymbol picks the level's theme, centres the square and sends the kind
// number to an icon, a rank, or the wild, scatter or bonus helper. The helpers size everything as
// a fraction of s, so a symbol keeps its proportions at any resolution. drawReelFrame and
// drawWildColumn mostly use fixed units instead and depend on the canvas size they are given. The
// tones here are indexed by rank, 0 to 4.
const Tone kRankTones[5] = {Tone::Red, Tone::Blue, Tone::Purple, Tone::Green, Tone::Orange};

void glowDisc(cairo_t* cr, double s, const Rgba& colour, double strength) {
  setRadialGradient(cr, s / 2, s / 2, s * 0.5, colour.withAlpha(strength), colour.withAlpha(0));
  cairo_arc(cr, s / 2, s / 2, s * 0.5, 0, 2 * M_PI);
  cairo_fill(cr);
}

// Lays a smaller rounded square over a gold one, leaving a rim 0.04 s wide. For s = 100 the gold
// spans 5 to 95 and the coloured face 9 to 91.
void specialTile(cairo_t* cr, double s, const Rgba& top, const Rgba& bottom) {
  const double m = s * 0.05;
  roundedRect(cr, m, m, s - 2 * m, s - 2 * m, s * 0.16);
  setVerticalGradient(cr, 0, s, ui::kFrameGold.lighter(0.3), ui::kFrameDark);
  cairo_fill(cr);
  roundedRect(cr, m + s * 0.04, m + s * 0.04, s - 2 * m - s * 0.08, s - 2 * m - s * 0.08, s * 0.13);
  setVerticalGradient(cr, 0, s, top, bottom);
  cairo_fill(cr);
}

// The index must be 0 to 4, as it goes unchecked into both the tone and the name tables. The tone
// takes in 15% of the theme accent, so ranks shift slightly in colour from level to level.
void drawRank(cairo_t* cr, double s, int index, const LevelTheme& theme) {
  glowDisc(cr, s, theme.glow, 0.25);
  const Rgba c = toneColour(kRankTones[index]).mix(theme.accent, 0.15);
  TextStyle style;
  style.size = s * (index == 4 ? 0.56 : 0.7);
  style.top = c.lighter(0.75);
  style.bottom = c;
  style.outline = hex(0xffffff);
  style.outlineWidth = s * 0.035;
  drawText(cr, SymbolNames::kRanks[static_cast<size_t>(index)], s / 2, s / 2 + s * 0.02, style, Align::Centre, s * 0.9);
  // A second, dark inner outline keeps the rank readable on light reels.
  style.outline = c.darker(0.7);
  style.outlineWidth = s * 0.015;
  style.shadow = false;
  // Repeats the text at the same place and size, so the thin dark outline covers only the inner
  // part of the white one: for s = 200 the widths are 3 and 7. The shadow is off because it would
  // fall on the white rim already drawn.
  drawText(cr, SymbolNames::kRanks[static_cast<size_t>(index)], s / 2, s / 2 + s * 0.02, style, Align::Centre, s * 0.9);
}

// The theme is not used, so the wild looks the same on every level.
void drawWild(cairo_t* cr, double s, const LevelTheme& theme) {
  specialTile(cr, s, hex(0x9a30d0), hex(0x3a0a60));
  drawShape(cr, Shape::Crown, s / 2, s * 0.32, s * 0.42, hex(0xf4c030));
  TextStyle t = toneStyle(s * 0.3, Tone::Gold);
  t.outline = hex(0x2a0040);
  drawText(cr, "WILD", s / 2, s * 0.7, t, Align::Centre, s * 0.82);
  (void)theme;
}

void drawScatter(cairo_t* cr, double s, const LevelTheme& theme) {
  glowDisc(cr, s, hex(0xfff080), 0.6);
  // starPath only leaves a path and fillShaded consumes it, so the calls must stay in pairs. The
  // eight-pointed star goes first, as a backing for the smaller five-pointed one on the same
  // centre.
  starPath(cr, s / 2, s * 0.42, s * 0.4, 0.48, 8);
  fillShaded(cr, hex(0xf06020), 0, s, s * 0.02);
  starPath(cr, s / 2, s * 0.42, s * 0.28, 0.5, 5);
  fillShaded(cr, hex(0xffd830), 0, s, s * 0.015);
  drawText(cr, "FREE", s / 2, s * 0.8, toneStyle(s * 0.24, Tone::Red), Align::Centre, s * 0.9);
  (void)theme;
}

void drawBonus(cairo_t* cr, double s, const LevelTheme& theme) {
  specialTile(cr, s, hex(0x2a9a40), hex(0x0a3a18));
  // Half of the ball's colour comes from the level accent, which is the only part of the bonus
  // symbol that varies by level.
  drawShape(cr, Shape::Ball, s / 2, s * 0.38, s * 0.44, theme.accent.mix(hex(0xff4060), 0.5));
  drawText(cr, "BONUS", s / 2, s * 0.77, toneStyle(s * 0.22, Tone::Gold), Align::Centre, s * 0.84);
}

}  // namespace

void drawSymbol(Canvas& c, int level, int kind) {
  cairo_t* cr = c.cr();
  const double s = std::min(c.width(), c.height());
  const LevelTheme& theme = levelTheme(level);
  // Symbols are square; a wider or taller picture centres the square.
  cairo_translate(cr, (c.width() - s) / 2, (c.height() - s) / 2);
  // Kinds 1 to 4 are themed icons, 5 to 9 ranks, 10 wild and 11 scatter; any other value, 0
  // included, draws the bonus. The subtractions turn kinds into zero-based table indexes.
  if (kind >= 1 && kind <= 4) {
    glowDisc(cr, s, theme.glow, 0.45);
    drawShape(cr, theme.highSymbols[kind - 1], s / 2, s / 2, s * 0.82, theme.highColours[kind - 1]);
  } else if (kind >= 5 && kind <= 9) {
    drawRank(cr, s, kind - 5, theme);
  } else if (kind == 10) {
    drawWild(cr, s, theme);
  } else if (kind == 11) {
    drawScatter(cr, s, theme);
  } else {
    drawBonus(cr, s, theme);
  }
}

void drawReelFrame(Canvas& c, int level, const LevelGeometry& g) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  const LevelTheme& theme = levelTheme(level);
  roundedRect(cr, 0, 0, w, h, 16);
  setVerticalGradient(cr, 0, h, theme.accent.lighter(0.4), theme.accent.darker(0.45));
  cairo_fill(cr);
  roundedRect(cr, 4, 4, w - 8, h - 8, 13);
  setColour(cr, theme.accent.darker(0.55));
  cairo_fill(cr);
  // Reel window: dark columns with a light centre band, one per reel.
  const double wx = 10, wy = 10, ww = w - 20, wh = h - 20;
  roundedRect(cr, wx, wy, ww, wh, 8);
  setColour(cr, theme.tile.darker(0.55));
  cairo_fill(cr);
  for (int col = 0; col < g.columns; ++col) {
    const double cx = wx + 82 + col * g.columnStep;
    // Caps a column at 160 wide and takes 4 off each side. A step of 120 gives half = 56 and an
    // 8-unit gap between neighbours; a step of 200 gives 76. Dividing by 2.0 keeps the half unit
    // of an odd step.
    const double half = std::min(g.columnStep, 160) / 2.0 - 4;
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - half, 0, cx + half, 0);
    const Rgba mid = theme.tile.lighter(0.12), edge = theme.tile.darker(0.45);
    cairo_pattern_add_color_stop_rgba(p, 0, edge.r, edge.g, edge.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.5, mid.r, mid.g, mid.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, edge.r, edge.g, edge.b, 1);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, cx - half, wy + 2, 2 * half, wh - 4);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this releases only the one from the
    // create call; without it each column would leak a pattern.
    cairo_pattern_destroy(p);
  }
  // Shade at the top and bottom of the window so symbols roll in and out of view.
  for (int side = 0; side < 2; ++side) {
    const double y0 = side == 0 ? wy : wy + wh - 26;
    // The two passes mirror each other: the top band fades from dark to clear going down, the
    // bottom band from clear to dark.
    setVerticalGradient(cr, y0, y0 + 26, hex(0x000000, side == 0 ? 0.55 : 0),
                        hex(0x000000, side == 0 ? 0 : 0.55));
    cairo_rectangle(cr, wx, y0, ww, 26);
    cairo_fill(cr);
  }
  // Studs on the border.
  for (double x = 30; x < w - 20; x += 60) {
    // Written 5.0 because both list entries must be double for the loop's type to be deduced.
    for (double y : {5.0, h - 5}) {
      cairo_arc(cr, x, y, 2.2, 0, 2 * M_PI);
      setColour(cr, hex(0xffffff, 0.85));
      cairo_fill(cr);
    }
  }
}

void drawWildColumn(Canvas& c, int part) {
  // part 0: whole 154-wide column; 1: left half; 2: right half (drawn as part of the whole).
  cairo_t* cr = c.cr();
  const double fullW = 154, h = c.height();
  cairo_save(cr);
  // Moves the column left by half of 154, so its right half lands at x = 0. Part 1 needs no shift:
  // a 77-wide canvas simply cuts off the right half.
  if (part == 2) cairo_translate(cr, -77, 0);
  setVerticalGradient(cr, 0, h, hex(0x1a60c0), hex(0x061a48));
  cairo_rectangle(cr, 0, 0, fullW, h);
  cairo_fill(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, fullW, 0);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.85, 0.3, 0.9);
  cairo_pattern_add_color_stop_rgba(p, 0.08, 1, 0.85, 0.3, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.92, 1, 0.85, 0.3, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.85, 0.3, 0.9);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  for (int i = 0; i < 14; ++i) {
    const double y = 20 + i * 34;
    // The remainder scatters the bubbles without a generator: i = 3 gives 111 % 94 = 17, so x =
    // 47. Some cross the middle, such as i = 4 at x = 84 with radius 8, so both halves must use
    // the same formula to join up.
    cairo_arc(cr, 30 + (i * 37) % 94, y, 5 + (i % 3) * 3, 0, 2 * M_PI);
    setColour(cr, hex(0xbfefff, 0.35));
    cairo_stroke(cr);
  }
  setVerticalGradient(cr, 0, h, hex(0xffffff, 0.25), hex(0xffffff, 0));
  cairo_rectangle(cr, 20, 0, 40, h);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace assetgen
