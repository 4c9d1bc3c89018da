// Fixture of the game-screen tests: the whole game booted on the headless harness
// (HarnessTest) with seed 9, stepped in exact 1/60 s frames from its first.
#pragma once

#include "EventRecorder.h"
#include "HarnessTest.h"

#include "base/EventsManager.h"

#include "engine/time/Scheduler.h"

namespace screentest {

class ScreenTest : public HarnessTest {
protected:
    /// Every test deals the same grids.
    static constexpr long kSeed = 9;

    void SetUp() override
    {
        HarnessTest::SetUp();
        GameHarness::Options options;
        options.seed = kSeed;
        ASSERT_TRUE(boot(options));
    }
};

} // namespace screentest
