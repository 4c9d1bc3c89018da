// Controls: pictures of particular controls (round buttons, tiles, check boxes, caption plates,
// the boost and buy buttons, store rows, bars). Positions in comments are the game's.
#include "Widgets.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen {

// Paints from the back to the front: glow, gold rim, coloured face, highlight, label. On a 116 x
// 116 canvas r is 56, so the glow fades to nothing at 58, the canvas edge, and the face of 0.86 r
// leaves a rim of about 8.
void drawRoundButton(Canvas& c, const std::string& label, Tone tone) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height(), r = std::min(w, h) / 2 - 2;
  const Rgba base = toneColour(tone);
  setRadialGradient(cr, w / 2, h / 2, r + 2, base.lighter(0.5).withAlpha(0.8), base.withAlpha(0));
  cairo_paint(cr);
  cairo_arc(cr, w / 2, h / 2, r, 0, 2 * M_PI);
  setVerticalGradient(cr, 0, h, ui::kFrameGold.lighter(0.4), ui::kFrameDark);
  cairo_fill(cr);
  cairo_arc(cr, w / 2, h / 2, r * 0.86, 0, 2 * M_PI);
  setVerticalGradient(cr, h / 2 - r, h / 2 + r, base.lighter(0.4), base.darker(0.35));
  cairo_fill(cr);
  // The squashed circle becomes an ellipse. Cairo keeps a path in device space and outside the
  // saved state, so restoring before the fill keeps the shape but stops the 0.5 scale from
  // flattening the label.
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2 - r * 0.42);
  cairo_scale(cr, 1, 0.5);
  cairo_arc(cr, 0, 0, r * 0.62, 0, 2 * M_PI);
  cairo_restore(cr);
  setColour(cr, hex(0xffffff, 0.3));
  cairo_fill(cr);
  TextStyle s = captionStyle(r * 0.52);
  s.outline = base.darker(0.75);
  // The width limit of 1.5 r stays inside the face, which is 1.72 r wide, so a long label shrinks
  // before it reaches the rim.
  drawText(cr, label, w / 2, h / 2, s, Align::Centre, r * 1.5);
}

// Corner radius and icon size follow the width alone, which suits square canvases: 110 x 110 gives
// 24.2 and 68.2.
void drawIconTile(Canvas& c, Shape shape, Tone tone) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  const Rgba base = toneColour(tone);
  drawFramedBox(cr, 1, 1, w - 2, h - 2, w * 0.22, base.lighter(0.3), base.darker(0.4), 4);
  drawShape(cr, shape, w / 2, h / 2, w * 0.62, hex(0xfff0c0));
}

// Both states draw the same box, so swapping the pictures moves nothing but the tick. On a canvas
// that isn't square the box stays at the top left.
void drawCheckBox(Canvas& c, bool ticked) {
  cairo_t* cr = c.cr();
  const double s = std::min(c.width(), c.height());
  drawFramedBox(cr, 2, 2, s - 4, s - 4, 8, hex(0xfff8e8), hex(0xd8c8a8), 3);
  if (ticked) drawShape(cr, Shape::Check, s / 2, s / 2, s * 0.8, toneColour(Tone::Green));
}

// The caption sits in the top 20 points and the inset takes the rest down to 6 above the bottom
// edge. The caption has no width limit, so a long one is not shrunk.
void drawCaptionPlate(Canvas& c, const std::string& caption) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  drawFramedBox(cr, 1, 1, w - 2, h - 2, 14, hex(0x2a1650), hex(0x0c0620), 3);
  drawInset(cr, 10, 20, w - 20, h - 26, 10);
  drawText(cr, caption, w / 2, 11, toneStyle(13, Tone::Gold), Align::Centre);
}

