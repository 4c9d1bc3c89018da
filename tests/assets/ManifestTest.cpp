// The generated asset folder holds every manifest file with the size its recipe promises, and
// the manifest holds the files the screens name.
#include "AssetFiles.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>

using namespace assettest;

namespace {

// Compares the whole path, so the name must be spelled exactly as the manifest lists it, folder
// included. The scan is linear, but the tool behind manifest() runs only once per process, so
// repeated lookups stay cheap.
bool listed(const std::string& path) {
  const auto& m = manifest();
  return std::any_of(m.begin(), m.end(), [&](const ManifestEntry& e) { return e.path == path; });
}

// Returns a pointer into the vector that manifest() keeps, so the caller does not own it. A path
// that is not listed gives null, and if a path were listed twice the first entry would win.
const ManifestEntry* entry(const std::string& path) {
  for (const auto& e : manifest()) {
    if (e.path == path) return &e;
  }
  return nullptr;
}

}  // namespace

TEST(AssetManifest, EveryEntryExistsWithItsSize) {
  // Without this floor an empty or cut-off listing would let the loop below pass with little or
  // nothing checked.
  ASSERT_GT(manifest().size(), 300u);
  for (const ManifestEntry& e : manifest()) {
    const auto file = assetDir() / e.path;
    // This has to stop the test, because file_size() on the next line throws when the file is
    // missing.
    ASSERT_TRUE(std::filesystem::is_regular_file(file)) << e.path;
    EXPECT_GT(std::filesystem::file_size(file), 0u) << e.path;
    // These three kinds are images whose header can be read; for the other kinds, existing and not
    // being empty is enough.
    if (e.kind == "png" || e.kind == "jpg" || e.kind == "charmap") {
      const auto size = imageSize(file);
      ASSERT_TRUE(size.has_value()) << e.path << " is not a " << e.kind;
      EXPECT_EQ(size->first, e.width) << e.path;
      EXPECT_EQ(size->second, e.height) << e.path;
      // The length test comes first because size() - 4 is unsigned: for a three-letter path it
      // would wrap around and substr() would throw. The comparison below works both ways, so a
      // "png" entry named x.jpg fails just as a "jpg" entry named x.png does.
      const bool jpegName = e.path.size() > 4 && e.path.substr(e.path.size() - 4) == ".jpg";
      EXPECT_EQ(jpegName, e.kind == "jpg") << e.path;
    }
  }
}

TEST(AssetManifest, CheckModeNamesMissingFiles) {
  // A folder of this test's own: build trees checking at the same time never share it.
  TempDir empty;
  ASSERT_FALSE(empty.path().empty());
  const std::string base = std::string(ASSETGEN_COMMAND) + " --check ";
  // The full folder is the control case: since it exits with 0, the failure below must come from
  // the missing files and not from the command itself.
  EXPECT_EQ(std::system((base + assetDir().string() + " > /dev/null").c_str()), 0);
  // The shell creates the report inside the checked folder before the tool starts. That does no
  // harm, as report.txt is not the file whose absence is looked for.
  const std::string out = empty.file("report.txt");
  EXPECT_NE(std::system((base + empty.path() + " > " + out).c_str()), 0);
  EXPECT_NE(readFile(out).find("missing audio/click.mp3"), std::string::npos);
}

// Each pay table shows only what its level can land: level 4's 3 × 3 grid is dealt from the
// symbols that pay nothing for two (4 to 9, three of a kind only, in its shipped table), so
// it has no page of specials and promises no 250, 150 or 100; a four-row level shows all.
TEST(AssetManifest, EveryPayTableShowsOnlyWhatItsLevelLands) {
  ASSERT_NE(entry("theme/4/pay2.png"), nullptr);
  EXPECT_EQ(entry("theme/4/pay1.png")->words, "#4 3x 37 / #5 3x 30 / #6 3x 25 / #7 3x 20 / #8 3x 15 / #9 3x 12");
  EXPECT_EQ(entry("theme/4/pay2.png")->words, "25 PAY LINES");
  EXPECT_FALSE(listed("theme/4/pay3.png"));
  EXPECT_EQ(entry("theme/1/pay2.png")->words, "WILD / FREE SPINS / BONUS");
  // Searching backwards from position 0 can match only at the start, so this is a "starts with"
  // test. The closing " / " ends the last number: "2x 100" would not pass for "2x 10".
  EXPECT_EQ(entry("theme/1/pay1.png")->words.rfind("#1 5x 1000 4x 232 3x 56 2x 10 / ", 0), 0u) << entry("theme/1/pay1.png")->words;
}

