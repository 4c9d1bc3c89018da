// Glyphs: cell maps and BMFont pages. The font layout is measured once when the manifest is
// built (so the page size is known for the listing) and shared by the .fnt and .png writers.
#include "Glyphs.h"

#include "Fonts.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace assetgen {
namespace {

// Draws characters into picture files in two forms: a strip of equal cells and a packed font page
// with a text description. charMap does all its work in the writer. bitmapFont first has
// measureFont place the glyphs, then hands that one read-only layout to two writers: writeFnt
// prints the boxes and writePage draws into them. Box or origin changes therefore belong in
// measureFont, where both files follow. The shared pointer keeps the layout alive for as long as
// either writer exists.
void drawGlyphCell(cairo_t* cr, char ch, double x, double y, double w, double h,
                   const TextStyle& style) {
  const std::string s(1, ch);
  drawText(cr, s, x + w / 2, y + h / 2, style, Align::Centre, w - 1);
}

void drawSeparatorCell(cairo_t* cr, double x, double y, double w, double h, const TextStyle& style) {
  // A comma sitting on the baseline of the digits.
  const double cx = x + w / 2, base = y + h * 0.82;
  // The floor of 1.5 keeps the dot visible in tiny cells: a 20 px cell gives 2.8, an 11 px cell
  // 1.54.
  const double r = std::max(1.5, w * 0.14);
  cairo_new_path(cr);
  cairo_arc(cr, cx, base - r, r, 0, 2 * M_PI);
  // Starts a second closed subpath for the tail, so dot and tail are outlined and filled together.
  cairo_move_to(cr, cx + r * 0.9, base - r);
  cairo_curve_to(cr, cx + r, base + r, cx - r * 0.2, base + r * 1.8, cx - r, base + r * 2.0);
  cairo_line_to(cr, cx + r * 0.1, base);
  cairo_close_path(cr);
  setColour(cr, style.outline);
  cairo_set_line_width(cr, std::max(1.0, style.outlineWidth));
  cairo_stroke_preserve(cr);
  setColour(cr, style.bottom);
  cairo_fill(cr);
}

// One char line of the .fnt file. The rectangle on the page includes the padding, the offsets lead
// from the pen position and line top to that rectangle, and a width of 0 marks a glyph with
// nothing to draw.
struct GlyphBox {
  int id, x, y, w, h, xoffset, yoffset, xadvance;
};

// The vectors glyphs, originX and originY run in parallel: one index means the same character in
// all three.
struct FontLayout {
  int pixelSize = 0, pad = 0, lineHeight = 0, base = 0, pageW = 0, pageH = 0;
  TextStyle style;
  std::vector<GlyphBox> glyphs;
  std::vector<double> originX, originY;  // baseline origin of each glyph on the page
};

// Measuring and drawing both come through here, because a different face or size in either would
// put the ink outside its box.
void setFont(cairo_t* cr, const FontLayout& layout) {
  cairo_set_font_face(cr, dejavuFace(layout.style.bold));
  cairo_set_font_size(cr, layout.pixelSize);
}

std::shared_ptr<const FontLayout> measureFont(int pixelSize, const TextStyle& style) {
  auto layout = std::make_shared<FontLayout>();
  layout->pixelSize = pixelSize;
  layout->style = style;
  // Room around the ink for the outline and, if present, the shifted shadow: an outline of 3 gives
  // 6 with a shadow and 4 without.
  layout->pad = static_cast<int>(std::ceil(style.outlineWidth)) + (style.shadow ? 3 : 1);
  // Nothing is drawn here; the tiny canvas just supplies a context for asking font metrics.
  Canvas scratch(8, 8);
  cairo_t* cr = scratch.cr();
  setFont(cr, *layout);
  cairo_font_extents_t fext;
  cairo_font_extents(cr, &fext);
  layout->lineHeight = static_cast<int>(std::ceil(fext.height)) + layout->pad;
  layout->base = static_cast<int>(std::ceil(fext.ascent)) + layout->pad / 2;
  layout->pageW = 1024;
  int x = 0, y = 0, rowH = 0;
  for (int id = 32; id <= 126; ++id) {
    const char text[2] = {static_cast<char>(id), 0};
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text, &ext);
    GlyphBox g{id, 0, 0, 0, 0, 0, 0, static_cast<int>(std::lround(ext.x_advance))};
    if (id != ' ') {
      // The extra pixel makes up for rounding the bearing down, which can move the ink almost 1 px
      // to the right inside the box.
      g.w = static_cast<int>(std::ceil(ext.width)) + 2 * layout->pad + 1;
      g.h = static_cast<int>(std::ceil(ext.height)) + 2 * layout->pad + 1;
      // Starts a new row below the tallest glyph of the current one. The 2 px gaps keep neighbours
      // apart when the texture is filtered.
      if (x + g.w > layout->pageW) {
        x = 0;
        y += rowH + 2;
        rowH = 0;
      }
      g.x = x;
      g.y = y;
      // With a bearing of 2.4 and a pad of 6 this is 2 - 6 = -4: the box begins 4 px left of the
      // pen.
      g.xoffset = static_cast<int>(std::floor(ext.x_bearing)) - layout->pad;
      g.yoffset = layout->base + static_cast<int>(std::floor(ext.y_bearing)) - layout->pad;
      x += g.w + 2;
      rowH = std::max(rowH, g.h);
    }
    layout->glyphs.push_back(g);
    // Undoes the offset to find where the pen stands on the page: a box at x 100 with xoffset -4
    // has its origin at 104. The space is stored too, which keeps the indices aligned.
    layout->originX.push_back(g.x - g.xoffset);
    layout->originY.push_back(g.y - g.yoffset + layout->base);
  }
  layout->pageH = y + rowH + 2;
  return layout;
}

