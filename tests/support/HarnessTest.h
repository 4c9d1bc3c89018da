// The base of the fixtures that play the whole game (the screen, bonus and lobby suites):
// a fresh process (GameTest), the game booted on the headless harness when the test asks
// (boot()), and after the test the game torn down, failing the test when it asked for a
// picture, table or sound the built assets lack. openLevel() skips the splash and puts a
// level's game screen on show at once.
#pragma once

#include "GameHarness.h"
#include "GameTest.h"

#include "app/GameApp.h"
#include "core/ViewMgr.h"
#include "data/DataCenter.h"
#include "screen/GameMainView.h"
#include "screen/GameSlotMachine.h"

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/input/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <memory>

class HarnessTest : public GameTest {
protected:
    void TearDown() override
    {
        if (game && checksAssets_) {
            EXPECT_EQ(game->messageBoxes(), 0) << "a picture or table was missing";
            EXPECT_EQ(game->missingFiles(), 0) << "a package file was missing: " << GameHarness::missedNames();
        }
        game.reset();
    }

    /// Boots the game (a game booted earlier in the test goes first); true when it started.
    bool boot(GameHarness::Options options = {})
    {
        game.reset();
        game = std::make_unique<GameHarness>(std::move(options));
        app = game->started() ? &game->session().app() : nullptr;
        audio = game->started() ? &game->sounds() : nullptr;
        return game->started();
    }

    /// Runs `n` frames of 1/60 s.
    void frames(int n) { game->frames(n); }

    /// Runs frames until `done()` holds; the 1-based frame it first held on, 0 if never
    /// within `limit` frames.
    template <class Done>
    int frameWhen(Done done, int limit = 1200)
    {
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (done()) return i;
        }
        return 0;
    }

    /// Shows the game screen of `level` at once (no splash, no fade) and lets it settle
    /// for one frame.
    GameMainView* openLevel(int level)
    {
        data()->getLevelData()->setLevel(level);
        auto* view = new GameMainView();
        view->createView();
        str_replaceView_param atOnce;
        atOnce.duration = 0.0f;
        ViewMgr::getInst()->replaceMainView(view, atOnce);
        frames(1);
        return view;
    }

    /// Taps the spin button at `spinButton` and runs until the reels are back at rest and
    /// the flow at its end.
    void tapAndFinish(GameMainView* view, eng::Vec2 spinButton)
    {
        eng::TouchDispatcher::instance().tap(spinButton);
        ASSERT_NE(frameWhen([view] { return view->getSlotMachine()->getState() == ESlotMachineIdle; }), 0)
            << "the spin never reached \"end\"";
    }

    static DataCenter* data() { return DataCenter::getInst(); }
    static UserInfo* user() { return data()->getUserInfo(); }
    /// The design point at the middle of `node`.
    static eng::Vec2 centreOf(const eng::Node* node) { return GameHarness::middleOf(*node); }

    std::unique_ptr<GameHarness> game;
    GameApp* app = nullptr;                     // the booted game's
    eng::RecordingAudioDevice* audio = nullptr; // the booted game's sound device
    /// The tear-down's check that nothing the built assets lack was asked for.
    bool checksAssets_ = true;
};
