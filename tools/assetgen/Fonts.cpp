// Fonts: loads DejaVu Sans and DejaVu Sans Bold once per process.
#include "Fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>
#include <stdexcept>
#include <string>

namespace assetgen {
namespace {

struct FaceSet {
  FT_Library library = nullptr;
  cairo_font_face_t* book = nullptr;
  cairo_font_face_t* bold = nullptr;
};

cairo_font_face_t* loadFace(FT_Library library, const std::filesystem::path& file) {
  FT_Face face = nullptr;
  if (FT_New_Face(library, file.c_str(), 0, &face) != 0) {
    throw std::runtime_error("cannot load font " + file.string());
  }
  // The cairo face keeps the FT_Face for the life of the process; both are never released.
  return cairo_ft_font_face_create_for_ft_face(face, 0);
}

const FaceSet& faces() {
  static FaceSet set;
  static std::once_flag once;
  std::call_once(once, [] {
    if (FT_Init_FreeType(&set.library) != 0) throw std::runtime_error("FreeType init failed");
    set.book = loadFace(set.library, dejavuDir() / "DejaVuSans.ttf");
    set.bold = loadFace(set.library, dejavuDir() / "DejaVuSans-Bold.ttf");
  });
  return set;
}

}  // namespace

std::filesystem::path dejavuDir() { return "/usr/share/fonts/truetype/dejavu"; }

cairo_font_face_t* dejavuFace(bool bold) { return bold ? faces().bold : faces().book; }

}  // namespace assetgen
