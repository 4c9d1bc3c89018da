// What the store and dialog tests share: the game booted on the headless harness
// (HarnessTest) and waited for on its screen (level 2 unless a test asks otherwise), the
// dialogs open on its pop layer, and the pinned clock.
#pragma once

#include "HarnessTest.h"

#include "core/BasePopView.h"
#include "data/DataCenter.h"
#include "screen/GameMainView.h"
#include "screen/GameTopView.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/base/Clock.h"
#include "engine/scene/Layer.h"
#include "engine/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lobbytest {

/// Frames of the pop-in entrance (0.35 s) and a little more.
constexpr int kPopInFrames = 30;
constexpr std::time_t kNow = 1760000000;

class LobbyTest : public HarnessTest {
protected:
    void SetUp() override
    {
        HarnessTest::SetUp();
        eng::Clock::setNow(kNow);
    }
    void TearDown() override
    {
        HarnessTest::TearDown();
        eng::Clock::clear();
    }

    /// Boots the game and waits for its screen.
    void boot(GameHarness::Options options = {})
    {
        ASSERT_TRUE(HarnessTest::boot(std::move(options)));
        ASSERT_TRUE(game->waitForGameScreen());
    }

    GameMainView& screen() const { return *game->gameScreen(); }
    eng::SettingsStore& profile() const { return game->profile(); }

    /// The pop-ups of type `Pop` on the game screen's pop layer.
    template <class Pop>
    std::vector<Pop*> open() const
    {
        std::vector<Pop*> found;
        for (eng::Node* child : screen().getPopLayer()->getChildren()) {
            if (auto* pop = dynamic_cast<Pop*>(child)) found.push_back(pop);
        }
        return found;
    }

    /// The one open `Pop`, or null (a test failure when there are several).
    template <class Pop>
    Pop* theOpen() const
    {
        const std::vector<Pop*> found = open<Pop>();
        EXPECT_LE(found.size(), 1u);
        return found.empty() ? nullptr : found.front();
    }

    /// Taps `node` and lets the frame that follows run.
    void tap(const eng::Node& node)
    {
        game->tap(node);
        game->frames(1);
    }

    /// Messages the host received since `from`, of type `type`.
    std::vector<std::string> sentSince(size_t from, const std::string& type) const
    {
        std::vector<std::string> sent;
        const auto& messages = game->session().host().messages();
        const auto& types = game->session().host().messageTypes();
        for (size_t i = from; i < messages.size(); ++i) {
            if (types[i] == type) sent.push_back(messages[i]);
        }
        return sent;
    }
    size_t sentCount() const { return game->session().host().messages().size(); }
};

} // namespace lobbytest
