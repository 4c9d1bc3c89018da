// Canvas: cairo surface ownership, colour helpers, outlined text and image file output.
#include "Canvas.h"

#include "Fonts.h"

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {

// Gives the picture recipes a cairo surface to draw on, helpers for colours, paths, gradients and
// text, and output to PNG or JPEG. Recipes draw through the canvas's context, and the helpers
// change that context's current path or source, so a helper that sets a source must come before
// the fill or stroke that uses it. The writers flush the surface first and then read its pixels.
Rgba Rgba::mix(const Rgba& o, double t) const {
  // Alpha is blended like the other channels and t is not clamped. A channel of 0.5 blended
  // towards 1 by 0.2 gives 0.6.
  return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

Rgba hex(std::uint32_t rgb, double alpha) {
  // For example 0xffe060 gives red 1.0, green 224 / 255 = 0.878 and blue 96 / 255 = 0.376.
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
  // Cairo reports a failed creation through the status of the returned surface, not through a null
  // pointer, so the status must be asked for.
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot create a " + std::to_string(width) + "x" +
                             std::to_string(height) + " surface");
  }
  // Round joins keep the wide outline strokes of drawText from growing spikes at sharp letter
  // corners.
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

void Canvas::writePng(const std::filesystem::path& file) const {
  cairo_surface_flush(surface_);
  if (cairo_surface_write_to_png(surface_, file.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + file.string());
  }
}

void Canvas::writeJpeg(const std::filesystem::path& file, int quality) const {
  // Cairo may hold back drawing, so it must be flushed before the pixel memory is read directly.
  cairo_surface_flush(surface_);
  std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(file.c_str(), "wb"), &std::fclose);
  if (!out) throw std::runtime_error("cannot write " + file.string());

  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, out.get());
  info.image_width = static_cast<JDIMENSION>(width_);
  info.image_height = static_cast<JDIMENSION>(height_);
  // The size, component count and colour space must be set before jpeg_set_defaults, which derives
  // its settings from the colour space. Quality is set afterwards because the defaults would
  // overwrite it.
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);

  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  std::vector<JSAMPLE> row(static_cast<size_t>(width_) * 3);
  while (info.next_scanline < info.image_height) {
    // Rows are stepped by the stride, as cairo may pad them. Each pixel is one native 32-bit word
    // with alpha on top, so the shifts below work in either byte order.
    const auto* px = reinterpret_cast<const std::uint32_t*>(data + info.next_scanline * stride);
    for (int x = 0; x < width_; ++x) {
      // Pictures saved as JPEG are opaque, so the premultiplied values are the colour.
      row[x * 3 + 0] = static_cast<JSAMPLE>((px[x] >> 16) & 0xff);
      row[x * 3 + 1] = static_cast<JSAMPLE>((px[x] >> 8) & 0xff);
      row[x * 3 + 2] = static_cast<JSAMPLE>(px[x] & 0xff);
    }
    JSAMPROW rows[1] = {row.data()};
    // This call advances next_scanline, which is what ends the loop.
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
}

void setColour(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  // A 100 by 20 box with radius 14 gets radius 10, and a negative radius becomes 0.
  const double r = std::max(0.0, std::min(radius, std::min(w, h) / 2));
  // Without a new sub-path, cairo would draw a line from any earlier current point to the first
  // arc.
  cairo_new_sub_path(cr);
  // With y pointing down, -90 to 0 degrees is the top right corner. The arcs run clockwise from
  // there, and cairo joins them with the straight sides.
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void setVerticalGradient(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, p);
  // The context keeps its own reference to the pattern, so only the local one is dropped here.
  cairo_pattern_destroy(p);
}

void setRadialGradient(cairo_t* cr, double cx, double cy, double r, const Rgba& inner,
                       const Rgba& outer) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
  cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
  // Beyond radius r cairo continues the outer colour, so an outer alpha of 0 leaves the rest of a
  // painted canvas untouched.
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

namespace {

void selectFont(cairo_t* cr, const TextStyle& style, double size) {
  cairo_set_font_face(cr, dejavuFace(style.bold));
  cairo_set_font_size(cr, size);
}

}  // namespace

double textWidth(cairo_t* cr, std::string_view text, const TextStyle& style) {
  cairo_save(cr);
  selectFont(cr, style, style.size);
  // A string_view need not end in a zero byte, which cairo's text calls require.
  const std::string s(text);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, s.c_str(), &ext);
  cairo_restore(cr);
  // The advance includes the space around the glyphs, so it suits alignment better than the inked
  // width.
  return ext.x_advance;
}

void drawText(cairo_t* cr, std::string_view text, double x, double y, const TextStyle& style,
              Align align, double maxWidth) {
  const std::string s(text);
  double size = style.size;
  const double width = textWidth(cr, text, style);
  // Text is only ever shrunk: size 40 with width 500 and a limit of 380 becomes 30.4. A limit of 0
  // means none.
  if (maxWidth > 0 && width > maxWidth) size *= maxWidth / width;

  cairo_save(cr);
  selectFont(cr, style, size);
  cairo_text_extents_t ext;
  // Measured again because the size may have changed, and alignment needs the final width.
  cairo_text_extents(cr, s.c_str(), &ext);
  cairo_font_extents_t fext;
  cairo_font_extents(cr, &fext);
  double left = x;
  if (align == Align::Centre) left = x - ext.x_advance / 2;
  if (align == Align::Right) left = x - ext.x_advance;
  // Centre capital letters on y: the cap height of DejaVu is about 0.73 em.
  const double baseline = y + size * 0.73 / 2;
  // Outline and shadow offset shrink along with the letters, so a squeezed caption keeps its
  // proportions.
  const double scale = size / style.size;

  if (style.shadow) {
    cairo_move_to(cr, left + 2 * scale, baseline + 3 * scale);
    cairo_text_path(cr, s.c_str());
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    if (style.outlineWidth > 0) {
      cairo_set_line_width(cr, style.outlineWidth * 2 * scale);
      cairo_stroke_preserve(cr);
    }
    cairo_fill(cr);
  }
  cairo_move_to(cr, left, baseline);
  cairo_text_path(cr, s.c_str());
  if (style.outlineWidth > 0) {
    setColour(cr, style.outline);
    // A stroke is centred on the path and the fill below covers its inner half. Doubling the width
    // leaves outlineWidth visible outside the letter.
    cairo_set_line_width(cr, style.outlineWidth * 2 * scale);
    cairo_stroke_preserve(cr);
  }
  // The gradient ends at the baseline, so descenders take the plain bottom colour.
  setVerticalGradient(cr, baseline - size * 0.75, baseline, style.top, style.bottom);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace assetgen
