// Props: bonus-game and map pictures. Layout constants mirror where the game places children
// inside these pictures (bottom-left origin), converted to image rows with h − y.
#include "Props.h"

#include "Shapes.h"
#include "Widgets.h"

#include "bonus/TreasureMapLayout.h"
#include "lobby/LevelMapTable.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen {

// Paints the pictures of the bonus games and the level map, and a few icons, with cairo, one
// function to a picture, onto the canvas or context it is given. Image rows grow downwards, so a
// height y measured from the bottom is written h - y. Within a picture the order of calls is the
// layering, later shapes covering earlier ones. Some pictures belong together through their fixed
// sizes: the gem ring has the radius of the wheel frame's rim, and the sword and map boards mark
// places for separately drawn pieces.
void drawWheelFrame(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  // The wheel's centre lies 230 above the bottom edge, whatever the canvas height; stand, rim and
  // pointer are all placed from it.
  const double cx = 340, cy = h - 230;
  // Stand.
  cairo_move_to(cr, cx - 150, h - 4);
  cairo_line_to(cr, cx - 70, cy + 150);
  cairo_line_to(cr, cx + 70, cy + 150);
  cairo_line_to(cr, cx + 150, h - 4);
  cairo_close_path(cr);
  fillShaded(cr, hex(0x8a3fd0), cy, h, 3);
  // Outer rim.
  cairo_arc(cr, cx, cy, 234, 0, 2 * M_PI);
  setRadialGradient(cr, cx, cy, 234, hex(0x5a1a80), hex(0xf2c14e));
  // Preserving the path lets the stroke below outline the same circle without building it again.
  cairo_fill_preserve(cr);
  setColour(cr, ui::kFrameDark);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, 204, 0, 2 * M_PI);
  setColour(cr, hex(0x2a0a40));
  cairo_fill(cr);
  // Pointer above the disc, pointing down at the top segment.
  cairo_move_to(cr, cx - 26, 2);
  cairo_line_to(cr, cx + 26, 2);
  // The tip stops 186 from the centre, 18 inside the dark opening of radius 204, so the pointer
  // crosses the whole rim.
  cairo_line_to(cr, cx, cy - 186);
  cairo_close_path(cr);
  fillShaded(cr, hex(0xe03030), 0, cy - 186, 3);
  (void)w;
}

// Paints five equal segments of 72 degrees, then the gold rim and the hub. The picture is built
// around the canvas centre, so it can be turned about that point.
void drawWheelDisc(Canvas& c) {
  cairo_t* cr = c.cr();
  const double s = c.width(), cx = s / 2, cy = s / 2, r = s / 2 - 2;
  // values and tones run in parallel, and their order fixes where each prize lies: 2 at the top, 5
  // next to it on the left. Turning the disc 72 degrees clockwise brings 5 to the top.
  const int values[5] = {2, 5, 10, 15, 20};
  const Tone tones[5] = {Tone::Blue, Tone::Green, Tone::Orange, Tone::Purple, Tone::Red};
  const double step = 2 * M_PI / 5;
  for (int i = 0; i < 5; ++i) {
    // Image angles grow clockwise (y down), so counter-clockwise from the top is −90° − 72°·i.
    const double mid = -M_PI / 2 - i * step;
    cairo_move_to(cr, cx, cy);
    // With the centre as current point, the arc adds the first straight edge and the close adds
    // the second. Segment 0 spans -126 to -54 degrees, centred on the top.
    cairo_arc(cr, cx, cy, r, mid - step / 2, mid + step / 2);
    cairo_close_path(cr);
    const Rgba base = toneColour(tones[i]);
    setRadialGradient(cr, cx, cy, r, base.lighter(0.35), base.darker(0.25));
    cairo_fill_preserve(cr);
    setColour(cr, ui::kFrameGold);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx + std::cos(mid) * r * 0.7, cy + std::sin(mid) * r * 0.7);
    // Turns the text so its top points outwards. At the top mid is -90 degrees, the rotation is 0
    // and the number stands upright.
    cairo_rotate(cr, mid + M_PI / 2);
    drawText(cr, std::to_string(values[i]), 0, 0, captionStyle(56), Align::Centre);
    drawText(cr, "x BET", 0, 38, captionStyle(17), Align::Centre);
    cairo_restore(cr);
  }
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  setColour(cr, ui::kFrameGold);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // The hub comes last because it hides the point where the segments and their gold outlines meet.
  cairo_arc(cr, cx, cy, 70, 0, 2 * M_PI);
  fillShaded(cr, hex(0xf2c14e), cy - 70, cy + 70, 3);
}

