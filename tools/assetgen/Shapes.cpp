// Shapes: paths in unit coordinates (-0.5 .. 0.5, y down), scaled to the requested size.
#include "Shapes.h"

#include <cmath>

namespace assetgen {

// Builds cairo paths and turns them into shaded, outlined figures. Path builders only append to
// the current path; the shading step then fills it, adds a highlight, strokes the rim and leaves
// the path empty for the next part. An icon is placed by moving and scaling the context once, so
// its parts and line widths are fractions of its size, and later parts cover earlier ones. The
// star builder works in whatever units are in force: it alternates outer and inner radius over
// twice the number of points, starting straight up at rotation 0.
void starPath(cairo_t* cr, double cx, double cy, double r, double ratio, int points,
              double rotation) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    const double a = rotation - M_PI / 2 + i * M_PI / points;
    const double rr = (i % 2 == 0) ? r : r * ratio;
    cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  cairo_close_path(cr);
}

// Expects a finished path and uses it up, with or without an outline. y0 and y1 place the light
// and dark ends of the gradient, independent of the height of the path itself.
void fillShaded(cairo_t* cr, const Rgba& colour, double y0, double y1, double outline) {
  setVerticalGradient(cr, y0, y1, colour.lighter(0.45), colour.darker(0.25));
  cairo_fill_preserve(cr);
  // Soft highlight on the upper left, clipped to the shape.
  cairo_save(cr);
  // The path survives both the clip and the restore below, since cairo does not keep it in the
  // saved state. The restore has to come before the stroke, or the outer half of the outline would
  // be cut away.
  cairo_clip_preserve(cr);
  double x0, yy0, x1, yy1;
  cairo_path_extents(cr, &x0, &yy0, &x1, &yy1);
  const double w = x1 - x0, h = yy1 - yy0;
  // The highlight follows the bounding box: a disc of radius 0.46 about the origin gets it at
  // about (-0.14, -0.23) with radius 0.51.
  setRadialGradient(cr, x0 + w * 0.35, yy0 + h * 0.25, std::max(w, h) * 0.55,
                    {1, 1, 1, 0.55}, {1, 1, 1, 0});
  cairo_paint(cr);
  cairo_restore(cr);
  if (outline > 0) {
    setColour(cr, colour.darker(0.6));
    cairo_set_line_width(cr, outline);
    cairo_stroke(cr);
  } else {
    // Without a stroke nothing has consumed the path, and it would be filled again together with
    // the next part.
    cairo_new_path(cr);
  }
}

