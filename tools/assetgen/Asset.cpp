// Asset: kind names and the picture recipe wrapper.
#include "Asset.h"

#include "Canvas.h"

namespace assetgen {

// Names the asset kinds and turns a drawing function into an asset whose file is made later.
// Nothing is drawn when the asset is built: its write call-back creates a fresh canvas, runs the
// drawing function and saves in the format chosen from the path.
const char* kindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::Png: return "png";
    case AssetKind::Jpg: return "jpg";
    case AssetKind::CharMap: return "charmap";
    case AssetKind::Fnt: return "fnt";
    case AssetKind::Sheet: return "sheet";
    case AssetKind::Particle: return "particle";
    case AssetKind::Mp3: return "mp3";
    case AssetKind::Ttf: return "ttf";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

Asset picture(std::string path, int w, int h, DrawFn draw) {
  // The match is exact, so ".JPG" and ".jpeg" count as PNG. It has to come before the next line,
  // which moves the path away.
  const bool jpeg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
  Asset asset{std::move(path), jpeg ? AssetKind::Jpg : AssetKind::Png, w, h, nullptr};
  asset.write = [w, h, jpeg, draw = std::move(draw)](const std::filesystem::path& file) {
    Canvas canvas(w, h);
    draw(canvas);
    if (jpeg) {
      canvas.writeJpeg(file);
    } else {
      canvas.writePng(file);
    }
  };
  return asset;
}

}  // namespace assetgen
