// Asset: one generated file of the manifest, with the writer that produces it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

class Canvas;
struct Tables;

enum class AssetKind { Png, Jpg, CharMap, Fnt, Sheet, Particle, Mp3, Ttf };

/// The manifest's name of a kind ("png", "jpg", "charmap", "fnt", "sheet", ...).
const char* kindName(AssetKind kind);

struct Asset {
  std::string path;  // relative to the asset folder
  AssetKind kind = AssetKind::Png;
  int width = 0;     // image size in pixels (0 for non-images)
  int height = 0;
  std::function<void(const std::filesystem::path& file)> write;
  std::string words = {}; // what a picture drawn with text reads ("" for the others)
};

using DrawFn = std::function<void(Canvas&)>;

/// A picture of w × h pixels; PNG or JPEG by the extension of `path`.
Asset picture(std::string path, int w, int h, DrawFn draw);

/// Every file the game names, with its recipe: the asset manifest, sorted by path.
std::vector<Asset> buildManifest(const Tables& tables);

}  // namespace assetgen