namespace {

// The tip is at (0, 0.42) and the notch at (0, -0.22). The clover relies on the tip pointing down
// when it turns its leaves.
void heartPath(cairo_t* cr) {
  cairo_move_to(cr, 0, 0.42);
  cairo_curve_to(cr, -0.55, 0.05, -0.5, -0.45, 0, -0.22);
  cairo_curve_to(cr, 0.5, -0.45, 0.55, 0.05, 0, 0.42);
  cairo_close_path(cr);
}

// The facet lines in drawShape repeat these corners as plain numbers, so both have to change
// together.
void gemPath(cairo_t* cr) {
  cairo_move_to(cr, -0.28, -0.36);
  cairo_line_to(cr, 0.28, -0.36);
  cairo_line_to(cr, 0.46, -0.12);
  cairo_line_to(cr, 0, 0.44);
  cairo_line_to(cr, -0.46, -0.12);
  cairo_close_path(cr);
}

void crownPath(cairo_t* cr) {
  cairo_move_to(cr, -0.42, 0.3);
  cairo_line_to(cr, -0.46, -0.22);
  cairo_line_to(cr, -0.22, 0.0);
  cairo_line_to(cr, 0, -0.36);
  cairo_line_to(cr, 0.22, 0.0);
  cairo_line_to(cr, 0.46, -0.22);
  cairo_line_to(cr, 0.42, 0.3);
  cairo_close_path(cr);
}

void bellPath(cairo_t* cr) {
  cairo_move_to(cr, -0.42, 0.26);
  cairo_curve_to(cr, -0.3, 0.18, -0.34, -0.05, -0.3, -0.15);
  cairo_curve_to(cr, -0.25, -0.38, 0.25, -0.38, 0.3, -0.15);
  cairo_curve_to(cr, 0.34, -0.05, 0.3, 0.18, 0.42, 0.26);
  cairo_close_path(cr);
}

void shieldPath(cairo_t* cr) {
  cairo_move_to(cr, 0, -0.44);
  cairo_curve_to(cr, 0.15, -0.34, 0.3, -0.34, 0.4, -0.34);
  cairo_curve_to(cr, 0.42, 0.05, 0.3, 0.3, 0, 0.46);
  cairo_curve_to(cr, -0.3, 0.3, -0.42, 0.05, -0.4, -0.34);
  cairo_curve_to(cr, -0.3, -0.34, -0.15, -0.34, 0, -0.44);
  cairo_close_path(cr);
}

void boltPath(cairo_t* cr) {
  cairo_move_to(cr, 0.1, -0.46);
  cairo_line_to(cr, -0.3, 0.05);
  cairo_line_to(cr, -0.02, 0.05);
  cairo_line_to(cr, -0.12, 0.46);
  cairo_line_to(cr, 0.3, -0.08);
  cairo_line_to(cr, 0.02, -0.08);
  cairo_close_path(cr);
}

void dropPath(cairo_t* cr) {
  cairo_move_to(cr, 0, -0.46);
  cairo_curve_to(cr, 0.12, -0.2, 0.36, 0.0, 0.34, 0.16);
  // With y down, angles 0 to π run through the bottom, giving the round belly. cairo joins the
  // curve's end at y = 0.16 to the arc's start at y = 0.14 with a short line.
  cairo_arc(cr, 0, 0.14, 0.34, 0, M_PI);
  cairo_curve_to(cr, -0.36, 0.0, -0.12, -0.2, 0, -0.46);
  cairo_close_path(cr);
}

void moonPath(cairo_t* cr) {
  cairo_arc(cr, 0, 0, 0.42, 0.35 * M_PI, 1.65 * M_PI + 0.3 * M_PI);
  cairo_arc_negative(cr, 0.16, -0.08, 0.34, 1.75 * M_PI, 0.5 * M_PI);
  cairo_close_path(cr);
}

void gearPath(cairo_t* cr) {
  const int teeth = 8;
  cairo_new_sub_path(cr);
  for (int i = 0; i < teeth * 4; ++i) {
    const double a = i * 2 * M_PI / (teeth * 4);
    // Four vertices per tooth, two outside and two inside, 11.25° apart, so each of the 8 teeth
    // takes 45° with its gap.
    const double r = (i % 4 < 2) ? 0.46 : 0.34;
    cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
  }
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  // The hole runs against the rim, so it stays open under the winding rule as well as the even-odd
  // rule. The new sub-path before it prevents a line from the rim to the hole.
  cairo_arc_negative(cr, 0, 0, 0.14, 2 * M_PI, 0);
  cairo_close_path(cr);
}

// dir mirrors the arrow: 1 points right, -1 points left. Other values would also stretch it
// sideways.
void arrowPath(cairo_t* cr, double dir) {
  cairo_move_to(cr, dir * 0.42, 0);
  cairo_line_to(cr, dir * -0.05, -0.4);
  cairo_line_to(cr, dir * -0.05, -0.16);
  cairo_line_to(cr, dir * -0.42, -0.16);
  cairo_line_to(cr, dir * -0.42, 0.16);
  cairo_line_to(cr, dir * -0.05, 0.16);
  cairo_line_to(cr, dir * -0.05, 0.4);
  cairo_close_path(cr);
}

void crossPath(cairo_t* cr) {
  const double t = 0.12, l = 0.4;
  for (int k = 0; k < 2; ++k) {
    cairo_save(cr);
    // Points are transformed as they are added, so both bars keep their 45° and 135° turns after
    // the restore. They wind the same way, which keeps their overlap filled under the winding
    // rule.
    cairo_rotate(cr, M_PI / 4 + k * M_PI / 2);
    cairo_rectangle(cr, -l, -t, 2 * l, 2 * t);
    cairo_restore(cr);
  }
}

// The gradient spans the whole unit square, so a small part shows only its slice: one near the top
// is light, one near the bottom dark.
void fillUnit(cairo_t* cr, const Rgba& c, double outline) { fillShaded(cr, c, -0.5, 0.5, outline); }

// Only the fruit takes the given colour. The stalks are stroked first so that the fruit covers
// their lower ends.
void drawCherry(cairo_t* cr, const Rgba& c, double ol) {
  cairo_set_line_width(cr, 0.06);
  setColour(cr, hex(0x2f7a1f));
  cairo_move_to(cr, -0.2, 0.12);
  cairo_curve_to(cr, -0.15, -0.15, 0.0, -0.3, 0.12, -0.42);
  cairo_move_to(cr, 0.22, 0.18);
  cairo_curve_to(cr, 0.2, -0.1, 0.15, -0.3, 0.12, -0.42);
  cairo_stroke(cr);
  cairo_move_to(cr, 0.12, -0.42);
  cairo_curve_to(cr, 0.3, -0.5, 0.45, -0.35, 0.42, -0.28);
  cairo_curve_to(cr, 0.3, -0.25, 0.18, -0.3, 0.12, -0.42);
  fillUnit(cr, hex(0x48b030), ol);
  cairo_arc(cr, -0.2, 0.22, 0.22, 0, 2 * M_PI);
  fillUnit(cr, c, ol);
  cairo_arc(cr, 0.22, 0.26, 0.2, 0, 2 * M_PI);
  fillUnit(cr, c, ol);
}

void drawSword(cairo_t* cr, const Rgba& c, double ol) {
  cairo_move_to(cr, 0, -0.48);
  cairo_line_to(cr, 0.08, -0.38);
  cairo_line_to(cr, 0.08, 0.14);
  cairo_line_to(cr, -0.08, 0.14);
  cairo_line_to(cr, -0.08, -0.38);
  cairo_close_path(cr);
  fillUnit(cr, c, ol);
  // The guard starts at 0.12 and the blade ends at 0.14, so the guard must come later to hide the
  // joint.
  roundedRect(cr, -0.3, 0.12, 0.6, 0.09, 0.04);
  fillUnit(cr, hex(0xe8b830), ol);
  cairo_rectangle(cr, -0.05, 0.21, 0.1, 0.18);
  fillUnit(cr, hex(0x7a4a22), ol);
  cairo_arc(cr, 0, 0.43, 0.065, 0, 2 * M_PI);
  fillUnit(cr, hex(0xe8b830), ol);
}

void drawChest(cairo_t* cr, const Rgba& c, double ol) {
  roundedRect(cr, -0.44, -0.05, 0.88, 0.45, 0.05);
  fillUnit(cr, c, ol);
  cairo_move_to(cr, -0.44, -0.05);
  cairo_curve_to(cr, -0.44, -0.42, 0.44, -0.42, 0.44, -0.05);
  cairo_close_path(cr);
  fillUnit(cr, c.lighter(0.1), ol);
  // The straps run across both lid and body, so they follow them; the lock goes on top of
  // everything.
  for (double x : {-0.3, 0.3}) {
    cairo_rectangle(cr, x - 0.05, -0.3, 0.1, 0.7);
    fillUnit(cr, hex(0xf0c040), ol * 0.7);
  }
  roundedRect(cr, -0.08, -0.1, 0.16, 0.18, 0.03);
  fillUnit(cr, hex(0xf0c040), ol * 0.7);
}

void drawCoin(cairo_t* cr, const Rgba& c, double ol) {
  cairo_arc(cr, 0, 0, 0.46, 0, 2 * M_PI);
  fillUnit(cr, c, ol);
  cairo_arc(cr, 0, 0, 0.34, 0, 2 * M_PI);
  setColour(cr, c.darker(0.35));
  cairo_set_line_width(cr, 0.035);
  cairo_stroke(cr);
  starPath(cr, 0, 0.01, 0.22, 0.45);
  fillUnit(cr, c.lighter(0.2), ol * 0.6);
}

void drawClover(cairo_t* cr, const Rgba& c, double ol) {
  cairo_set_line_width(cr, 0.07);
  setColour(cr, c.darker(0.4));
  cairo_move_to(cr, 0, 0.05);
  cairo_curve_to(cr, 0.05, 0.25, 0.15, 0.38, 0.22, 0.46);
  cairo_stroke(cr);
  for (int i = 0; i < 4; ++i) {
    const double a = M_PI / 4 + i * M_PI / 2;
    // Each leaf is a heart whose tip points at the centre.
    cairo_save(cr);
    // Calls apply to the heart in reverse: shrink, quarter turn, shift outwards, turn to the
    // leaf's angle. The tip at 0.42 shrinks to 0.26 and ends 0.06 past the centre, so the leaves
    // overlap there.
    cairo_rotate(cr, a);
    cairo_translate(cr, 0.2, 0);
    cairo_rotate(cr, M_PI / 2);
    cairo_scale(cr, 0.62, 0.62);
    heartPath(cr);
    cairo_restore(cr);
  }
  // One fill for all four leaves gives them a common gradient and highlight, and the stalk,
  // stroked earlier, disappears beneath them.
  fillUnit(cr, c, ol);
}

void drawLemon(cairo_t* cr, const Rgba& c, double ol) {
  cairo_save(cr);
  cairo_rotate(cr, -0.4);
  cairo_scale(cr, 1.0, 0.72);
  cairo_arc(cr, 0, 0, 0.42, 0, 2 * M_PI);
  // Restoring before the fill keeps the ellipse but not the squash, so the outline stays evenly
  // wide and the gradient vertical.
  cairo_restore(cr);
  fillUnit(cr, c, ol);
}

void drawGrapes(cairo_t* cr, const Rgba& c, double ol) {
  const double pts[][2] = {{-0.2, -0.18}, {0.0, -0.2}, {0.2, -0.18}, {-0.1, 0.02},
                           {0.1, 0.02},   {0.0, 0.22}, {-0.22, 0.05}, {0.22, 0.05}};
  // Each grape is filled on its own to get its own highlight and rim; later entries overlap
  // earlier ones, so the table order matters.
  for (auto& p : pts) {
    cairo_arc(cr, p[0], p[1], 0.13, 0, 2 * M_PI);
    fillUnit(cr, c, ol);
  }
  cairo_move_to(cr, 0, -0.3);
  cairo_curve_to(cr, 0.1, -0.45, 0.3, -0.45, 0.36, -0.36);
  setColour(cr, hex(0x2f7a1f));
  cairo_set_line_width(cr, 0.06);
  cairo_stroke(cr);
}

}  // namespace

