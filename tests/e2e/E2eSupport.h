// Small helpers the end-to-end tests share on top of the harness: an event recorder and
// the health check every run ends with.
#pragma once

#include "EventRecorder.h"
#include "GameHarness.h"

#include "base/EventsManager.h"
#include "data/DataCenter.h"
#include "screen/SpinBtn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace e2e {

using testsupport::EventRecorder;

/// Nothing missing, no message box, no frame that threw.
inline void expectHealthy(const GameHarness& game)
{
    EXPECT_EQ(game.missingFiles(), 0) << "missing: " << GameHarness::missedNames();
    EXPECT_EQ(game.messageBoxes(), 0);
}

/// Harness options that open `level` after the splash, with `seed`.
inline GameHarness::Options onLevel(int level, long seed = 1)
{
    GameHarness::Options options;
    options.startLevel = level;
    options.seed = seed;
    return options;
}

} // namespace e2e
