// Helpers of the asset tests: manifest listing and header parsing.
#include "AssetFiles.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace assettest {

// Supplies the asset tests with what is expected and what is on disk: manifest() parses the asset
// generator's listing, and imageSize() takes dimensions from PNG or JPEG header bytes without
// decoding the picture.
std::filesystem::path assetDir() { return SLOTS_ASSET_DIR; }

const std::vector<ManifestEntry>& manifest() {
  // The command runs on the first call only; if it throws, the list stays uninitialised and the
  // next call tries again.
  static const std::vector<ManifestEntry> entries = [] {
    std::vector<ManifestEntry> out;
    const std::string command = std::string(ASSETGEN_COMMAND) + " --list --tables " + SLOTS_SOURCE_DIR + "/assets";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
    if (!pipe) throw std::runtime_error("cannot run " + command);
    char line[512];
    while (std::fgets(line, sizeof line, pipe.get())) {
      std::istringstream in(line);
      ManifestEntry e;
      std::string size;
      std::getline(in, e.path, '\t');
      std::getline(in, e.kind, '\t');
      std::getline(in, size, '\t');
      // The last field takes the rest of the line, further tabs and the newline included.
      std::getline(in, e.words);
      if (!e.words.empty() && e.words.back() == '\n') e.words.pop_back();
      std::sscanf(size.c_str(), "%dx%d", &e.width, &e.height);
      out.push_back(e);
    }
    return out;
  }();
  return entries;
}

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

namespace {

int be16(const std::string& d, size_t at) {
  // The unsigned casts stop bytes from 0x80 up turning negative: 0x01 0xE0 gives 480.
  return (static_cast<unsigned char>(d[at]) << 8) | static_cast<unsigned char>(d[at + 1]);
}

}  // namespace

std::optional<std::pair<int, int>> imageSize(const std::filesystem::path& file) {
  const std::string d = readFile(file);
  // Width and height are big-endian 32-bit values at offsets 16 and 20, within the more than 24
  // bytes required.
  if (d.size() > 24 && d.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
    const int w = (be16(d, 16) << 16) | be16(d, 18);
    const int h = (be16(d, 20) << 16) | be16(d, 22);
    return std::make_pair(w, h);
  }
  if (d.size() > 4 && static_cast<unsigned char>(d[0]) == 0xff && static_cast<unsigned char>(d[1]) == 0xd8) {
    // Walk the JPEG segments to the start-of-frame marker.
    size_t at = 2;
    while (at + 9 < d.size() && static_cast<unsigned char>(d[at]) == 0xff) {
      const unsigned marker = static_cast<unsigned char>(d[at + 1]);
      // The frame header stores height before width, hence the swapped offsets.
      if (marker >= 0xc0 && marker <= 0xc2) return std::make_pair(be16(d, at + 7), be16(d, at + 5));
      // A segment's length counts its own two bytes but not the marker's: length 16 at offset 2
      // leads to 20.
      at += 2 + static_cast<size_t>(be16(d, at + 2));
    }
  }
  return std::nullopt;
}

}  // namespace assettest
