// Character maps have the cell grid the labels cut them by, and every bitmap font parses and
// covers the characters the game prints.
#include "AssetFiles.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>

using namespace assettest;

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// cairo never returns a null surface: when the file can't be read it returns one in an error
// state. Callers therefore check cairo_surface_status() before they use the size or the pixels.
Surface loadPng(const std::filesystem::path& file) {
  return Surface(cairo_image_surface_create_from_png(file.c_str()), &cairo_surface_destroy);
}

// Opaque pixels of a box, split into upper and lower half.
std::pair<int, int> ink(cairo_surface_t* s, int x0, int y0, int w, int h) {
  // The box must lie inside the surface, as nothing here clips it. The flush has to come before
  // direct access to the pixel memory.
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  int upper = 0, lower = 0;
  for (int y = 0; y < h; ++y) {
    // The stride counts bytes, so the row offset is added to the byte pointer before the cast to
    // 32-bit pixels.
    const auto* row = reinterpret_cast<const uint32_t*>(data + (y0 + y) * stride);
    for (int x = x0; x < x0 + w; ++x) {
      // Alpha is the top byte of a cairo pixel. With an odd height the middle row counts as lower:
      // of 25 rows, 0 to 11 are upper and 12 to 24 lower.
      if ((row[x] >> 24) > 128) (y < h / 2 ? upper : lower)++;
    }
  }
  return {upper, lower};
}

// Splits one line of a text font description: the first word goes under "tag", each key=value word
// under its key. "char id=65 x=10" gives tag "char", id "65", x "10".
std::map<std::string, std::string> fields(const std::string& line) {
  std::map<std::string, std::string> out;
  std::istringstream in(line);
  std::string token;
  in >> token;
  out["tag"] = token;
  while (in >> token) {
    const auto eq = token.find('=');
    if (eq == std::string::npos) continue;
    std::string value = token.substr(eq + 1);
    if (!value.empty() && value.front() == '"') {
      // The stream splits at spaces, so a quoted value may arrive in pieces, which are joined up
      // to the closing quote. The size check keeps a lone quote from counting as both the opening
      // and the closing one.
      while (value.size() < 2 || value.back() != '"') {
        std::string more;
        if (!(in >> more)) break;
        value += " " + more;
      }
      value = value.substr(1, value.size() - 2);
    }
    out[token.substr(0, eq)] = value;
  }
  return out;
}

}  // namespace

TEST(CharacterMaps, HaveElevenCellsFromZeroWithTheRightColonCell) {
  struct Case {
    const char* path;
    int cellW, cellH;
    bool separator;  // ':' cell holds a low thousands separator instead of a colon
  };
  const Case cases[] = {{"main/number.png", 20, 25, true},
                        {"main/number02.png", 22, 27, true},
                        {"main/time_number.png", 11, 17, false}};
  for (const Case& c : cases) {
    Surface s = loadPng(assetDir() / c.path);
    ASSERT_EQ(cairo_surface_status(s.get()), CAIRO_STATUS_SUCCESS) << c.path;
    EXPECT_EQ(cairo_image_surface_get_width(s.get()), 11 * c.cellW) << c.path;
    EXPECT_EQ(cairo_image_surface_get_height(s.get()), c.cellH) << c.path;
    for (int cell = 0; cell < 11; ++cell) {
      const auto [upper, lower] = ink(s.get(), cell * c.cellW, 0, c.cellW, c.cellH);
      // Asks for more than a few stray pixels before a cell counts as drawn.
      EXPECT_GT(upper + lower, 4) << c.path << " cell " << cell << " is empty";
      if (cell == 10) {
        if (c.separator) {
          // With 2 pixels in the upper half, the lower half needs at least 7.
          EXPECT_GT(lower, upper * 3) << c.path << ": separator should sit low";
        } else {
          EXPECT_GT(upper, 0) << c.path << ": a colon has a dot in each half";
          EXPECT_GT(lower, 0) << c.path;
        }
      }
    }
  }
}

TEST(BitmapFonts, ParseAndCoverPrintableAscii) {
  int fonts = 0;
  for (const ManifestEntry& e : manifest()) {
    if (e.kind != "fnt") continue;
    ++fonts;
    std::istringstream text(readFile(assetDir() / e.path));
    std::string line;
    std::map<int, std::map<std::string, std::string>> chars;
    std::map<std::string, std::string> common, page;
    // Stays -1 when there is no "chars" line, which can't equal a map size, not even 0.
    int declared = -1;
    while (std::getline(text, line)) {
      auto f = fields(line);
      if (f["tag"] == "common") common = f;
      if (f["tag"] == "page") page = f;
      if (f["tag"] == "chars") declared = std::stoi(f["count"]);
      // Keyed by id, so a character listed twice leaves the map smaller than the declared count. A
      // missing number reads as an empty string, on which std::stoi throws and so fails the test.
      if (f["tag"] == "char") chars[std::stoi(f["id"])] = f;
    }
    ASSERT_FALSE(common.empty()) << e.path;
    EXPECT_EQ(common["pages"], "1") << e.path;
    EXPECT_GT(std::stoi(common["lineHeight"]), 0) << e.path;
    EXPECT_EQ(declared, static_cast<int>(chars.size())) << e.path;

    const auto pageFile = (assetDir() / e.path).parent_path() / page["file"];
    Surface s = loadPng(pageFile);
    ASSERT_EQ(cairo_surface_status(s.get()), CAIRO_STATUS_SUCCESS) << pageFile;
    const int pageW = cairo_image_surface_get_width(s.get()), pageH = cairo_image_surface_get_height(s.get());
    EXPECT_EQ(std::stoi(common["scaleW"]), pageW) << e.path;
    EXPECT_EQ(std::stoi(common["scaleH"]), pageH) << e.path;
    for (int id = 32; id <= 126; ++id) {
      // Looked up with count() first, because operator[] below would insert an empty entry for a
      // missing character.
      ASSERT_TRUE(chars.count(id)) << e.path << " lacks character " << id;
      auto& c = chars[id];
      const int x = std::stoi(c["x"]), y = std::stoi(c["y"]), w = std::stoi(c["width"]), h = std::stoi(c["height"]);
      EXPECT_GT(std::stoi(c["xadvance"]), 0) << e.path << " " << id;
      EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= pageW && y + h <= pageH) << e.path << " " << id;
      // The space needs an advance and a valid box but has nothing to draw.
      if (id != ' ') {
        const auto [upper, lower] = ink(s.get(), x, y, w, h);
        EXPECT_GT(upper + lower, 0) << e.path << " draws nothing for " << id;
      }
    }
  }
  // Without a lower bound, a manifest listing no fonts would pass.
  EXPECT_GE(fonts, 4);
}
