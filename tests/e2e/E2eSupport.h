// Small helpers the end-to-end tests share on top of the harness: an event recorder and
// the health check every run ends with.
#pragma once

#include "GameHarness.h"

#include "DataCenter.h"
#include "EventsManager.h"
#include "SpinBtn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace e2e {

/// Records the names of the events it is told about, in order.
class EventRecorder : public IEventsHandler {
public:
    explicit EventRecorder(std::vector<std::string> wanted) : IEventsHandler(true), wanted_(std::move(wanted)) {}

    void onEvent(const char* name, const SEventParameters*) override
    {
        if (std::find(wanted_.begin(), wanted_.end(), name) != wanted_.end()) names.emplace_back(name);
    }

    std::vector<std::string> names;

private:
    std::vector<std::string> wanted_;
};

/// Nothing missing, no message box, no frame that threw.
inline void expectHealthy(const GameHarness& game)
{
    EXPECT_EQ(game.missingFiles(), 0) << "missing: " << GameHarness::missedNames();
    EXPECT_EQ(game.messageBoxes(), 0);
}

/// Harness options that open `level` after the splash, with `seed` and optional drawing.
inline GameHarness::Options onLevel(int level, long seed = 1, bool draw = false)
{
    GameHarness::Options options;
    options.startLevel = level;
    options.seed = seed;
    options.draw = draw;
    return options;
}

} // namespace e2e
