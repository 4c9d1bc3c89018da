// slots-orvane asked for a window where there is no display: it says so and exits 1 at
// once, instead of drawing into SDL's off-screen fallback unseen for ever; a video driver
// the user names in SDL_VIDEODRIVER is still used as asked.
#include "CommandRun.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace e2e {
namespace {

// A window run that would go on for about eleven days if nothing stopped it; `timeout`
// turns a player that does not stop into a failure instead of a stuck suite.
CommandRun runWindowed(const TempDir& dir, const std::string& environment, const std::string& seconds = "1000000")
{
    return runCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + environment + " timeout 120 " +
                      std::string(SLOTS_PLAYER) + " --seconds " + seconds + " --assets " + SLOTS_ASSET_DIR +
                      " --profile " + dir.file("profile.db"));
}

TEST(PlayerWithoutDisplay, AWindowRunWithoutADisplaySaysSoAndFails)
{
    TempDir dir;
    // No display named at all, and one named where no server answers.
    const std::pair<std::string, std::string> cases[] = {
        {"", "DISPLAY is not set, WAYLAND_DISPLAY is not set"},
        {"DISPLAY=:4711", "DISPLAY is ':4711', WAYLAND_DISPLAY is not set"},
    };
    for (const auto& [environment, described] : cases) {
        const CommandRun run = runWindowed(dir, environment);
        EXPECT_EQ(run.status, 1) << environment << " said:\n" << run.output;
        EXPECT_NE(run.output.find("slots-orvane: no display to open a window on (" + described +
                                  "); run with --headless to play without one"),
                  std::string::npos)
            << environment << " said:\n" << run.output;
        EXPECT_EQ(run.output.find("summary:"), std::string::npos) << "no game was played: " << run.output;
    }
}

TEST(PlayerWithoutDisplay, AVideoDriverTheUserNamesIsUsed)
{
    TempDir dir;
    // SDL's off-screen video driver keeps the allocations of the graphics libraries it loads
    // to process exit; the sanitizers watch our code (as in the window test).
    const CommandRun run = runWindowed(dir, "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\"", "1");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("timing: window, 60 frames"), std::string::npos) << run.output;
}

} // namespace
} // namespace e2e