// Places gems 18 degrees apart on a circle of radius 218, about the middle of the frame's rim
// between 204 and 234. Only the parity of phase matters: 0 lights the even gems and 1 the odd
// ones, so alternating the two makes the lights swap.
void drawGemRing(Canvas& c, int phase) {
  cairo_t* cr = c.cr();
  const double s = c.width(), cx = s / 2, cy = s / 2;
  const int gems = 20;
  for (int i = 0; i < gems; ++i) {
    if (i == 0) continue;  // the pointer stands at the top
    const double a = -M_PI / 2 + i * 2 * M_PI / gems;
    const double x = cx + std::cos(a) * 218, y = cy + std::sin(a) * 218;
    const bool lit = (i + phase) % 2 == 0;
    if (lit) {
      // The glow goes down before the gem, which then covers its bright middle.
      setRadialGradient(cr, x, y, 18, hex(0xfff6a0, 0.9), hex(0xfff6a0, 0));
      cairo_arc(cr, x, y, 18, 0, 2 * M_PI);
      cairo_fill(cr);
    }
    cairo_arc(cr, x, y, 8, 0, 2 * M_PI);
    fillShaded(cr, lit ? hex(0xffe860) : hex(0x8a6a20), y - 8, y + 8, 1.5);
  }
}

void drawSwordBoard(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  drawFramedBox(cr, 1, 1, w - 2, h - 2, 18, hex(0x24305a), hex(0x0a1028), 4);
  // Dashed outline of the sword, matching where the pieces land.
  cairo_save(cr);
  const double dash[] = {5, 4};
  // Dashes belong to the cairo state, so the surrounding save and restore keep them out of the
  // label and the inset drawn afterwards.
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_line_width(cr, 2);
  setColour(cr, hex(0x9ad0ff, 0.7));
  cairo_arc(cr, 74, h - 291, 12, 0, 2 * M_PI);
  cairo_rectangle(cr, 66, h - 278, 16, 32);
  cairo_rectangle(cr, 30, h - 241, 88, 18);
  // The blade is left open at the top, where it meets the guard, and points down: h - 58 is the
  // lowest row of the outline.
  cairo_move_to(cr, 62, h - 222);
  cairo_line_to(cr, 62, h - 82);
  cairo_line_to(cr, 74, h - 58);
  cairo_line_to(cr, 86, h - 82);
  cairo_line_to(cr, 86, h - 222);
  cairo_stroke(cr);
  cairo_restore(cr);
  drawText(cr, "SWORD", w / 2, 16, captionStyle(16), Align::Centre);
  // The inset is centred on x = 73, 45 above the bottom edge, and covers the tip of the outline.
  drawInset(cr, 73 - 34, h - 45 - 18, 68, 36, 10);
}

// Chooses the shape by k, from the top of the sword down: 0 is the round end, 1 the grip, 2 to 4
// the guard, 5 to 8 straight blade and 9 or more the point. Each shape is fitted to the canvas, so
// the caller's canvas size sets the proportions.
void drawSwordPiece(Canvas& c, int k) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  const Rgba steel = hex(0xc8e0ff), gold = hex(0xf0c030);
  if (k == 0) {
    cairo_arc(cr, w / 2, h / 2, w / 2 - 2, 0, 2 * M_PI);
    fillShaded(cr, gold, 0, h, 2);
  } else if (k == 1) {
    roundedRect(cr, 2, 1, w - 4, h - 2, 4);
    fillShaded(cr, hex(0x8a5a2a), 0, h, 2);
  } else if (k <= 4) {
    roundedRect(cr, 1, 2, w - 2, h - 4, h / 3);
    fillShaded(cr, gold, 0, h, 2);
    // Only the first guard piece carries the red stone; 3 and 4 are plain.
    if (k == 2) {
      cairo_arc(cr, w / 2, h / 2, h / 4, 0, 2 * M_PI);
      fillShaded(cr, hex(0xd02040), 0, h, 1);
    }
  } else if (k < 9) {
    // Steel runs the full height with no margin at top or bottom, so stacked blade pieces meet
    // without a gap.
    cairo_rectangle(cr, 2, 0, w - 4, h);
    fillShaded(cr, steel, 0, h, 2);
    setColour(cr, hex(0xffffff, 0.6));
    cairo_rectangle(cr, w / 2 - 1, 0, 2, h);
    cairo_fill(cr);
  } else {
    cairo_move_to(cr, 2, 0);
    cairo_line_to(cr, w - 2, 0);
    // The sides stay straight for 55 percent of the height and then run together to a point at the
    // bottom.
    cairo_line_to(cr, w - 2, h * 0.55);
    cairo_line_to(cr, w / 2, h - 1);
    cairo_line_to(cr, 2, h * 0.55);
    cairo_close_path(cr);
    fillShaded(cr, steel, 0, h, 2);
  }
}

