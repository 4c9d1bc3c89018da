// Every sprite sheet and particle file is a property list the engine can read, with frames
// inside their texture and the keys the particle system uses.
#include "AssetFiles.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

using namespace assettest;

namespace {

// Frees the whole tree from its root. Nodes fetched with plist_dict_get_item() belong to that
// tree, so they are never freed on their own and must not outlive the Plist.
struct PlistDeleter {
  void operator()(plist_t p) const { plist_free(p); }
};
using Plist = std::unique_ptr<void, PlistDeleter>;

// The root stays null when the text does not parse, so callers assert on the result before they
// look anything up.
Plist parse(const std::filesystem::path& file) {
  const std::string xml = readFile(file);
  plist_t root = nullptr;
  plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &root);
  return Plist(root);
}

// Gives an empty string for a missing node or one of another type, so lookups can be nested
// without checks. The library hands out an allocated copy, which is freed here.
std::string stringOf(plist_t node) {
  if (!node || plist_get_node_type(node) != PLIST_STRING) return "";
  char* value = nullptr;
  plist_get_string_val(node, &value);
  std::string s = value ? value : "";
  std::free(value);
  return s;
}

// Property lists store whole and fractional numbers as different node types, and either will do.
bool isNumber(plist_t node) {
  return node && (plist_get_node_type(node) == PLIST_REAL || plist_get_node_type(node) == PLIST_UINT);
}

}  // namespace

TEST(SpriteSheets, FramesLieInsideTheirTexture) {
  struct Case {
    const char* plist;
    const char* format;
    int first, last;
  };
  // first and last are both included: numbers 12 to 26 are 15 frames, and "1_%05d.png" turns 12
  // into "1_00012.png".
  const Case cases[] = {{"effect/huo.plist", "1_%05d.png", 12, 26}, {"effect/starlight.plist", "starlight_%d.png", 1, 5}};
  for (const Case& c : cases) {
    Plist root = parse(assetDir() / c.plist);
    ASSERT_TRUE(root) << c.plist;
    plist_t frames = plist_dict_get_item(root.get(), "frames");
    plist_t meta = plist_dict_get_item(root.get(), "metadata");
    ASSERT_TRUE(frames && meta) << c.plist;
    const std::string texture = stringOf(plist_dict_get_item(meta, "textureFileName"));
    EXPECT_TRUE(std::filesystem::exists((assetDir() / c.plist).parent_path() / texture)) << texture;
    // Left at 0 when the size text can't be read, which then fails against the size from the image
    // header.
    int texW = 0, texH = 0;
    std::sscanf(stringOf(plist_dict_get_item(meta, "size")).c_str(), "{%d,%d}", &texW, &texH);
    const auto size = imageSize((assetDir() / c.plist).parent_path() / texture);
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->first, texW);
    EXPECT_EQ(size->second, texH);
    // Together with the lookup of each expected name below, an equal count means the sheet holds
    // no other frames.
    EXPECT_EQ(plist_dict_get_size(frames), static_cast<uint32_t>(c.last - c.first + 1)) << c.plist;
    for (int i = c.first; i <= c.last; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, c.format, i);
      plist_t frame = plist_dict_get_item(frames, name);
      ASSERT_TRUE(frame) << c.plist << " lacks " << name;
      int x, y, w, h;
      // The four numbers have no initial values, so the test must stop unless all of them were
      // read.
      ASSERT_EQ(std::sscanf(stringOf(plist_dict_get_item(frame, "frame")).c_str(), "{{%d,%d},{%d,%d}}", &x, &y, &w, &h), 4);
      EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= texW && y + h <= texH) << name;
      // Starts as rotated, so the check passes only if the call really writes false.
      uint8_t rotated = 1;
      plist_get_bool_val(plist_dict_get_item(frame, "rotated"), &rotated);
      EXPECT_FALSE(rotated) << name;
    }
  }
}

TEST(ParticleFiles, CarryTheEmitterKeysAndAnExistingTexture) {
  const char* keys[] = {"maxParticles", "duration", "emitterType", "angle", "angleVariance", "speed",
                        "speedVariance", "particleLifespan", "particleLifespanVariance", "startParticleSize",
                        "startParticleSizeVariance", "finishParticleSize", "finishParticleSizeVariance",
                        "startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha",
                        "startColorVarianceAlpha", "finishColorRed", "finishColorAlpha",
                        "sourcePositionVariancex", "sourcePositionVariancey", "gravityx", "gravityy",
                        "radialAcceleration", "tangentialAcceleration"};
  int files = 0;
  for (const ManifestEntry& e : manifest()) {
    if (e.kind != "particle") continue;
    ++files;
    Plist root = parse(assetDir() / e.path);
    ASSERT_TRUE(root && plist_get_node_type(root.get()) == PLIST_DICT) << e.path;
    // Expects rather than asserts, so one run reports every missing key.
    for (const char* key : keys) EXPECT_TRUE(isNumber(plist_dict_get_item(root.get(), key))) << e.path << " " << key;
    const std::string texture = stringOf(plist_dict_get_item(root.get(), "textureFileName"));
    // An empty texture name would leave just the folder, which exists but is not a regular file.
    EXPECT_TRUE(std::filesystem::is_regular_file((assetDir() / e.path).parent_path() / texture)) << e.path;
  }
  // An exact count: adding or dropping a particle file means changing this number too.
  EXPECT_EQ(files, 3);
}
