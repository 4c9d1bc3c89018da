// Scenes: full-screen backgrounds (levels, loading splash, double-up table, ball board, dig
// ground) and the light rays behind celebrations.
#include "Art.h"

#include "Random.h"
#include "Shapes.h"
#include "Widgets.h"

#include <cmath>

namespace assetgen {
namespace {

// Paints full-canvas pictures with cairo from back to front: a gradient first, then light and
// scattered detail, then text and panels. The level, loading and dig scenes end with a vignette
// that darkens whatever lies under it. The public functions read the size from the canvas and hand
// the bare cairo context to the small helpers, which leave no path behind. Scattered detail comes
// from seeded generators, so a seed and the order of its draws fix the picture. Since y grows
// downward, positions measured from the bottom are written as h minus y.
void skyGradient(cairo_t* cr, double w, double h, const Rgba& top, const Rgba& bottom) {
  setVerticalGradient(cr, 0, h, top, bottom);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
}

// Darkens the edges with a radial gradient that is clear inside 0.35 h and reaches 60% black at
// 0.7 w. It paints the whole surface, and cairo carries the last stop on beyond the outer circle,
// so far corners stay dark. Anything drawn after it keeps full brightness.
void vignette(cairo_t* cr, double w, double h) {
  cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, h * 0.35, w / 2, h / 2, w * 0.7);
  cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.6);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
}

// Each disc takes four draws in a fixed order: x, y, radius, then alpha. An extra or reordered
// draw changes this disc and the ones after it. Keep to one draw per argument list, because C++
// does not fix the order in which arguments are evaluated.
void bokeh(cairo_t* cr, double w, double h, const Rgba& colour, int count, std::uint32_t seed) {
  Random rnd(seed);
  for (int i = 0; i < count; ++i) {
    const double x = rnd.range(0, w), y = rnd.range(0, h), r = rnd.range(4, 28);
    setRadialGradient(cr, x, y, r, colour.withAlpha(rnd.range(0.15, 0.45)), colour.withAlpha(0));
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

// Scatters four-pointed stars over the top 70% of the canvas. The drawn radius is doubled for the
// points, so r = 3 gives tips at 6 and, with ratio 0.25, notches at 1.5.
void sparkles(cairo_t* cr, double w, double h, int count, std::uint32_t seed) {
  Random rnd(seed);
  for (int i = 0; i < count; ++i) {
    const double x = rnd.range(0, w), y = rnd.range(0, h * 0.7), r = rnd.range(1.5, 5);
    starPath(cr, x, y, r * 2, 0.25, 4);
    setColour(cr, hex(0xffffff, rnd.range(0.4, 0.9)));
    cairo_fill(cr);
  }
}

// A silhouette band along the bottom, different per level.
void silhouette(cairo_t* cr, double w, double h, int level, const Rgba& colour) {
  setColour(cr, colour);
  cairo_move_to(cr, 0, h);
  switch (level) {
    case 1:  // rolling hills
      // Two sines of unrelated wavelength keep the hills from visibly repeating; together they
      // move the line at most 44 units from 0.78 h.
      for (double x = 0; x <= w; x += 8) cairo_line_to(cr, x, h * 0.78 + 30 * std::sin(x / 140) + 14 * std::sin(x / 47));
      break;
    case 2:  // castle battlements
      for (double x = 0; x <= w; x += 40) {
        // Integer division groups x into runs of 200, and odd runs stand 60 higher as towers: x =
        // 160 gives 0 (wall), x = 240 gives 1 (tower). Each 40-unit step is a 20-wide tooth and a
        // gap 16 lower.
        const double top = h * 0.74 + ((static_cast<int>(x) / 200) % 2 ? -60 : 0);
        cairo_line_to(cr, x, top);
        cairo_line_to(cr, x + 20, top);
        cairo_line_to(cr, x + 20, top + 16);
        cairo_line_to(cr, x + 40, top + 16);
      }
      break;
    case 3:  // sea waves
      for (double x = 0; x <= w; x += 6) cairo_line_to(cr, x, h * 0.82 + 10 * std::sin(x / 30));
      break;
    case 4:  // jagged mountains
      for (double x = 0; x <= w; x += 90) {
        cairo_line_to(cr, x, h * 0.8);
        // The sine of x in radians serves as a repeatable scatter of peak heights between 0.45 h
        // and 0.65 h: x = 0 gives 0.55 h, x = 90 about 0.64 h.
        cairo_line_to(cr, x + 45, h * (0.55 + 0.1 * std::sin(x)));
      }
      break;
    default:  // coral reef
      // The absolute value folds the sine into rounded humps up to 40 high that meet in sharp dips
      // at 0.84 h. Level 5 and any level without its own case end up here.
      for (double x = 0; x <= w; x += 10) cairo_line_to(cr, x, h * 0.84 - std::fabs(40 * std::sin(x / 60)));
      break;
  }
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  cairo_fill(cr);
}

}  // namespace

// Builds wedges as one path, clips to them and paints a fading gradient through the clip. Each
// wedge fills half its share of the circle: 12 rays give 15 degree wedges every 30 degrees. With
// zero rays the clip is empty and only the white centre glow shows.
void drawRays(Canvas& c, const Rgba& colour, int rays) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height(), r = std::min(w, h) / 2;
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  for (int i = 0; i < rays; ++i) {
    const double a = i * 2 * M_PI / rays;
    cairo_move_to(cr, 0, 0);
    cairo_arc(cr, 0, 0, r, a, a + M_PI / rays);
    cairo_close_path(cr);
  }
  cairo_clip(cr);
  setRadialGradient(cr, 0, 0, r, colour.withAlpha(0.85), colour.withAlpha(0));
  cairo_paint(cr);
  // Drops both the wedge clip and the shifted origin, so the centre glow below is a full disc and
  // uses canvas coordinates again.
  cairo_restore(cr);
  setRadialGradient(cr, w / 2, h / 2, r * 0.45, hex(0xffffff, 0.7), hex(0xffffff, 0));
  cairo_paint(cr);
}

