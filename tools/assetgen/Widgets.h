// Widgets: the parametrised UI pictures (buttons, icon buttons, panels, badges, captions, bars).
// Positions handed to these functions are in the game's coordinates inside the picture:
// origin at the bottom left, y up, as the screens place their children.
#pragma once

#include "Canvas.h"
#include "Shapes.h"
#include "Theme.h"

#include <string>
#include <vector>

namespace assetgen {

/// A line of text on a panel; (x, y) in picture coordinates with y up.
struct PanelText {
  std::string text;
  double x, y;
  double size;
  Align align = Align::Centre;
  Tone tone = Tone::Gold;
  bool plain = false;  // true: cream text without gradient (body copy)
};

/// A dark inset box on a panel (the places where labels or controls sit); y up.
struct PanelBox {
  double x, y, w, h;
};

struct PanelSpec {
  std::string title;          // empty: no title ribbon
  Tone tone = Tone::Purple;   // body colour
  std::vector<PanelText> texts;
  std::vector<PanelBox> boxes;
  double headerBand = 0;      // height of a darker band at the top for a title the game draws
};

/// A pill button filling the picture, with its caption.
void drawButton(Canvas& c, const std::string& label, Tone tone);
/// A round (or rounded-square) button showing a shape.
void drawIconButton(Canvas& c, Shape shape, Tone tone, bool round = true);
/// A dialog or panel background with a gold frame, optional title ribbon, texts and boxes.
void drawPanel(Canvas& c, const PanelSpec& spec);
/// A rounded badge with a caption (marks, locks, labels).
void drawBadge(Canvas& c, const std::string& text, Tone tone, Shape icon = Shape::Star,
               bool withIcon = false);
/// Text alone on a transparent picture, centred, shrunk to fit.
void drawCaption(Canvas& c, const std::string& text, const TextStyle& style);
/// A horizontal bar strip (top or bottom bar, free-spin bar) in the UI colours.
void drawBarStrip(Canvas& c, bool topEdgeLight);
/// Dark inset box in image coordinates (y down).
void drawInset(cairo_t* cr, double x, double y, double w, double h, double radius);
/// A gold-framed box with gradient body in image coordinates (y down).
void drawFramedBox(cairo_t* cr, double x, double y, double w, double h, double radius,
                   const Rgba& top, const Rgba& bottom, double frame);

// Controls.cpp: the pictures of particular controls.
/// A round button with a caption (spin, auto-spin, wheel spin).
void drawRoundButton(Canvas& c, const std::string& label, Tone tone);
/// An app-style tile with a shape (the more-games icons).
void drawIconTile(Canvas& c, Shape shape, Tone tone);
/// A check box, ticked or not.
void drawCheckBox(Canvas& c, bool ticked);
/// A box with a small caption along its top edge and room for a number below.
void drawCaptionPlate(Canvas& c, const std::string& caption);
/// A caption plate with a small clock at the caption's right: a plate that opens the recall.
void drawHistoryPlate(Canvas& c, const std::string& caption);
/// The boost button of the bottom bar: a gem on the left, the gem count shows through.
void drawBoostButton(Canvas& c);
/// The buy-gems button of the boost panel; the gem count sits at (80, 28).
void drawBuyGemsButton(Canvas& c);
/// The boost choice "x n" costing n gems.
void drawCostButton(Canvas& c, int boost);
/// A store row frame: plain (selected false) or the highlight laid over a chosen row.
void drawStoreRow(Canvas& c, bool selected);
/// Experience bar track or fill.
void drawXpBar(Canvas& c, bool fill);
/// The free-spin bar with its two captions.
void drawFreeSpinBar(Canvas& c);
/// The hour-bonus plate behind the count-down.
void drawHourBonusPlate(Canvas& c);

}  // namespace assetgen
