// An event handler for tests: writes down, in order, the names of the events it is told
// about that it was asked to watch.
#pragma once

#include "base/EventsManager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace testsupport {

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

} // namespace testsupport