void drawLevelScene(Canvas& c, int level) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  const LevelTheme& theme = levelTheme(level);
  skyGradient(cr, w, h, theme.skyTop, theme.skyBottom);
  // Light burst behind the reels.
  cairo_save(cr);
  cairo_translate(cr, w / 2, h * 0.45);
  for (int i = 0; i < 24; ++i) {
    const double a = i * M_PI / 12;
    cairo_move_to(cr, 0, 0);
    // The wedges are 6 degrees wide, one every 15 degrees. Their radius w exceeds the gradient's
    // 0.6 w, so the light fades out before the arcs end and no rim shows.
    cairo_arc(cr, 0, 0, w, a, a + M_PI / 30);
    cairo_close_path(cr);
  }
  setRadialGradient(cr, 0, 0, w * 0.6, theme.glow.withAlpha(0.22), theme.glow.withAlpha(0));
  cairo_fill(cr);
  cairo_restore(cr);
  // Adding the level to the seed gives each level its own scatter, and the separate bases 1000 and
  // 2000 keep discs and sparkles on different sequences.
  bokeh(cr, w, h, theme.glow, 40, 1000u + level);
  sparkles(cr, w, h, 60, 2000u + level);
  // Comes after the lights so that the land covers them, and before the vignette so that it is
  // darkened too.
  silhouette(cr, w, h, level, theme.skyBottom.darker(0.4).withAlpha(0.9));
  vignette(cr, w, h);
}

