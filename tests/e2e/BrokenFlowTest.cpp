// The player with a damaged flow file in its asset folder, as a damaged install would have
// it: a truncated, emptied or noisy copy of a shipped flow is refused when its level opens,
// the level does not open, no stake is taken and the run fails with the refusal in its
// health line; a flow with a mistyped command loads, and the unknown word fails the run.
#include "CommandRun.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace e2e {
namespace {

namespace fs = std::filesystem;

std::string readShippedFlow(const std::string& name)
{
    std::ifstream in(fs::path(SLOTS_ASSET_DIR) / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The built asset folder, linked entry by entry, with `flow` replaced by `content`.
void makeAssetFolder(const TempDir& dir, const std::string& flow, const std::string& content)
{
    for (const fs::directory_entry& entry : fs::directory_iterator(SLOTS_ASSET_DIR)) {
        if (entry.path().filename() != flow) fs::create_symlink(entry.path(), fs::path(dir.file("assets")) / entry.path().filename());
    }
    std::ofstream(dir.file("assets/" + flow), std::ios::binary) << content;
}

CommandRun playLevel(const TempDir& dir, int level)
{
    return runCommand(std::string(SLOTS_PLAYER) + " --headless --fast --autoplay --seconds 4 --seed 5 --level " + std::to_string(level) +
                      " --assets " + dir.file("assets") + " --profile " + dir.file("profile.db"));
}

struct BrokenFlow {
    const char* name;
    const char* file;
    int level;
    std::function<std::string(std::string)> damage;
};

TEST(BrokenFlow, ADamagedFlowIsRefusedTheLevelDoesNotOpenAndNoStakeIsTaken)
{
    const BrokenFlow cases[] = {
        {"truncated", "FallSlotFlow.flow", 2, [](std::string text) { return text.substr(0, text.size() * 2 / 5); }},
        {"emptied", "SlotFlow.flow", 1, [](std::string) { return std::string(); }},
        {"noisy", "SlotFlow.flow", 1,
         [](std::string text) {
             for (size_t i = 11; i < text.size(); i += 97) text[i] = '#';
             return text;
         }},
    };
    for (const BrokenFlow& broken : cases) {
        TempDir dir;
        fs::create_directories(dir.file("assets"));
        makeAssetFolder(dir, broken.file, broken.damage(readShippedFlow(broken.file)));
        const CommandRun run = playLevel(dir, broken.level);
        EXPECT_EQ(run.status, 1) << broken.name << ":\n" << run.output;
        EXPECT_NE(run.output.find(std::string("flow refused: ") + broken.file), std::string::npos) << broken.name << ":\n" << run.output;
        EXPECT_NE(run.output.find("refused flows 1"), std::string::npos) << broken.name << ":\n" << run.output;
        EXPECT_NE(run.output.find("summary: 0 spins, level " + std::to_string(broken.level) + ","), std::string::npos)
            << broken.name << ":\n" << run.output;
        EXPECT_NE(run.output.find(" - staked 0 = end "), std::string::npos) << broken.name << ":\n" << run.output;
        EXPECT_EQ(run.output.find("spin 1:"), std::string::npos) << broken.name;
    }
}

TEST(BrokenFlow, UnknownWordsAreLoggedOnceCountedAndFailTheRun)
{
    TempDir dir;
    fs::create_directories(dir.file("assets"));
    std::string flow = readShippedFlow("SlotFlow.flow");
    const size_t at = flow.find("spendCoin");
    ASSERT_NE(at, std::string::npos);
    flow.replace(at, 9, "spendCion");
    makeAssetFolder(dir, "SlotFlow.flow", flow);
    const CommandRun run = playLevel(dir, 1);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("refused flows 0, unknown flow words 1"), std::string::npos) << run.output;
    const std::string logged = "flow word unknown: SlotFlow.flow:";
    const size_t first = run.output.find(logged);
    ASSERT_NE(first, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\"spendCion\", which is not a command of the game, so it does nothing; did you mean \"spendCoin\"?", first),
              std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(logged, first + 1), std::string::npos) << "logged once:\n" << run.output;
}

} // namespace
} // namespace e2e