void drawHistoryPlate(Canvas& c, const std::string& caption) {
  drawCaptionPlate(c, caption);
  // A clock with an arrow turning back, at the caption's right: the plate opens the recall.
  cairo_t* cr = c.cr();
  // With radius 7 and half of the 2-point stroke the clock ends at y = 20, where the plate's inset
  // begins.
  const double cx = c.width() - 26, cy = 12, r = 7;
  const Rgba gold = toneColour(Tone::Gold);
  setColour(cr, gold);
  cairo_set_line_width(cr, 2);
  // Angles grow clockwise because y points down: the arc runs from -63 to 261 degrees and leaves a
  // gap of 36 at the top.
  cairo_arc(cr, cx, cy, r, -M_PI * 0.35, M_PI * 1.45);
  cairo_stroke(cr);
  cairo_move_to(cr, cx, cy - r * 0.6);
  cairo_line_to(cr, cx, cy);
  cairo_line_to(cr, cx + r * 0.5, cy + r * 0.3);
  cairo_stroke(cr);
  cairo_move_to(cr, cx + r * 0.95, cy - r * 1.05);
  cairo_line_to(cr, cx + r * 0.55, cy - r * 0.35);
  cairo_line_to(cr, cx + r * 1.25, cy - r * 0.45);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// The 25% fill lets the background show through. At 150 x 56 the radius of 26 is half the box
// height, which gives round ends, and the 4-point stroke centred 2 points in just reaches the
// canvas edge.
void drawBoostButton(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  roundedRect(cr, 2, 2, w - 4, h - 4, h / 2 - 2);
  setColour(cr, toneColour(Tone::Teal).darker(0.55).withAlpha(0.25));
  cairo_fill_preserve(cr);
  setVerticalGradient(cr, 0, h, ui::kFrameGold.lighter(0.3), ui::kFrameDark);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  drawShape(cr, Shape::Gem, 24, h / 2 + 2, 34, hex(0x30c8f0));
  drawText(cr, "BOOST", w / 2 + 12, 10, toneStyle(12, Tone::Gold), Align::Centre);
}

// The horizontal offsets are fixed for the 220-point width of the manifest: gem at 26, inset from
// 44 to 116, word centred at 166. Only the vertical ones follow the height.
void drawBuyGemsButton(Canvas& c) {
  drawButton(c, "", Tone::Green);
  cairo_t* cr = c.cr();
  const double h = c.height();
  drawShape(cr, Shape::Gem, 26, h / 2, 30, hex(0x30c8f0));
  drawInset(cr, 44, 10, 72, h - 22, 8);
  drawText(cr, "BUY", 166, h / 2 - 1, captionStyle(h * 0.44), Align::Centre);
}

// The boost is also the price: 3 reads "x3" and "COST 3". Odd boosts are purple and even ones
// blue, so neighbours in a list differ.
void drawCostButton(Canvas& c, int boost) {
  drawButton(c, "", boost % 2 ? Tone::Purple : Tone::Blue);
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  drawText(cr, "x" + std::to_string(boost), 50, h / 2, toneStyle(h * 0.55, Tone::Gold), Align::Centre);
  // The price ends where the gem's room begins: the gem never covers its digit.
  drawText(cr, "COST " + std::to_string(boost), w - 46, h / 2, captionStyle(h * 0.34), Align::Right);
  drawShape(cr, Shape::Gem, w - 26, h / 2, 24, hex(0x30c8f0));
}

// Both states fill and then outline one path, so the stroke stays on top. The fills are
// translucent, which keeps whatever lies behind the row visible.
void drawStoreRow(Canvas& c, bool selected) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  roundedRect(cr, 2, 2, w - 4, h - 4, 12);
  if (selected) {
    setColour(cr, hex(0xffd040, 0.28));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0xffd040));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    drawShape(cr, Shape::Check, 26, h / 2, 30, toneColour(Tone::Green));
  } else {
    setColour(cr, hex(0xffffff, 0.06));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0xffffff, 0.45));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
}

// Track and fill share one outline, so they line up when laid over each other. The radius of h / 2
// is clamped by roundedRect to give round ends.
void drawXpBar(Canvas& c, bool fill) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  roundedRect(cr, 0.5, 0.5, w - 1, h - 1, h / 2);
  if (fill) {
    setVerticalGradient(cr, 0, h, hex(0x90f0ff), hex(0x1a80d0));
    cairo_fill(cr);
  } else {
    setColour(cr, hex(0x0a0620));
    cairo_fill_preserve(cr);
    setColour(cr, ui::kFrameGold);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
}

void drawFreeSpinBar(Canvas& c) {
  drawBarStrip(c, true);
  cairo_t* cr = c.cr();
  const double h = c.height();
  // Numbers at (466, 23) and (928, 22), from the bottom left.
  drawText(cr, "FREE SPINS LEFT", 420, h - 23, toneStyle(22, Tone::Gold), Align::Right);
  // The game counts y from the bottom and cairo from the top, hence h - 23. At height 89 the box
  // spans x 416 to 516 and y 46 to 86, centred on the number.
  drawInset(cr, 466 - 50, h - 23 - 20, 100, 40, 10);
  drawText(cr, "TOTAL WIN", 790, h - 22, toneStyle(22, Tone::Gold), Align::Right);
  drawInset(cr, 928 - 120, h - 22 - 20, 240, 40, 10);
  drawText(cr, "FREE SPINS", 180, h - 60, toneStyle(26, Tone::Orange), Align::Centre);
}

// The middle stays empty between the clock on the left and the coin on the right, both placed 26
// points from their end.
void drawHourBonusPlate(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  drawFramedBox(cr, 1, 1, w - 2, h - 2, h / 2, hex(0x2a1650), hex(0x0c0620), 3);
  // Clock face on the left.
  cairo_arc(cr, 26, h / 2, 16, 0, 2 * M_PI);
  fillShaded(cr, hex(0xfff0c0), h / 2 - 16, h / 2 + 16, 2);
  setColour(cr, hex(0x3a2000));
  cairo_set_line_width(cr, 2.5);
  // Two separate lines from the centre make the hands; one stroke draws both.
  cairo_move_to(cr, 26, h / 2);
  cairo_line_to(cr, 26, h / 2 - 10);
  cairo_move_to(cr, 26, h / 2);
  cairo_line_to(cr, 33, h / 2 + 4);
  cairo_stroke(cr);
  drawShape(cr, Shape::Coin, w - 26, h / 2, 30, hex(0xf0b020));
}

}  // namespace assetgen
