// Shapes: the vector icon library the symbols, buttons and decorations are built from. Every
// shape is drawn into a square of side `size` centred at (cx, cy), filled with a gradient of
// its colour, outlined in a darker shade and given a soft highlight.
#pragma once

#include "Canvas.h"

namespace assetgen {

enum class Shape {
  Star, Heart, Gem, Crown, Bell, Cherry, Sword, Shield, Coin, Bolt, Drop, Moon, Clover, Chest,
  Ball, Plus, Minus, Cross, ArrowLeft, ArrowRight, Gear, Check, Lemon, Grapes
};

/// Draws `shape` of side `size` centred at (cx, cy) in `colour`.
void drawShape(cairo_t* cr, Shape shape, double cx, double cy, double size, const Rgba& colour);

/// A filled five-pointed star path (outer radius r, inner radius r × ratio), no fill.
void starPath(cairo_t* cr, double cx, double cy, double r, double ratio, int points = 5,
              double rotation = 0);

/// Fills the current path with a top-to-bottom gradient of `colour` inside the box
/// [y0, y1], then outlines it; the path is consumed.
void fillShaded(cairo_t* cr, const Rgba& colour, double y0, double y1, double outline);

}  // namespace assetgen