TEST(AssetManifest, HoldsTheFilesTheScreensName) {
  const char* named[] = {
      "theme/1/1.png", "theme/3/12.png", "theme/5/10.png", "theme/4/pay1.png", "theme/2/pay2.png",
      "theme/4/player.png", "theme/4/enemy.png", "theme/5/wild1.jpg", "theme/5/wild3.jpg",
      "theme/5/win3.mp3", "theme/1/velmar_spin_2.mp3", "theme/3/bgm.mp3", "theme/2/freespin.mp3",
      "theme/4/speed_up.mp3", "theme/5/speed_down.mp3", "theme/1/reel_stop.mp3",
      "scene/bg1.jpg", "scene/bg5.jpg", "sword/1.png", "sword/10.png", "treasure/10.png",
      "effect/light/light1.png", "effect/light/light5.png", "effect/light/baozhu.png",
      "common/x2.png", "common/x5.png", "common/cost2.png", "common/cost5.png",
      "main/cards/1.png", "main/cards/8.png", "main/level0.png", "main/level70.png",
      "audio/attack1.mp3", "audio/attack2.mp3", "audio/hurt2.mp3", "audio/titan_attack_2.mp3",
      "audio/titan_hurt_1.mp3", "audio/light5.mp3", "audio/light_off.mp3", "sound/bonus_click.mp3",
      "effect/huo.plist", "effect/huo.png", "effect/starlight.plist", "effect/penqian.plist",
      "effect/bonus.plist", "effect/lobby.plist", "effect/fire.png", "main/big_font.fnt",
      "main/hot_font.fnt", "main/bloodfont.fnt", "wordFont.fnt", "main/number.png",
      "main/number02.png", "main/time_number.png", "fonts/DejaVuSans.ttf", "loading/loading03.png",
      "wheel/wheel_number.png", "double/double_menu.jpg", "freebonus/bonus5.png", "common/close.png",
  };
  for (const char* path : named) EXPECT_TRUE(listed(path)) << path;
  // insert() reports false for a path already in the set. entry() would hide such a duplicate,
  // since it stops at the first match.
  std::set<std::string> paths;
  for (const auto& e : manifest()) EXPECT_TRUE(paths.insert(e.path).second) << "listed twice: " << e.path;
}

TEST(AssetManifest, FreeSpinBannersReadTheSpinsTheGameGrants) {
  // A scatter win or four lamps grant 11 free spins, five lamps 16; the names stay.
  const ManifestEntry* plain = entry("effect/10freespins.png");
  const ManifestEntry* allLamps = entry("effect/15freespins.png");
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(allLamps, nullptr);
  EXPECT_EQ(plain->words, "11 FREE SPINS / Touch to start!");
  EXPECT_EQ(allLamps->words, "16 FREE SPINS / Touch to start!");
  EXPECT_EQ(entry("common/yes.png")->words, "YES") << "every picture with text says what it reads";
  // A picture without text is still listed, with empty words.
  EXPECT_EQ(entry("effect/img_shadow.png")->words, "");
}

TEST(AssetManifest, LevelPicturesFollowTheLevelTables) {
  for (int level = 1; level <= 5; ++level) {
    std::ifstream csv(std::string(SLOTS_SOURCE_DIR) + "/assets/theme/" + std::to_string(level) + "/LevelConfig.csv");
    // The skip leaves the whole test, not just this round of the loop, so later levels are not
    // compared either.
    if (!csv) GTEST_SKIP() << "no LevelConfig.csv for level " << level;
    // One number per line, taken from behind the first comma: "a,120,b" gives 120. Without a
    // comma, npos + 1 wraps to 0 and the line is read from its start. Rows are addressed by
    // position, so a line inserted in the table shifts every index after it.
    std::vector<int> rows;
    std::string line;
    while (std::getline(csv, line)) rows.push_back(std::atoi(line.substr(line.find(',') + 1).c_str()));
    ASSERT_GE(rows.size(), 8u);
    const std::string dir = "theme/" + std::to_string(level) + "/";
    for (int kind = 1; kind <= 12; ++kind) {
      const ManifestEntry* symbol = entry(dir + std::to_string(kind) + ".png");
      ASSERT_NE(symbol, nullptr);
      EXPECT_EQ(symbol->width, rows[7]);
      EXPECT_EQ(symbol->height, rows[7]);
    }
    const ManifestEntry* frame = entry(dir + "background.png");
    ASSERT_NE(frame, nullptr);
    // The step rows[4] counts once less than rows[0]: with rows[0] = 3 it is added twice.
    EXPECT_EQ(frame->height, rows[6] + rows[5] + rows[4] * (rows[0] - 1) + 20);
    // The cap applies before the 20 is added, so no frame is wider than 821. With rows[1] = 5, a
    // step of 150 gives 164 + 600 + 20 = 784, while a step of 170 reaches 844, is cut to 801 and
    // ends at 821.
    EXPECT_EQ(frame->width, std::min(801, 164 + rows[3] * (rows[1] - 1)) + 20);
  }
}

TEST(AssetManifest, StripsAndDiscsHaveTheirLayouts) {
  for (int i = 1; i <= 5; ++i) {
    const ManifestEntry* strip = entry("effect/light/light" + std::to_string(i) + ".png");
    ASSERT_NE(strip, nullptr);
    // Each strip is 1200 by 140.
    EXPECT_EQ(strip->width, 5 * 240);
    EXPECT_EQ(strip->height, 140);
  }
  const ManifestEntry* disc = entry("wheel/wheel_number.png");
  ASSERT_NE(disc, nullptr);
  // Only the square shape is fixed here; the disc may change its size freely.
  EXPECT_EQ(disc->width, disc->height);
}