void drawLoadingScene(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  skyGradient(cr, w, h, hex(0x4a1a8a), hex(0x0a0420));
  cairo_save(cr);
  cairo_translate(cr, w / 2, h * 0.42);
  for (int i = 0; i < 36; ++i) {
    const double a = i * M_PI / 18;
    cairo_move_to(cr, 0, 0);
    cairo_arc(cr, 0, 0, w, a, a + M_PI / 40);
    cairo_close_path(cr);
  }
  setRadialGradient(cr, 0, 0, w * 0.55, hex(0xffd060, 0.35), hex(0xffd060, 0));
  cairo_fill(cr);
  cairo_restore(cr);
  bokeh(cr, w, h, hex(0xffc040), 50, 77);
  sparkles(cr, w, h, 80, 78);
  const Shape icons[] = {Shape::Cherry, Shape::Sword, Shape::Chest, Shape::Bolt, Shape::Drop};
  for (int i = 0; i < 5; ++i) {
    const LevelTheme& t = levelTheme(i + 1);
    // Sets the icons 150 apart in a shallow arch: i = 2 sits in the middle at 0.62 h, while i = 0
    // lies 300 to the left and 28 lower. The loop count must match the icons array, and i + 1
    // picks the theme of levels 1 to 5.
    const double x = w / 2 + (i - 2) * 150, y = h * 0.62 + std::fabs(i - 2) * 14;
    setRadialGradient(cr, x, y, 70, t.glow.withAlpha(0.5), t.glow.withAlpha(0));
    cairo_arc(cr, x, y, 70, 0, 2 * M_PI);
    cairo_fill(cr);
    drawShape(cr, icons[i], x, y, 100, t.highColours[0]);
  }
  drawText(cr, "SLOTS", w / 2, h * 0.2, toneStyle(96, Tone::Gold), Align::Centre);
  drawText(cr, "ORVANE", w / 2, h * 0.36, toneStyle(84, Tone::Orange), Align::Centre);
  vignette(cr, w, h);
}

void drawDoubleTable(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  setRadialGradient(cr, w / 2, h / 2, w * 0.7, hex(0x1f8a4a), hex(0x063018));
  cairo_paint(cr);
  // Felt texture: faint diagonal lines.
  setColour(cr, hex(0xffffff, 0.03));
  cairo_set_line_width(cr, 1);
  // Starts at -h because each line runs h to the right on its way down; starting at 0 would leave
  // the lower left triangle bare. One stroke for all lines keeps the faint alpha even.
  for (double x = -h; x < w; x += 14) {
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x + h, h);
  }
  cairo_stroke(cr);
  // The title stands above the frame and clear of the top row of cards (their tops 70
  // points down); the frame holds every card.
  roundedRect(cr, 20, 60, w - 40, h - 92, 40);
  setColour(cr, hex(0xf2c14e, 0.8));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  drawText(cr, "DOUBLE UP", w / 2, 30, toneStyle(36, Tone::Gold), Align::Centre);
  // Row multipliers beside the card rows (rows at y 492, 331, 164 from the bottom).
  const struct { double y; const char* text; double x; } rows[] = {
      {492, "x2", 330}, {331, "x3", 250}, {164, "x4", 150}};
  for (const auto& r : rows) {
    // Turns a height above the bottom into cairo's downward y: on a canvas 640 high, 492 becomes
    // 148.
    drawText(cr, r.text, r.x, h - r.y, toneStyle(48, Tone::Orange), Align::Centre);
  }
  // The hint in two lines between the cards and the frame.
  drawText(cr, "Find the", 960, h - 331 - 15, captionStyle(24), Align::Centre, 220);
  drawText(cr, "GOOD LUCK card!", 960, h - 331 + 15, captionStyle(24), Align::Centre, 220);
  // Bottom rail with the prize box at (613, 47).
  setVerticalGradient(cr, h - 90, h, hex(0x4a2a8a), hex(0x140a30));
  cairo_rectangle(cr, 0, h - 88, w, 88);
  cairo_fill(cr);
  // Half the size is taken off the centre, so the 320 by 52 box is centred on x = 613, 47 above
  // the bottom edge.
  drawInset(cr, 613 - 160, h - 47 - 26, 320, 52, 12);
  drawText(cr, "PRIZE", 613 - 160 - 50, h - 47, captionStyle(22), Align::Centre);
}

