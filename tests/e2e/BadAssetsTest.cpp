// The player on a copy of the asset folder with one file damaged: emptied, cut to half its
// length, or replaced by as many random bytes. For each kind the game reads on the way into
// a level (a table, a flow, a picture, a bitmap font, a sprite sheet) the run ends by itself
// with status 0 (played on) or 1 (refused), never by a signal or a hang, and either way its
// output names the file. A damaged table or flow fails the run: its message box or refused
// flow is in the health line, and a table's findings are the lines slotsim's table lint
// prints for the same folder. (Sounds are not decoded headless; the mixer's own test feeds
// it damaged ones.)
#include "CommandRun.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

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

enum class Kind { Table, Flow, Other };

struct BadAsset {
    const char* file; ///< under the asset folder
    Kind kind;        ///< tables and flows must fail the run (status 1), the rest be named
};

const BadAsset kBadAssets[] = {
    {"LevelUpConfig.csv", Kind::Table},      {"theme/2/LevelConfig.csv", Kind::Table},
    {"theme/2/RewardConfig.csv", Kind::Table}, {"theme/2/LineConfig.csv", Kind::Table},
    {"FallSlotFlow.flow", Kind::Flow},       {"common/spin.png", Kind::Other},
    {"main/hot_font.fnt", Kind::Other},      {"effect/huo.plist", Kind::Other},
};

/// The findings slotsim's table lint prints for level 2 of `assets` (its lines that are not
/// its own summary).
std::vector<std::string> lintLinesOf(const fs::path& assets)
{
    const CommandRun lint = runCommand(std::string(SLOTSIM) + " --level 2 --spins 1 --tables " + assets.string());
    std::vector<std::string> findings;
    std::istringstream lines(lint.output);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.rfind("slotsim:", 0) != 0) findings.push_back(line);
    }
    return findings;
}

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
            if (asset.kind != Kind::Other) {
                EXPECT_EQ(run.status, 1) << run.output;
            }
            if (asset.kind == Kind::Table) {
                const std::vector<std::string> findings = lintLinesOf(assets);
                EXPECT_FALSE(findings.empty()) << "slotsim's lint finds the damage too";
                for (const std::string& finding : findings) {
                    EXPECT_NE(run.output.find("[error] table: " + finding + "\n"), std::string::npos) << finding << "\n" << run.output;
                }
            }
        }
    }
}

/// A copy of the built asset folder with the first `from` in `file` written as `to`.
void changedCopy(const fs::path& copy, const std::string& file, const std::string& from, const std::string& to)
{
    fs::copy(SLOTS_ASSET_DIR, copy, fs::copy_options::recursive | fs::copy_options::create_hard_links);
    std::string text;
    {
        std::ifstream in(copy / file, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    fs::remove(copy / file);
    std::ofstream(copy / file, std::ios::binary) << text;
}

// Well-formed numbers that would stall play or carry a balance past its limit fail the run
// as damage does: a bet no balance can stake, a pay worth 1e36 coins, a timer of three
// thousand years between cascade steps.
TEST(BadAssets, ANumberPastItsRangeFailsTheRunAndIsNamed)
{
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* logged; ///< for a flow, the refusal the game logs
    };
    const Case cases[] = {
        {"MaxBetConfig.csv", "bet10,1000000,", "bet10,1e30,", nullptr},
        {"theme/2/RewardConfig.csv", "symbol1,19,", "symbol1,8e30,", nullptr},
        {"FallSlotFlow.flow", "|1500|", "|99999999999999|",
         "flow refused: FallSlotFlow.flow, row 15: node \"cascadePause\" (row 15) waits 99999999999999 ms; a timer waits "
         "0 to 60000 ms (a minute), or every run that passes it stalls."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TempDir dir;
        const fs::path assets = fs::path(dir.path()) / "assets";
        changedCopy(assets, c.file, c.from, c.to);
        const CommandRun run = runCommand("timeout 120 " + std::string(SLOTS_PLAYER) +
                                          " --headless --fast --autoplay --seconds 8 --level 2 --seed 1 --assets " +
                                          assets.string() + " --profile " + dir.file("profile.db"));
        EXPECT_EQ(run.status, 1) << run.output;
        if (c.logged) {
            EXPECT_NE(run.output.find(c.logged), std::string::npos) << run.output;
            continue;
        }
        const std::vector<std::string> findings = lintLinesOf(assets);
        ASSERT_EQ(findings.size(), 1u) << "slotsim's lint names the number";
        EXPECT_NE(findings[0].find(c.file), std::string::npos) << findings[0];
        EXPECT_NE(run.output.find("[error] table: " + findings[0] + "\n"), std::string::npos) << findings[0] << "\n" << run.output;
    }
}

} // namespace
} // namespace e2e