// Call it with an empty path and a non-zero size: cairo rejects a zero scale and puts the context
// into an error state. The final restore also undoes the line widths and fill rules set by single
// shapes.
void drawShape(cairo_t* cr, Shape shape, double cx, double cy, double size, const Rgba& colour) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, size, size);
  // The scale applies to strokes too: at size 100 the outline is 3.5 px wide, half of it outside
  // the path.
  const double ol = 0.035;  // outline width in unit coordinates
  switch (shape) {
    case Shape::Star: starPath(cr, 0, 0.04, 0.48, 0.45); fillUnit(cr, colour, ol); break;
    case Shape::Heart: heartPath(cr); fillUnit(cr, colour, ol); break;
    case Shape::Gem: {
      gemPath(cr);
      fillUnit(cr, colour, ol);
      setColour(cr, {1, 1, 1, 0.45});
      cairo_set_line_width(cr, 0.02);
      cairo_move_to(cr, -0.46, -0.12); cairo_line_to(cr, 0.46, -0.12);
      cairo_move_to(cr, -0.12, -0.36); cairo_line_to(cr, -0.2, -0.12); cairo_line_to(cr, 0, 0.44);
      cairo_move_to(cr, 0.12, -0.36); cairo_line_to(cr, 0.2, -0.12); cairo_line_to(cr, 0, 0.44);
      cairo_stroke(cr);
      break;
    }
    case Shape::Crown: {
      crownPath(cr);
      fillUnit(cr, colour, ol);
      for (double x : {-0.2, 0.0, 0.2}) {
        cairo_arc(cr, x, 0.16, 0.055, 0, 2 * M_PI);
        fillUnit(cr, hex(0xd02040), ol * 0.6);
      }
      break;
    }
    case Shape::Bell: {
      bellPath(cr);
      fillUnit(cr, colour, ol);
      // The clapper spans 0.23 to 0.41 and the bell's rim lies at 0.26, so it hangs out below
      // while overlapping the body.
      cairo_arc(cr, 0, 0.32, 0.09, 0, 2 * M_PI);
      fillUnit(cr, colour.darker(0.2), ol);
      cairo_arc(cr, 0, -0.38, 0.06, 0, 2 * M_PI);
      fillUnit(cr, colour, ol);
      break;
    }
    case Shape::Cherry: drawCherry(cr, colour, ol); break;
    case Shape::Sword: drawSword(cr, colour, ol); break;
    case Shape::Shield: {
      shieldPath(cr);
      fillUnit(cr, colour, ol);
      starPath(cr, 0, 0.0, 0.18, 0.45);
      fillUnit(cr, hex(0xf0c040), ol * 0.6);
      break;
    }
    case Shape::Coin: drawCoin(cr, colour, ol); break;
    case Shape::Bolt: boltPath(cr); fillUnit(cr, colour, ol); break;
    case Shape::Drop: dropPath(cr); fillUnit(cr, colour, ol); break;
    case Shape::Moon: moonPath(cr); fillUnit(cr, colour, ol); break;
    case Shape::Clover: drawClover(cr, colour, ol); break;
    case Shape::Chest: drawChest(cr, colour, ol); break;
    case Shape::Ball: cairo_arc(cr, 0, 0, 0.46, 0, 2 * M_PI); fillUnit(cr, colour, ol); break;
    case Shape::Plus:
      cairo_rectangle(cr, -0.36, -0.11, 0.72, 0.22);
      cairo_rectangle(cr, -0.11, -0.36, 0.22, 0.72);
      // The two bars overlap in the middle, which the even-odd rule would leave empty; setting the
      // rule here guards against one inherited from the caller.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      fillUnit(cr, colour, ol);
      break;
    case Shape::Minus: cairo_rectangle(cr, -0.36, -0.11, 0.72, 0.22); fillUnit(cr, colour, ol); break;
    case Shape::Cross: crossPath(cr); fillUnit(cr, colour, ol); break;
    case Shape::ArrowLeft: arrowPath(cr, -1); fillUnit(cr, colour, ol); break;
    case Shape::ArrowRight: arrowPath(cr, 1); fillUnit(cr, colour, ol); break;
    case Shape::Gear:
      // The rule also governs the clip in fillShaded, so the highlight stays out of the hole as
      // well.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      gearPath(cr);
      fillUnit(cr, colour, ol);
      break;
    case Shape::Check:
      cairo_move_to(cr, -0.4, 0.0);
      cairo_line_to(cr, -0.25, -0.15);
      cairo_line_to(cr, -0.08, 0.04);
      cairo_line_to(cr, 0.3, -0.38);
      cairo_line_to(cr, 0.44, -0.24);
      cairo_line_to(cr, -0.08, 0.32);
      cairo_close_path(cr);
      fillUnit(cr, colour, ol);
      break;
    case Shape::Lemon: drawLemon(cr, colour, ol); break;
    case Shape::Grapes: drawGrapes(cr, colour, ol); break;
  }
  cairo_restore(cr);
}

}  // namespace assetgen
