// ContactSheet: thumbnails in a grid, loaded with cairo (PNG) and libjpeg (JPEG).
#include "ContactSheet.h"

#include "Canvas.h"

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace assetgen {
namespace {

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Loads the pictures of an asset folder and lays them out as labelled thumbnails on one canvas.
// The manifest is first filtered down to image files that exist, and their number fixes the
// sheet's height before anything is drawn. Each cell is then painted in layers: checkerboard,
// picture, path. The loaders return an empty pointer when a file cannot be opened or a PNG cannot
// be read, and such a cell keeps its checkerboard and label.
SurfacePtr loadJpeg(const std::filesystem::path& file) {
  SurfacePtr none(nullptr, &cairo_surface_destroy);
  std::unique_ptr<FILE, int (*)(FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
  if (!in) return none;
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, in.get());
  jpeg_read_header(&info, TRUE);
  // The output colour space can be set only between reading the header, which picks a default, and
  // starting decompression, which fixes the output size used below.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(info.output_width),
                                                static_cast<int>(info.output_height)),
                     &cairo_surface_destroy);
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  std::vector<JSAMPLE> row(info.output_width * 3);
  while (info.output_scanline < info.output_height) {
    // The row address has to be taken before jpeg_read_scanlines, because that call advances
    // output_scanline.
    auto* px = reinterpret_cast<std::uint32_t*>(data + info.output_scanline * stride);
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&info, rows, 1);
    for (JDIMENSION x = 0; x < info.output_width; ++x) {
      // RGB24 pixels are 32-bit words whose top byte cairo ignores. It is filled with 0xff all the
      // same.
      px[x] = 0xff000000u | (row[x * 3] << 16) | (row[x * 3 + 1] << 8) | row[x * 3 + 2];
    }
  }
  // Tells cairo that the pixels were changed behind its back, so that it does not use stale cached
  // contents.
  cairo_surface_mark_dirty(surface.get());
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return surface;
}

SurfacePtr loadPicture(const Asset& a, const std::filesystem::path& file) {
  if (a.kind == AssetKind::Jpg) return loadJpeg(file);
  SurfacePtr s(cairo_image_surface_create_from_png(file.c_str()), &cairo_surface_destroy);
  // Cairo returns a surface in an error state rather than null. It is turned into an empty pointer
  // so that callers need only one test for both formats.
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return SurfacePtr(nullptr, &cairo_surface_destroy);
  return s;
}

}  // namespace

bool writeContactSheet(const std::vector<Asset>& assets, const std::filesystem::path& dir,
                       const std::filesystem::path& file, const std::string& prefix) {
  std::vector<const Asset*> pictures;
  for (const Asset& a : assets) {
    const bool image = a.kind == AssetKind::Png || a.kind == AssetKind::Jpg || a.kind == AssetKind::CharMap;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (image && a.path.rfind(prefix, 0) == 0 && std::filesystem::exists(dir / a.path)) {
      // The list points into the caller's vector, which must stay unchanged while the sheet is
      // drawn.
      pictures.push_back(&a);
    }
  }
  if (pictures.empty()) {
    std::fprintf(stderr, "assetgen: no pictures below %s\n", dir.c_str());
    return false;
  }
  const int cell = 190, thumb = 176, label = 26, columns = 12;
  // Rounds up so that a part-filled last row counts: 25 pictures give (25 + 11) / 12 = 3 rows, on
  // a sheet 2280 wide and 3 * 216 = 648 high.
  const int rows = static_cast<int>((pictures.size() + columns - 1) / columns);
  Canvas sheet(columns * cell, rows * (cell + label));
  cairo_t* cr = sheet.cr();
  setColour(cr, hex(0x202020));
  cairo_paint(cr);
  TextStyle small;
  small.size = 11;
  small.bold = false;
  small.top = small.bottom = hex(0xf0f0f0);
  small.outlineWidth = 0;
  small.shadow = false;
  for (size_t i = 0; i < pictures.size(); ++i) {
    const double x0 = static_cast<double>(i % columns) * cell + (cell - thumb) / 2.0;
    const double y0 = static_cast<double>(i / columns) * (cell + label) + 6;
    for (int cy = 0; cy < thumb; cy += 12) {
      for (int cx = 0; cx < thumb; cx += 12) {
        // Both offsets are multiples of 12, so the sum counts tiles and its parity alternates the
        // greys. The fifteenth tile ends at 180, 4 past the thumbnail but still inside the 7-wide
        // margin.
        setColour(cr, ((cx + cy) / 12) % 2 ? hex(0x9a9a9a) : hex(0x6a6a6a));
        cairo_rectangle(cr, x0 + cx, y0 + cy, 12, 12);
        cairo_fill(cr);
      }
    }
    SurfacePtr pic = loadPicture(*pictures[i], dir / pictures[i]->path);
    if (pic) {
      const int w = cairo_image_surface_get_width(pic.get());
      const int h = cairo_image_surface_get_height(pic.get());
      // Small pictures keep their size, larger ones shrink to fit. A 352 by 88 picture gets scale
      // 0.5, becomes 176 by 44 and is moved down by (176 - 44) / 2 = 66 to sit in the middle.
      const double scale = std::min(1.0, std::min(double(thumb) / w, double(thumb) / h));
      // Saving and restoring keeps this picture's shift and scale away from the label and the next
      // cells.
      cairo_save(cr);
      cairo_translate(cr, x0 + (thumb - w * scale) / 2, y0 + (thumb - h * scale) / 2);
      cairo_scale(cr, scale, scale);
      cairo_set_source_surface(cr, pic.get(), 0, 0);
      cairo_paint(cr);
      cairo_restore(cr);
    }
    // The width limit of 186 shrinks long paths, so labels do not run into the neighbouring cell.
    drawText(cr, pictures[i]->path, x0 + thumb / 2.0, y0 + thumb + 12, small, Align::Centre, cell - 4);
  }
  sheet.writePng(file);
  std::printf("assetgen: contact sheet of %zu pictures in %s\n", pictures.size(), file.c_str());
  return true;
}

}  // namespace assetgen
