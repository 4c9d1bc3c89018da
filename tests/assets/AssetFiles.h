// Helpers of the asset tests: the manifest as assetgen lists it, image sizes read from the
// file headers, and whole-file reads.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace assettest {

struct ManifestEntry {
  std::string path;
  std::string kind;
  int width = 0;
  int height = 0;
  std::string words;  ///< what a picture with text reads, else empty
};

/// The manifest printed by `assetgen --list` (runs the built tool once per process).
const std::vector<ManifestEntry>& manifest();
/// The asset folder of the build tree.
std::filesystem::path assetDir();
/// Width and height from a PNG or JPEG header; nothing when the file is not one.
std::optional<std::pair<int, int>> imageSize(const std::filesystem::path& file);
std::string readFile(const std::filesystem::path& file);

}  // namespace assettest