void drawBallBoard(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  skyGradient(cr, w, h, hex(0x10306a), hex(0x050a24));
  bokeh(cr, w, h, hex(0x60a0ff), 40, 31);
  // Header strip for the captions at y ≈ 610.
  setVerticalGradient(cr, 0, 64, hex(0x4a2a8a), hex(0x1a0c3a));
  cairo_rectangle(cr, 0, 0, w, 62);
  cairo_fill(cr);
  setColour(cr, ui::kFrameGold);
  cairo_rectangle(cr, 0, 60, w, 3);
  cairo_fill(cr);
  // Prize slots along the bottom, fifths of the width, with dividers at the posts.
  for (int i = 0; i < 5; ++i) {
    const double x0 = i * w / 5;
    setVerticalGradient(cr, h - 70, h, toneColour(i == 2 ? Tone::Gold : Tone::Blue).withAlpha(0.0),
                        toneColour(i == 2 ? Tone::Gold : Tone::Blue).withAlpha(0.55));
    // The 4-unit inset on each side leaves room for the 8-wide dividers: at w = 1000, slot 1
    // covers 204 to 396 and its left divider 196 to 204.
    cairo_rectangle(cr, x0 + 4, h - 70, w / 5 - 8, 70);
    cairo_fill(cr);
  }
  for (int i = 1; i < 5; ++i) {
    const double x = i * w / 5;
    setVerticalGradient(cr, h - 80, h, hex(0xf2c14e), hex(0x7a4d10));
    cairo_rectangle(cr, x - 4, h - 80, 8, 80);
    cairo_fill(cr);
  }
  TextStyle faint = captionStyle(20);
  // Equal top and bottom colours cancel the text gradient. Outline and shadow go as well, since
  // they would show at their own strength around the faint letters.
  faint.top = faint.bottom = hex(0xffffff, 0.35);
  faint.outlineWidth = 0;
  faint.shadow = false;
  drawText(cr, "Tap anywhere to drop a ball!", w / 2, h * 0.5, faint, Align::Centre);
}

void drawDigGround(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  setRadialGradient(cr, w / 2, h * 0.45, w * 0.75, hex(0xe8c88a), hex(0x8a5a2a));
  cairo_paint(cr);
  Random rnd(55);
  for (int i = 0; i < 400; ++i) {
    const double x = rnd.range(0, w), y = rnd.range(0, h), r = rnd.range(1, 4);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    setColour(cr, hex(0x5a3a1a, rnd.range(0.1, 0.35)));
    cairo_fill(cr);
  }
  // Dotted treasure trail.
  cairo_set_line_width(cr, 5);
  setColour(cr, hex(0x9a2a1a, 0.5));
  const double dash[] = {10, 14};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_move_to(cr, 60, 140);
  cairo_curve_to(cr, 400, 60, 700, 520, 1080, 300);
  cairo_stroke(cr);
  // The dash pattern is part of the context's state, so it is reset to solid here; otherwise later
  // strokes on this canvas would be dashed too.
  cairo_set_dash(cr, nullptr, 0, 0);
  drawText(cr, "DIG FOR TREASURE", w / 2, 38, toneStyle(40, Tone::Orange), Align::Centre);
  drawText(cr, "Open 10 chests!", w / 2, 78, captionStyle(22), Align::Centre);
  // Info rail: factor (394, 60), points (624, 60), prize (838, 55).
  setVerticalGradient(cr, h - 110, h, hex(0x4a2a8a, 0.0), hex(0x140a30, 0.85));
  cairo_rectangle(cr, 0, h - 110, w, 110);
  cairo_fill(cr);
  const struct { double x; const char* caption; } boxes[] = {{394, "BET x"}, {624, "POINTS"}, {838, "PRIZE"}};
  for (const auto& b : boxes) {
    // Each box is 180 wide around its x and spans h - 90 to h - 34; its caption is placed 14 above
    // the top edge.
    drawInset(cr, b.x - 90, h - 60 - 30, 180, 56, 12);
    drawText(cr, b.caption, b.x, h - 60 - 44, captionStyle(18), Align::Centre);
  }
  vignette(cr, w, h);
}

}  // namespace assetgen
