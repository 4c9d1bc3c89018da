// Theme: the colours that make the game look like one product: the shared UI palette and the
// per-level palettes and symbol sets.
#pragma once

#include "Canvas.h"
#include "Shapes.h"

#include <array>

namespace assetgen {

/// Colour families for buttons, panels and badges.
enum class Tone { Green, Red, Blue, Gold, Purple, Orange, Teal, Grey };

/// The base colour of a tone.
Rgba toneColour(Tone tone);

/// Shared UI colours.
namespace ui {
inline const Rgba kPanelTop = hex(0x3b2370);
inline const Rgba kPanelBottom = hex(0x1c0f3c);
inline const Rgba kFrameGold = hex(0xf2c14e);
inline const Rgba kFrameDark = hex(0x7a4d10);
inline const Rgba kInk = hex(0x2a1200);
inline const Rgba kCream = hex(0xfff4d0);
}  // namespace ui

/// One level's look.
struct LevelTheme {
  Rgba skyTop, skyBottom;   // background gradient
  Rgba accent;              // frames, highlights
  Rgba tile;                // symbol tile base
  Rgba glow;                // light effects
  std::array<Shape, 4> highSymbols;
  std::array<Rgba, 4> highColours;
};

/// The theme of level 1..5.
const LevelTheme& levelTheme(int level);

/// Caption style in the UI's standard white-to-gold with a dark outline.
TextStyle captionStyle(double size);
/// Caption style coloured after a tone (for big banners).
TextStyle toneStyle(double size, Tone tone);

}  // namespace assetgen
