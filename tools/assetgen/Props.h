// Props: the pictures of the bonus games and the map (wheel, sword, treasure map, lamps,
// fighters, cards, ball-game pieces, path links, markers).
#pragma once

#include "Canvas.h"
#include "Theme.h"

namespace assetgen {

void drawWheelFrame(Canvas& c);
/// Segment i (value 2, 5, 10, 15, 20) centred 72°·i counter-clockwise from the top.
void drawWheelDisc(Canvas& c);
/// The ring of gems around the disc; `phase` 0 or 1 lights alternate gems.
void drawGemRing(Canvas& c, int phase);

void drawSwordBoard(Canvas& c);
/// Sword piece k (0 pommel, 1 grip, 2 guard centre, 3/4 guard ends, 5..9 blade to the tip).
void drawSwordPiece(Canvas& c, int k);

void drawMapBoard(Canvas& c);
void drawMapFragment(Canvas& c, int k);
void drawChestProp(Canvas& c);

/// A lantern; lit frames glow more strongly with `frame` 0..4 (a pulse), unlit when frame < 0.
void drawLantern(cairo_t* cr, double cx, double cy, int index, int frame);

void drawHero(Canvas& c);
void drawTitan(Canvas& c);
/// The hit-point track (fill false) or its fill (fill true).
void drawLifeBar(Canvas& c, bool fill);

void drawCardBack(Canvas& c);
void drawCardFace(Canvas& c);
/// Level card of the map: `level` 1..5, or 0 for a card still to come.
void drawLevelCard(Canvas& c, int level);
/// A path link of the map, lit or not.
void drawLink(Canvas& c, bool lit);
/// The "you are here" caption box.
void drawMarkerBox(Canvas& c, const char* text);
/// The marker's tip: a triangle pointing down, its base along the top edge.
void drawMarkerTip(Canvas& c);
/// A coin, a diamond or a star icon filling the canvas.
void drawCoinIcon(Canvas& c);
void drawDiamondIcon(Canvas& c);
void drawStarBadge(Canvas& c);

}  // namespace assetgen
