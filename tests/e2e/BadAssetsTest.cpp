// The player on a copy of the asset folder with one file damaged: emptied, cut to half its
// length, or replaced by as many random bytes. For each kind the game reads on the way into
// a level (a table, a flow, a picture, a bitmap font, a sprite sheet) the run ends by itself
// with status 0 (played on) or 1 (refused), never by a signal or a hang, and either way its
// output names the file. A damaged table or flow fails the run: its message box or refused
// flow is in the health line. (Sounds are not decoded headless; the mixer's own test feeds
// it damaged ones.)
#include "CommandRun.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace e2e {
namespace {

namespace fs = std::filesystem;

enum class Damage { Emptied, Halved, Junk };

const char* nameOf(Damage damage)
{
    switch (damage) {
    case Damage::Emptied: return "emptied";
    case Damage::Halved: return "cut to half";
    case Damage::Junk: return "replaced by junk";
    }
    return "?";
}

struct BadAsset {
    const char* file;    ///< under the asset folder
    bool failsTheRun;    ///< the game must refuse it (status 1), not only name it
};

const BadAsset kBadAssets[] = {
    {"LevelUpConfig.csv", true},     {"theme/2/LevelConfig.csv", true}, {"theme/2/RewardConfig.csv", true},
    {"theme/2/LineConfig.csv", true}, {"FallSlotFlow.flow", true},       {"common/spin.png", false},
    {"main/hot_font.fnt", false},    {"effect/huo.plist", false},
};

/// A copy of the built asset folder (hard links, so it is cheap) with `file` damaged; the
/// damaged file is a new one, so the build's own stays as it is.
void damagedCopy(const fs::path& copy, const std::string& file, Damage damage)
{
    const fs::path original = fs::path(SLOTS_ASSET_DIR) / file;
    fs::copy(SLOTS_ASSET_DIR, copy, fs::copy_options::recursive | fs::copy_options::create_hard_links);
    std::string bytes;
    {
        std::ifstream in(original, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_FALSE(bytes.empty()) << original;
    if (damage == Damage::Emptied) bytes.clear();
    if (damage == Damage::Halved) bytes.resize(bytes.size() / 2);
    if (damage == Damage::Junk) {
        std::mt19937 random(static_cast<unsigned>(bytes.size()));
        for (char& byte : bytes) byte = static_cast<char>(random());
    }
    fs::remove(copy / file);
    std::ofstream(copy / file, std::ios::binary) << bytes;
}

TEST(BadAssets, EachDamagedFileIsNamedAndTheGameNeverCrashesOrHangs)
{
    for (const BadAsset& asset : kBadAssets) {
        for (Damage damage : {Damage::Emptied, Damage::Halved, Damage::Junk}) {
            SCOPED_TRACE(std::string(asset.file) + " " + nameOf(damage));
            TempDir dir;
            const fs::path assets = fs::path(dir.path()) / "assets";
            damagedCopy(assets, asset.file, damage);
            // `timeout` ends a hung run with 124; a crash leaves the shell a status past 128.
            const CommandRun run = runCommand("timeout 120 " + std::string(SLOTS_PLAYER) +
                                              " --headless --fast --autoplay --seconds 8 --level 2 --seed 1 --assets " +
                                              assets.string() + " --profile " + dir.file("profile.db"));
            ASSERT_TRUE(run.status == 0 || run.status == 1) << "status " << run.status << "\n" << run.output;
            EXPECT_NE(run.output.find(asset.file), std::string::npos) << run.output;
            if (asset.failsTheRun) {
                EXPECT_EQ(run.status, 1) << run.output;
            }
        }
    }
}

} // namespace
} // namespace e2e
