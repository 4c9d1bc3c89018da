// Banners: the celebration titles (big win, five of a kind, you win, free spins, you lost),
// the level-up board and the loading sign.
#include "Art.h"

#include "Shapes.h"
#include "Widgets.h"

#include <cmath>

namespace assetgen {

void drawBanner(Canvas& c, const std::string& big, const std::string& small, Tone tone) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  const Rgba base = toneColour(tone);
  // Glow, then a ribbon with folded ends across the middle.
  setRadialGradient(cr, w / 2, h / 2, w * 0.5, base.lighter(0.3).withAlpha(0.55), base.withAlpha(0));
  cairo_paint(cr);
  const double ry = h * (small.empty() ? 0.3 : 0.22), rh = h * 0.46;
  for (int side = -1; side <= 1; side += 2) {
    const double x = side < 0 ? 4 : w - 4;
    cairo_move_to(cr, x, ry + rh * 0.25);
    cairo_line_to(cr, w / 2 + side * (w * 0.38), ry + rh * 0.25);
    cairo_line_to(cr, w / 2 + side * (w * 0.38), ry + rh * 1.1);
    cairo_line_to(cr, x, ry + rh * 1.1);
    cairo_line_to(cr, x + side * -(w * 0.06), ry + rh * 0.68);
    cairo_close_path(cr);
    setColour(cr, base.darker(0.5));
    cairo_fill(cr);
  }
  roundedRect(cr, w * 0.1, ry, w * 0.8, rh, 14);
  setVerticalGradient(cr, ry, ry + rh, base.lighter(0.2), base.darker(0.35));
  cairo_fill_preserve(cr);
  setColour(cr, ui::kFrameGold);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  TextStyle s = toneStyle(rh * 0.78, Tone::Gold);
  s.outline = base.darker(0.8);
  s.outlineWidth = rh * 0.06;
  drawText(cr, big, w / 2, ry + rh / 2, s, Align::Centre, w * 0.76);
  if (!small.empty()) {
    drawText(cr, small, w / 2, ry + rh + h * 0.16, captionStyle(h * 0.16), Align::Centre, w * 0.8);
  }
  for (int i = 0; i < 6; ++i) {
    const double x = w * (0.08 + 0.168 * i), y = (i % 2 ? h * 0.12 : h * 0.9);
    starPath(cr, x, y, h * 0.06, 0.4);
    fillShaded(cr, hex(0xffe060), y - h * 0.06, y + h * 0.06, 1.5);
  }
}

void drawLevelUpBoard(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  PanelSpec spec;
  spec.title = "LEVEL UP!";
  spec.tone = Tone::Blue;
  drawPanel(c, spec);
  // The game puts the level at (0, 34), the reward at (-20, -44) and the top bet at
  // (-20, -106) from the centre, with left anchors for the two values.
  const double cx = w / 2, cy = h / 2;
  drawShape(cr, Shape::Star, cx, cy - 34, 96, hex(0xf4c030));
  drawText(cr, "REWARD", cx - 30, cy + 44, toneStyle(24, Tone::Gold), Align::Right);
  drawText(cr, "MAX BET", cx - 30, cy + 106, toneStyle(24, Tone::Gold), Align::Right);
  drawInset(cr, cx - 26, cy + 44 - 20, w / 2 - 10, 40, 10);
  drawInset(cr, cx - 26, cy + 106 - 20, w / 2 - 10, 40, 10);
}

void drawLoadingSign(Canvas& c, int dots) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  drawText(cr, "LOADING", w / 2 - 30, h / 2, captionStyle(h * 0.55), Align::Centre);
  for (int i = 0; i < 3; ++i) {
    cairo_arc(cr, w / 2 + 95 + i * 22, h / 2 + 8, 7, 0, 2 * M_PI);
    fillShaded(cr, i < dots ? hex(0xffd040) : hex(0x6a5a8a), h / 2, h / 2 + 16, 1.5);
  }
}

}  // namespace assetgen
