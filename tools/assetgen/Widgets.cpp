// Widgets: buttons, panels, badges and bars shared by every screen.
#include "Widgets.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// Paints each widget by stacking filled shapes from back to front, so the order of the fills makes
// the look, and swapping two would hide one. Most measures derive from the canvas size, often with
// a floor or a cap for very small or large pictures. drawFramedBox supplies the frames of panels,
// title ribbons and badges, and drawInset the boxes on panels; both work with y down. drawPanel
// therefore flips the y of the boxes and texts in its spec before drawing them.
void drawInset(cairo_t* cr, double x, double y, double w, double h, double radius) {
  roundedRect(cr, x, y, w, h, radius);
  setVerticalGradient(cr, y, y + h, hex(0x000000, 0.65), hex(0x20103a, 0.55));
  // The preserving fill keeps the path for the stroke below; a plain fill would clear it and no
  // rim would appear.
  cairo_fill_preserve(cr);
  setColour(cr, hex(0xffffff, 0.18));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void drawFramedBox(cairo_t* cr, double x, double y, double w, double h, double radius,
                   const Rgba& top, const Rgba& bottom, double frame) {
  // The gold shape covers the whole box, and the body painted over its middle leaves a rim `frame`
  // wide.
  roundedRect(cr, x, y, w, h, radius);
  setVerticalGradient(cr, y, y + h, ui::kFrameGold.lighter(0.3), ui::kFrameDark);
  cairo_fill(cr);
  // The inner radius shrinks by the frame width to keep the rim even round the corners: radius 24
  // with frame 6 gives 18. The floor of 1 covers frames as wide as the radius.
  roundedRect(cr, x + frame, y + frame, w - 2 * frame, h - 2 * frame,
              std::max(1.0, radius - frame));
  setVerticalGradient(cr, y, y + h, top, bottom);
  cairo_fill(cr);
}

void drawButton(Canvas& c, const std::string& label, Tone tone) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  const double m = 2, r = (h - 2 * m) * 0.42;
  const Rgba base = toneColour(tone);
  // Dark rim, body gradient, glossy top half.
  roundedRect(cr, m, m, w - 2 * m, h - 2 * m, r);
  setColour(cr, base.darker(0.65));
  cairo_fill(cr);
  // The body leaves 2 pixels of rim at the top and sides but 4 at the bottom, which gives the
  // button a thicker lower lip.
  roundedRect(cr, m + 2, m + 2, w - 2 * m - 4, h - 2 * m - 6, r - 2);
  setVerticalGradient(cr, m, h - m, base.lighter(0.35), base.darker(0.3));
  cairo_fill(cr);
  roundedRect(cr, m + 6, m + 4, w - 2 * m - 12, (h - 2 * m) * 0.42, r * 0.7);
  setVerticalGradient(cr, m, h / 2, hex(0xffffff, 0.55), hex(0xffffff, 0.05));
  cairo_fill(cr);
  if (!label.empty()) {
    TextStyle s = captionStyle(h * 0.46);
    s.outline = base.darker(0.75);
    // The width limit keeps the caption off the rounded ends: a 200 by 50 button leaves 170 for
    // text.
    drawText(cr, label, w / 2, h / 2 - 1, s, Align::Centre, w - h * 0.6);
  }
}

void drawIconButton(Canvas& c, Shape shape, Tone tone, bool round) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  const double s = std::min(w, h);
  const Rgba base = toneColour(tone);
  // Adds only the path; the caller sets the colour and fills, and that fill clears the path before
  // the next call. The circle follows the shorter side, while the square form fills the whole
  // picture.
  auto body = [&](double inset) {
    if (round) {
      cairo_arc(cr, w / 2, h / 2, s / 2 - inset, 0, 2 * M_PI);
    } else {
      roundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, s * 0.25);
    }
  };
  body(1);
  setColour(cr, base.darker(0.65));
  cairo_fill(cr);
  body(s * 0.06);
  setVerticalGradient(cr, 0, h, base.lighter(0.4), base.darker(0.3));
  cairo_fill(cr);
  drawShape(cr, shape, w / 2, h / 2, s * 0.6, hex(0xfff6e0));
}

