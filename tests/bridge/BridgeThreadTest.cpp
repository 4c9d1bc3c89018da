// A host may call the message entry from a thread of its own while the renderer thread runs
// frames. The handlers then run under the game lock that every frame takes, so no credit is
// lost or half-seen. Built with -DSLOTS_SANITIZE_THREAD=ON (scripts/tsan), ThreadSanitizer
// watches this test for data races.
#include "GameHarness.h"

#include "core/JavaMessages.h"
#include "data/DataCenter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

constexpr int kCredits = 200;
constexpr int kCoinsEach = 7;

TEST(BridgeThreads, CreditsFromAnotherThreadWhileFramesRunAllLandOnce)
{
    GameHarness game;
    ASSERT_TRUE(game.waitForGameScreen());
    const double coins = game.user().getCoins();
    std::atomic<bool> done{false};
    std::atomic<int> refused{0};

    std::thread host([&] {
        const std::string credit = R"({"msg_type":"add_coins","coins":)" + std::to_string(kCoinsEach) + "}";
        for (int i = 0; i < kCredits; ++i) {
            if (callNativeMessage(credit) != R"({"ret":false})") ++refused;
            if (callNativeMessage(R"({"msg_type":"need_ads"})").find("need_show") == std::string::npos) ++refused;
        }
        done = true;
    });
    // The frames go on meanwhile: the coin label rolls, "on_tick" is posted, the log grows.
    int frames = 0;
    while (!done || frames < 30) {
        game.frames(1);
        ++frames;
    }
    host.join();

    EXPECT_EQ(refused.load(), 0);
    EXPECT_FLOAT_EQ(game.user().getCoins(), coins + static_cast<float>(kCredits * kCoinsEach));
    EXPECT_EQ(game.logCount("add coins 7"), static_cast<size_t>(kCredits));
}

} // namespace