void drawMapBoard(Canvas& c) {
  namespace L = TreasureMapLayout;
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  // Tab on the left edge, the parchment to its right.
  roundedRect(cr, 2, h - L::kTabCentreY - L::kTabHeight / 2, L::kTabWidth + 2, L::kTabHeight, 12);
  fillShaded(cr, hex(0xc07030), h - L::kTabCentreY - L::kTabHeight / 2, h - L::kTabCentreY + L::kTabHeight / 2, 2);
  cairo_save(cr);
  cairo_translate(cr, (L::kParchmentLeft + 2) / 2, h - L::kTabCentreY);
  // A quarter turn anticlockwise makes the word read from bottom to top along the narrow tab.
  cairo_rotate(cr, -M_PI / 2);
  drawText(cr, "MAP", 0, 0, captionStyle(16), Align::Centre);
  cairo_restore(cr);
  roundedRect(cr, L::kParchmentLeft, 4, w - L::kParchmentLeft - 4, h - 8, 14);
  setRadialGradient(cr, w * 0.6, h * 0.45, h * 0.6, hex(0xf8e4b0), hex(0xc09050));
  cairo_fill_preserve(cr);
  setColour(cr, hex(0x6a3a10));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  drawText(cr, "TREASURE", L::kParchmentCentreX, 24, toneStyle(20, Tone::Orange), Align::Centre, w - L::kParchmentLeft - 12);
  // Faint island and the fragments' places.
  setColour(cr, hex(0x6a3a10, 0.35));
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, 48, h - 130);
  cairo_curve_to(cr, 36, h - 250, 76, h - 380, 116, h - 350);
  cairo_curve_to(cr, 148, h - 300, 140, h - 160, 104, h - 130);
  cairo_close_path(cr);
  cairo_stroke(cr);
  for (const L::SSlot& s : L::kSlots) {
    // Slots hold centres measured from the bottom, so the 28 by 32 mark starts 14 to the left and
    // 16 above. With h = 400, a slot at y = 100 gets its top at row 284.
    roundedRect(cr, s.x - 14, h - s.y - 16, 28, 32, 5);
    setColour(cr, hex(0x6a3a10, 0.25));
    cairo_fill(cr);
  }
  drawInset(cr, L::kCounterX - 50, h - L::kCounterY - 20, 100, 40, 10);
}

// Varies three corners by a few pixels through k % 3 and k % 4, so neighbouring fragments look
// torn differently. For k = 5 the upper left corner is at 8 and the upper right at 9; the outlines
// repeat after 12.
void drawMapFragment(Canvas& c, int k) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  cairo_move_to(cr, 3, 6 + k % 3);
  cairo_line_to(cr, w * 0.55, 2);
  cairo_line_to(cr, w - 3, 8 + k % 4);
  cairo_line_to(cr, w - 5, h - 4);
  cairo_line_to(cr, w * 0.4, h - 2 - k % 3);
  cairo_line_to(cr, 4, h - 8);
  cairo_close_path(cr);
  fillShaded(cr, hex(0xf0d090), 0, h, 1.5);
  setColour(cr, hex(0xb02020));
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, w / 2 - 6, h / 2 - 6);
  cairo_line_to(cr, w / 2 + 6, h / 2 + 6);
  cairo_move_to(cr, w / 2 + 6, h / 2 - 6);
  cairo_line_to(cr, w / 2 - 6, h / 2 + 6);
  cairo_stroke(cr);
}

void drawChestProp(Canvas& c) {
  // The shorter side sets the size, so the chest keeps its proportions and stays centred on a
  // canvas that is not square.
  const double s = std::min(c.width(), c.height());
  drawShape(c.cr(), Shape::Chest, c.width() / 2.0, c.height() / 2.0, s, hex(0x9a5a2a));
}

