// Canvas: a cairo image surface with the few drawing helpers every recipe shares (colours,
// rounded boxes, gradients, outlined text), plus PNG and JPEG output.
// Depends on cairo, cairo-ft (the DejaVu faces of Fonts.h) and libjpeg.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace assetgen {

/// A straight-alpha colour with components in 0..1.
struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;
  /// Linear blend towards `o` by t (0 keeps this colour).
  Rgba mix(const Rgba& o, double t) const;
  Rgba lighter(double t) const { return mix({1, 1, 1, a}, t); }
  Rgba darker(double t) const { return mix({0, 0, 0, a}, t); }
  Rgba withAlpha(double alpha) const { return {r, g, b, alpha}; }
};

/// 0xRRGGBB as an opaque colour.
Rgba hex(std::uint32_t rgb, double alpha = 1.0);

/// An ARGB image being drawn; owns its surface and context.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }

  /// Writes an RGBA PNG; throws std::runtime_error on failure.
  void writePng(const std::filesystem::path& file) const;
  /// Writes a baseline RGB JPEG (alpha is dropped); throws std::runtime_error on failure.
  void writeJpeg(const std::filesystem::path& file, int quality = 90) const;

 private:
  int width_;
  int height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

void setColour(cairo_t* cr, const Rgba& c);
/// Adds a rounded-rectangle path (radius clamped to half the shorter side).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
/// Sets a vertical linear gradient from `top` at y0 to `bottom` at y1 as the source.
void setVerticalGradient(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom);
/// Sets a radial gradient centred at (cx, cy) from `inner` to `outer` at radius r.
void setRadialGradient(cairo_t* cr, double cx, double cy, double r, const Rgba& inner,
                       const Rgba& outer);

enum class Align { Left, Centre, Right };

/// How a caption is drawn: gradient fill, dark outline, optional drop shadow.
struct TextStyle {
  double size = 24;
  Rgba top = hex(0xffffff);
  Rgba bottom = hex(0xffe9a0);
  Rgba outline = hex(0x3a1a00);
  double outlineWidth = 3;
  bool bold = true;
  bool shadow = true;
};

/// Draws one line of text with its vertical centre at y; x is the left edge, the centre or the
/// right edge by `align`. A positive maxWidth shrinks the size until the text fits.
void drawText(cairo_t* cr, std::string_view text, double x, double y, const TextStyle& style,
              Align align = Align::Centre, double maxWidth = 0);
/// Width of one line of text at the style's size.
double textWidth(cairo_t* cr, std::string_view text, const TextStyle& style);

}  // namespace assetgen
