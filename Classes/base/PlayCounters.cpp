// Feature counts of the running process and their summary text.
#include "base/PlayCounters.h"

namespace {

// Keeps one tally per feature in an array indexed by the enum's value, and prints it beside the
// name at the same index. The names must therefore follow the enum's order; one too few still
// compiles and leaves a null pointer at the end.
constexpr std::array<const char*, PlayCounters::kFeatureCount> kNames = {
    "free-spins", "lamps",      "purchases",   "store-opened", "sword-pieces",  "wheels",
    "fragments",  "digs",       "ball-games",  "fights-won",   "fights-lost",   "double-ups",
    "hour-bonuses", "boosted-spins", "map-visits", "levels-visited", "recovered-spins",
};

size_t indexOf(EPlayedFeature feature)
{
    return static_cast<size_t>(feature);
}

} // namespace

const char* PlayCounters::nameOf(EPlayedFeature feature)
{
    const size_t i = indexOf(feature);
    // `Count` and values outside the enum, negative ones included once cast to size_t, fail this
    // one test.
    return i < kNames.size() ? kNames[i] : "";
}

void PlayCounters::note(EPlayedFeature feature)
{
    const size_t i = indexOf(feature);
    if (i < counts.size()) counts[i] += 1;
}

void PlayCounters::noteLevelVisited(int level)
{
    // Visits to levels 3, 3 and 5 count 2.
    if (levelsSeen.insert(level).second) note(EPlayedFeature::LevelsVisited);
}

int32_t PlayCounters::count(EPlayedFeature feature) const
{
    const size_t i = indexOf(feature);
    return i < counts.size() ? counts[i] : 0;
}

std::string PlayCounters::describe() const
{
    std::string text;
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (!text.empty()) text += ", ";
        text += kNames[i];
        text += ' ';
        text += std::to_string(counts[i]);
    }
    return text;
}

void PlayCounters::reset()
{
    counts.fill(0);
    // Levels left in the set would not count again in the next run.
    levelsSeen.clear();
}