// Draws around (cx, cy) on a context instead of filling a canvas, so several lanterns can share
// one picture. A negative frame means unlit; index picks the colour and wraps after five.
void drawLantern(cairo_t* cr, double cx, double cy, int index, int frame) {
  const Tone tones[5] = {Tone::Red, Tone::Orange, Tone::Gold, Tone::Green, Tone::Blue};
  const Rgba base = toneColour(tones[index % 5]);
  const bool lit = frame >= 0;
  if (lit) {
    // One pulse lasts five frames, so frame 5 equals frame 0 and the loop closes without a jump.
    // Frame 0 gives 0.55, frame 1 about 0.98 and frame 4 about 0.12; the glow never goes out
    // fully.
    const double pulse = 0.55 + 0.45 * std::sin(frame * 2 * M_PI / 5);
    setRadialGradient(cr, cx, cy, 70, base.lighter(0.6).withAlpha(0.9 * pulse), base.withAlpha(0));
    cairo_arc(cr, cx, cy, 70, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  // Cord, cap, body, tassel.
  setColour(cr, hex(0x3a2a10));
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, cx, cy - 68);
  cairo_line_to(cr, cx, cy - 50);
  cairo_stroke(cr);
  const Rgba body = lit ? base.lighter(0.25) : base.darker(0.55);
  // The scale applies only while the circle is added to the path. Restoring before the fill keeps
  // shading and outline in plain pixels; the body is then 38 * 1.15, about 44, high on each side
  // of the centre.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1.0, 1.15);
  cairo_arc(cr, 0, 0, 38, 0, 2 * M_PI);
  cairo_restore(cr);
  fillShaded(cr, body, cy - 44, cy + 44, 2);
  setColour(cr, lit ? hex(0xffffff, 0.35) : hex(0x000000, 0.25));
  cairo_set_line_width(cr, 1.5);
  for (int i = -2; i <= 2; ++i) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The middle rib uses 0.02 instead of 0, because a zero scale cannot be inverted and would put
    // the cairo context into an error state that stops further drawing.
    cairo_scale(cr, (i == 0 ? 0.02 : std::fabs(i) * 0.45), 1.15);
    cairo_arc(cr, 0, 0, 38, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_stroke(cr);
  }
  // Both bands overlap the ends of the body, which reach about 44 from the centre, so no gap
  // shows.
  for (double y : {cy - 48.0, cy + 42.0}) {
    roundedRect(cr, cx - 18, y, 36, 8, 3);
    fillShaded(cr, hex(0xe0b030), y, y + 8, 1);
  }
  cairo_move_to(cr, cx, cy + 50);
  cairo_line_to(cr, cx, cy + 64);
  setColour(cr, lit ? hex(0xffd040) : hex(0x8a6a20));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

void drawHero(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height(), cx = w / 2;
  // The glow fades to full transparency at half the width, so painting the whole canvas leaves its
  // corners clear.
  setRadialGradient(cr, cx, h * 0.5, w * 0.5, hex(0x60b0ff, 0.45), hex(0x60b0ff, 0));
  cairo_paint(cr);
  // Body, head with helmet, sword raised, shield in front.
  roundedRect(cr, cx - 42, h * 0.45, 84, h * 0.42, 26);
  fillShaded(cr, hex(0x3070d0), h * 0.45, h * 0.87, 3);
  cairo_arc(cr, cx, h * 0.33, 34, 0, 2 * M_PI);
  fillShaded(cr, hex(0xf0c8a0), h * 0.2, h * 0.45, 3);
  // With y pointing down, the arc from pi to 2 pi is the upper half circle; closing it draws the
  // helmet's straight lower edge.
  cairo_arc(cr, cx, h * 0.31, 36, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  fillShaded(cr, hex(0xc8d8e8), h * 0.15, h * 0.32, 3);
  for (double dx : {-12.0, 12.0}) {
    cairo_arc(cr, cx + dx, h * 0.35, 4.5, 0, 2 * M_PI);
    setColour(cr, hex(0x202040));
    cairo_fill(cr);
  }
  cairo_save(cr);
  cairo_translate(cr, cx + 62, h * 0.36);
  // A positive angle turns clockwise here, so the sword leans by about 20 degrees.
  cairo_rotate(cr, 0.35);
  drawShape(cr, Shape::Sword, 0, 0, 120, hex(0xd8e8ff));
  cairo_restore(cr);
  drawShape(cr, Shape::Shield, cx - 40, h * 0.66, 90, hex(0x2a60c0));
}

void drawTitan(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height(), cx = w / 2;
  setRadialGradient(cr, cx, h * 0.5, w * 0.5, hex(0xff6020, 0.45), hex(0xff6020, 0));
  cairo_paint(cr);
  // Horns, broad head, glowing eyes, jaw.
  for (int side = -1; side <= 1; side += 2) {
    // side is -1 and then 1, which mirrors each x offset about cx, so both horns come from one set
    // of numbers.
    cairo_move_to(cr, cx + side * 50, h * 0.34);
    cairo_curve_to(cr, cx + side * 100, h * 0.3, cx + side * 110, h * 0.15, cx + side * 96, h * 0.05);
    cairo_curve_to(cr, cx + side * 86, h * 0.18, cx + side * 70, h * 0.24, cx + side * 40, h * 0.24);
    cairo_close_path(cr);
    fillShaded(cr, hex(0xe8d8b0), 0, h * 0.35, 3);
  }
  // The head comes after the horns to cover their roots, which start 40 to 50 from the centre,
  // inside its half width of 70.
  roundedRect(cr, cx - 70, h * 0.2, 140, h * 0.62, 50);
  fillShaded(cr, hex(0x7a2a9a), h * 0.2, h * 0.82, 3);
  for (int side = -1; side <= 1; side += 2) {
    setRadialGradient(cr, cx + side * 28, h * 0.42, 18, hex(0xfff080), hex(0xff4000, 0));
    cairo_arc(cr, cx + side * 28, h * 0.42, 18, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_move_to(cr, cx + side * 12, h * 0.38);
    cairo_line_to(cr, cx + side * 44, h * 0.33);
    setColour(cr, hex(0x2a0a30));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
  }
  roundedRect(cr, cx - 40, h * 0.6, 80, 26, 8);
  setColour(cr, hex(0x2a0a30));
  cairo_fill(cr);
  for (int i = 0; i < 5; ++i) {
    cairo_move_to(cr, cx - 34 + i * 17, h * 0.6);
    cairo_line_to(cr, cx - 26 + i * 17, h * 0.6 + 12);
    cairo_line_to(cr, cx - 18 + i * 17, h * 0.6);
    setColour(cr, hex(0xffffff));
    cairo_fill(cr);
  }
}

// Draws one of two layers: the green filling, or the dark trough with its gold edge. Both use the
// same rounded outline, so on canvases of equal size the filling matches the trough.
void drawLifeBar(Canvas& c, bool fill) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  if (fill) {
    roundedRect(cr, 0, 0, w, h, h / 2);
    setVerticalGradient(cr, 0, h, hex(0x90ff70), hex(0x20a030));
    cairo_fill(cr);
    roundedRect(cr, 3, 1, w - 6, h * 0.4, h / 4);
    setColour(cr, hex(0xffffff, 0.4));
    cairo_fill(cr);
  } else {
    roundedRect(cr, 0, 0, w, h, h / 2);
    setColour(cr, hex(0x1a0a10));
    cairo_fill_preserve(cr);
    setColour(cr, ui::kFrameGold);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
}

void drawCardBack(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  drawFramedBox(cr, 1, 1, w - 2, h - 2, 12, hex(0x8c3fd0), hex(0x3a0a60), 5);
  cairo_save(cr);
  roundedRect(cr, 10, 10, w - 20, h - 20, 8);
  // The clip trims the diagonals to the inner panel; the restore lifts it again before the star is
  // drawn.
  cairo_clip(cr);
  setColour(cr, hex(0xffffff, 0.12));
  cairo_set_line_width(cr, 2);
  // Starting at -h lets the slanting lines reach the lower left corner too, as a line beginning at
  // x ends at x + h.
  for (double x = -h; x < w + h; x += 14) {
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x + h, h);
    cairo_move_to(cr, x + h, 0);
    cairo_line_to(cr, x, h);
  }
  // One stroke for the whole lattice keeps its opacity even; stroking line by line would brighten
  // the crossings.
  cairo_stroke(cr);
  cairo_restore(cr);
  drawShape(cr, Shape::Star, w / 2, h / 2, w * 0.5, hex(0xf2c14e));
}

void drawCardFace(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  drawFramedBox(cr, 1, 1, w - 2, h - 2, 12, hex(0xfffaf0), hex(0xf0e0c0), 5);
  drawShape(cr, Shape::Clover, 22, 24, 26, hex(0x30a040));
  drawShape(cr, Shape::Clover, w - 22, h - 24, 26, hex(0x30a040));
}

void drawLevelCard(Canvas& c, int level) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  // Level 0 is the placeholder card and must leave before levelTheme is asked for a theme.
  if (level == 0) {
    drawFramedBox(cr, 1, 1, w - 2, h - 2, 24, hex(0x4a4a5a), hex(0x1a1a24), 8);
    drawText(cr, "COMING", w / 2, h * 0.42, captionStyle(40), Align::Centre);
    drawText(cr, "SOON", w / 2, h * 0.56, captionStyle(40), Align::Centre);
    return;
  }
  const LevelTheme& t = levelTheme(level);
  drawFramedBox(cr, 1, 1, w - 2, h - 2, 24, t.skyTop.lighter(0.1), t.skyBottom, 8);
  setRadialGradient(cr, w / 2, h * 0.45, w * 0.5, t.glow.withAlpha(0.6), t.glow.withAlpha(0));
  cairo_arc(cr, w / 2, h * 0.45, w * 0.5, 0, 2 * M_PI);
  cairo_fill(cr);
  drawShape(cr, t.highSymbols[0], w / 2, h * 0.45, w * 0.55, t.highColours[0]);
  drawText(cr, LevelMapTable::levelName(level), w / 2, h * 0.12, captionStyle(30), Align::Centre, w - 30);
  // The PLAY plate where the map's lock of a locked card covers it.
  const double rw = LevelMapTable::kPlayPlateWidth, rh = LevelMapTable::kPlayPlateHeight;
  // The plate's centre lies kPlayPlateDrop below the card's centre; subtracting half its height
  // gives the top row.
  const double ry = h / 2 + LevelMapTable::kPlayPlateDrop - rh / 2;
  drawFramedBox(cr, (w - rw) / 2, ry, rw, rh, rh / 2, toneColour(Tone::Green).lighter(0.2),
                toneColour(Tone::Green).darker(0.4), 3);
  drawText(cr, "PLAY", w / 2, ry + rh / 2, captionStyle(28), Align::Centre);
}

// Scales everything by the width alone, so it expects a square canvas. The dot has the same size
// lit or unlit, and swapping the two pictures does not shift it.
void drawLink(Canvas& c, bool lit) {
  cairo_t* cr = c.cr();
  const double s = c.width();
  if (lit) {
    setRadialGradient(cr, s / 2, s / 2, s / 2, hex(0xfff080, 0.9), hex(0xffc000, 0));
    cairo_paint(cr);
  }
  cairo_arc(cr, s / 2, s / 2, s * 0.3, 0, 2 * M_PI);
  fillShaded(cr, lit ? hex(0xffd030) : hex(0x5a5a6a), s * 0.2, s * 0.8, 2);
}

void drawMarkerBox(Canvas& c, const char* text) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  // Text size and corner radius follow the box height, so the marker keeps its look at other
  // heights.
  const double bh = h - 4;
  drawFramedBox(cr, 2, 2, w - 4, bh, bh * 0.4, toneColour(Tone::Red).lighter(0.2),
                toneColour(Tone::Red).darker(0.35), 3);
  drawText(cr, text, w / 2, 2 + bh / 2, captionStyle(bh * 0.42), Align::Centre, w - 16);
}

void drawMarkerTip(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  // The flat side lies on row 0 without a margin, so the tip can join the bottom of a marker box
  // in the same red.
  cairo_move_to(cr, 2, 0);
  cairo_line_to(cr, w - 2, 0);
  cairo_line_to(cr, w / 2, h - 2);
  cairo_close_path(cr);
  fillShaded(cr, toneColour(Tone::Red), 0, h, 2);
}

void drawCoinIcon(Canvas& c) {
  // The coin, diamond and star icons all take the shorter side as their size, so the shape fits
  // whichever way the canvas is longer.
  const double s = std::min(c.width(), c.height());
  drawShape(c.cr(), Shape::Coin, c.width() / 2.0, c.height() / 2.0, s, hex(0xf0b020));
}

void drawDiamondIcon(Canvas& c) {
  const double s = std::min(c.width(), c.height());
  drawShape(c.cr(), Shape::Gem, c.width() / 2.0, c.height() / 2.0, s, hex(0x30c8f0));
}

void drawStarBadge(Canvas& c) {
  const double s = std::min(c.width(), c.height());
  drawShape(c.cr(), Shape::Star, c.width() / 2.0, c.height() / 2.0, s, hex(0x3a9af0));
}

}  // namespace assetgen