void drawPanel(Canvas& c, const PanelSpec& spec) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  const Rgba base = toneColour(spec.tone);
  // The frame is 3% of the shorter side, held between 4 and 10: 100 gives 4, 200 gives 6, 400
  // gives 10.
  const double frame = std::clamp(std::min(w, h) * 0.03, 4.0, 10.0);
  drawFramedBox(cr, 1, 1, w - 2, h - 2, std::min(24.0, h / 6), base.darker(0.35),
                base.darker(0.8), frame);
  // Subtle diagonal sheen across the body.
  cairo_save(cr);
  roundedRect(cr, frame + 1, frame + 1, w - 2 * frame - 2, h - 2 * frame - 2, 12);
  // The clip lasts until cairo_restore. Without that pair, the header band, ribbon, boxes and
  // texts drawn later would be cut to this shape too.
  cairo_clip(cr);
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, w * 0.45, 0);
  cairo_line_to(cr, w * 0.25, h);
  cairo_line_to(cr, 0, h);
  cairo_close_path(cr);
  setColour(cr, hex(0xffffff, 0.05));
  cairo_fill(cr);
  cairo_restore(cr);

  if (spec.headerBand > 0) {
    roundedRect(cr, frame + 6, frame + 6, w - 2 * frame - 12, spec.headerBand, 12);
    setVerticalGradient(cr, 0, spec.headerBand, base.darker(0.1).withAlpha(0.9), base.darker(0.55).withAlpha(0.9));
    cairo_fill(cr);
    setColour(cr, ui::kFrameGold.withAlpha(0.8));
    cairo_rectangle(cr, frame + 20, frame + 6 + spec.headerBand, w - 2 * frame - 40, 2);
    cairo_fill(cr);
  }
  if (!spec.title.empty()) {
    const double rh = std::clamp(h * 0.13, 34.0, 60.0);
    // The ribbon adds its own height on each side of the text, up to 70% of the panel. With h 400,
    // rh is 52, so a text 150 wide asks for 254; a panel 300 wide caps that at 210.
    const double rw = std::min(w * 0.7, textWidth(cr, spec.title, captionStyle(rh * 0.6)) + rh * 2);
    drawFramedBox(cr, (w - rw) / 2, frame * 0.5, rw, rh, rh / 2, toneColour(Tone::Red).lighter(0.2),
                  toneColour(Tone::Red).darker(0.35), 3);
    drawText(cr, spec.title, w / 2, frame * 0.5 + rh / 2, captionStyle(rh * 0.56), Align::Centre,
             rw - rh);
  }
  // A box is placed by its lower edge but drawn from its upper one, so its height is subtracted
  // too: h 300, y 20 and height 40 give 240.
  for (const PanelBox& b : spec.boxes) drawInset(cr, b.x, h - b.y - b.h, b.w, b.h, 10);
  for (const PanelText& t : spec.texts) {
    TextStyle s = toneStyle(t.size, t.tone);
    if (t.plain) {
      // Plain text replaces all three colours from toneStyle, so its tone has no effect.
      s.top = s.bottom = ui::kCream;
      s.outline = hex(0x140822);
      s.outlineWidth = std::max(1.0, t.size / 14);
      s.shadow = false;
    }
    // A text has an anchor point rather than a box, so flipping y needs no height.
    drawText(cr, t.text, t.x, h - t.y, s, t.align);
  }
}

void drawBadge(Canvas& c, const std::string& text, Tone tone, Shape icon, bool withIcon) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  const Rgba base = toneColour(tone);
  drawFramedBox(cr, 1, 1, w - 2, h - 2, h * 0.35, base.lighter(0.15), base.darker(0.45), 3);
  double textCentre = w / 2;
  double room = w - h * 0.4;
  if (withIcon) {
    drawShape(cr, icon, h * 0.55, h / 2, h * 0.7, hex(0xf4d060));
    // The text is centred in what the icon leaves free: at 200 by 40 that space starts at 38, so
    // the centre is 119 and the limit 156.
    textCentre = h * 0.95 + (w - h * 0.95) / 2;
    room = w - h * 1.1;
  }
  drawText(cr, text, textCentre, h / 2, captionStyle(h * 0.5), Align::Centre, room);
}

void drawCaption(Canvas& c, const std::string& text, const TextStyle& style) {
  drawText(c.cr(), text, c.width() / 2.0, c.height() / 2.0, style, Align::Centre, c.width() - 8);
}

void drawBarStrip(Canvas& c, bool topEdgeLight) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  setVerticalGradient(cr, 0, h, hex(0x4a2a8a), hex(0x140a30));
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  // Gold trim along the edge that faces the reels.
  const double y = topEdgeLight ? 0 : h - 5;
  setVerticalGradient(cr, y, y + 5, ui::kFrameGold.lighter(0.4), ui::kFrameDark);
  cairo_rectangle(cr, 0, y, w, 5);
  cairo_fill(cr);
  // Studs sit 48 apart from x 24, in the middle of the 5 pixel trim; a strip 100 wide gets them at
  // 24 and 72.
  for (double x = 24; x < w; x += 48) {
    cairo_arc(cr, x, topEdgeLight ? 2.5 : h - 2.5, 1.6, 0, 2 * M_PI);
    setColour(cr, hex(0xffffff, 0.7));
    cairo_fill(cr);
  }
}

}  // namespace assetgen
