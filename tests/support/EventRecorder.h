// An event handler for tests: writes down, in order, the names of the events it is told
// about, all of them or only those it was asked to watch. Unwatched, the per-second
// "on_tick" is kept apart, by its values: there is one every second of play.
#pragma once

#include "base/EventsManager.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace testsupport {

class EventRecorder : public IEventsHandler {
public:
    /// Records every event; "on_tick" only by its value, in `ticks`.
    EventRecorder() : IEventsHandler(true) {}
    /// Records the events named in `wanted` only.
    explicit EventRecorder(std::vector<std::string> wanted) : IEventsHandler(true), wanted_(std::move(wanted)) {}

    void onEvent(const char* name, const SEventParameters* params) override
    {
        if (!wanted_.empty()) {
            if (std::find(wanted_.begin(), wanted_.end(), name) != wanted_.end()) names.emplace_back(name);
            return;
        }
        if (std::strcmp(name, "on_tick") == 0) {
            ticks.push_back(params ? params->value : -1);
            return;
        }
        names.emplace_back(name);
    }

    /// How often `name` was recorded.
    long count(const std::string& name) const { return std::count(names.begin(), names.end(), name); }

    std::vector<std::string> names;
    std::vector<int> ticks; // values of the unwatched "on_tick"

private:
    std::vector<std::string> wanted_;
};

} // namespace testsupport