void writePage(const FontLayout& layout, const std::filesystem::path& file) {
  Canvas page(layout.pageW, layout.pageH);
  cairo_t* cr = page.cr();
  setFont(cr, layout);
  const TextStyle& s = layout.style;
  for (size_t i = 0; i < layout.glyphs.size(); ++i) {
    const GlyphBox& g = layout.glyphs[i];
    if (g.w == 0) continue;
    const char text[2] = {static_cast<char>(g.id), 0};
    const double ox = layout.originX[i], oy = layout.originY[i];
    cairo_save(cr);
    // Keeps outline and shadow within the glyph's own box.
    cairo_rectangle(cr, g.x, g.y, g.w, g.h);
    cairo_clip(cr);
    if (s.shadow) {
      cairo_move_to(cr, ox + 1.5, oy + 2);
      cairo_text_path(cr, text);
      cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
      cairo_set_line_width(cr, s.outlineWidth * 2);
      cairo_stroke_preserve(cr);
      cairo_fill(cr);
    }
    cairo_move_to(cr, ox, oy);
    cairo_text_path(cr, text);
    if (s.outlineWidth > 0) {
      setColour(cr, s.outline);
      // A stroke is centred on the glyph edge, so doubling the width leaves outlineWidth outside;
      // the fill then covers the inner half.
      cairo_set_line_width(cr, s.outlineWidth * 2);
      cairo_stroke_preserve(cr);
    }
    // The gradient is tied to the baseline, not to the glyph's height, so tall and short letters
    // shade alike along a line.
    setVerticalGradient(cr, oy - layout.pixelSize * 0.75, oy, s.top, s.bottom);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  page.writePng(file);
}

void writeFnt(const FontLayout& layout, const std::string& pageName, const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary);
  if (!out) throw std::runtime_error("cannot write " + file.string());
  const int outline = static_cast<int>(std::ceil(layout.style.outlineWidth));
  out << "info face=\"DejaVu Sans" << (layout.style.bold ? " Bold" : "") << "\" size=" << layout.pixelSize
      << " bold=" << (layout.style.bold ? 1 : 0)
      << " italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2 outline="
      << outline << "\n";
  out << "common lineHeight=" << layout.lineHeight << " base=" << layout.base << " scaleW=" << layout.pageW
      << " scaleH=" << layout.pageH << " pages=1 packed=0\n";
  out << "page id=0 file=\"" << pageName << "\"\n";
  out << "chars count=" << layout.glyphs.size() << "\n";
  for (const GlyphBox& g : layout.glyphs) {
    out << "char id=" << g.id << " x=" << g.x << " y=" << g.y << " width=" << g.w << " height=" << g.h
        << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset << " xadvance=" << g.xadvance
        << " page=0 chnl=15\n";
  }
  out << "kernings count=0\n";
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

Asset charMap(std::string path, int cellW, int cellH, const TextStyle& style, bool separator) {
  // Ten digits plus one. In ASCII ':' directly follows '9', so the last cell is still found by
  // subtracting '0' from the character.
  const int cells = 11;
  Asset a{std::move(path), AssetKind::CharMap, cells * cellW, cellH, nullptr};
  a.write = [=](const std::filesystem::path& file) {
    Canvas c(cells * cellW, cellH);
    for (int i = 0; i < 10; ++i) drawGlyphCell(c.cr(), static_cast<char>('0' + i), i * cellW, 0, cellW, cellH, style);
    if (separator) {
      drawSeparatorCell(c.cr(), 10.0 * cellW, 0, cellW, cellH, style);
    } else {
      drawGlyphCell(c.cr(), ':', 10.0 * cellW, 0, cellW, cellH, style);
    }
    c.writePng(file);
  };
  return a;
}

std::vector<Asset> bitmapFont(std::string fntPath, int pixelSize, const TextStyle& style) {
  auto layout = measureFont(pixelSize, style);
  // Cuts off four characters, so the path must end in ".fnt".
  std::string pngPath = fntPath.substr(0, fntPath.size() - 4) + ".png";
  const std::string pageName = std::filesystem::path(pngPath).filename().string();
  Asset fnt{fntPath, AssetKind::Fnt, layout->pageW, layout->pageH,
            [layout, pageName](const std::filesystem::path& file) { writeFnt(*layout, pageName, file); }};
  Asset png{pngPath, AssetKind::Png, layout->pageW, layout->pageH,
            [layout](const std::filesystem::path& file) { writePage(*layout, file); }};
  return {fnt, png};
}

}  // namespace assetgen
