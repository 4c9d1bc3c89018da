// The chest dig's deal, openings, prize and their saved form.
#include "bonus/TreasureDig.h"

#include "data/DataCenter.h"
#include "data/FeatureState.h"
#include "slot/GameRandom.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr const char* kScores = "scores";
constexpr const char* kOpen = "open";
constexpr const char* kPoints = "points";
// save and load share these keys. A dig stored without this one is turned down by load.
constexpr const char* kFactor = "factor";
// The most points the features table lets a chest hide.
constexpr int32_t kMostChestPoints = 1000;
// Past this a factor times the most points a dig can find would not fit an int.
constexpr int32_t kMostFactor = std::numeric_limits<int32_t>::max() / (kMostChestPoints * TreasureDig::kOpenings);

bool validChest(int chest)
{
    return chest >= 0 && chest < TreasureDig::kChestCount;
}

} // namespace

int32_t TreasureDig::lowestPoints()
{
    return DataCenter::getInst()->getFeatures().chestLowestPoints;
}

int32_t TreasureDig::highestPoints()
{
    // The cap upholds the limit that kMostFactor is built on: 214748 times 10 chests of 1000
    // points is 2147480000, which just fits an int32_t.
    return std::min(DataCenter::getInst()->getFeatures().chestHighestPoints, kMostChestPoints);
}

int32_t TreasureDig::factorOf(float bet)
{
    // Written as a negation so that NaN also gives 0.
    if (!(bet >= static_cast<float>(kBetPerFactor))) return 0;
    const double factor = std::trunc(static_cast<double>(bet) / kBetPerFactor);
    // The limit is applied while the value is still a double, so the cast can't overflow. A bet of
    // 100 gives 3.33, cut to 3.
    return factor > kMostFactor ? kMostFactor : static_cast<int32_t>(factor);
}

void TreasureDig::deal(int32_t newFactor)
{
    factor = newFactor < 0 ? 0 : (newFactor > kMostFactor ? kMostFactor : newFactor);
    const int32_t lowest = lowestPoints();
    // Both ends count, hence the 1: points from 10 to 40 make a spread of 31, and remainders 0 to
    // 30 land on 10 to 40.
    const long spread = highestPoints() - lowest + 1;
    for (int32_t& score : scores) score = static_cast<int32_t>(GameRandom::draw() % spread) + lowest;
    // openOrder is left as it is, since only its first "opened" entries are ever read.
    openFlags.fill(false);
    points = 0;
    opened = 0;
}

bool TreasureDig::open(int chest)
{
    // All refusals come before the first write, so a false return leaves the dig untouched. load
    // relies on the same tests to check a saved list.
    if (!validChest(chest) || openFlags[static_cast<size_t>(chest)] || isOver()) return false;
    openFlags[static_cast<size_t>(chest)] = true;
    // The old value of opened is the next free place, so this must come before the increment.
    openOrder[static_cast<size_t>(opened)] = static_cast<int8_t>(chest);
    ++opened;
    points += scores[static_cast<size_t>(chest)];
    return true;
}

int32_t TreasureDig::scoreOf(int chest) const
{
    return validChest(chest) ? scores[static_cast<size_t>(chest)] : 0;
}

bool TreasureDig::isOpen(int chest) const
{
    return validChest(chest) && openFlags[static_cast<size_t>(chest)];
}

void TreasureDig::save(FeatureState& state) const
{
    state.setList(kScores, std::vector<int>(scores.begin(), scores.end()));
    // Only the used part of the order is written; the rest holds zeros or leftovers that would
    // read as chest numbers.
    state.setList(kOpen, std::vector<int>(openOrder.begin(), openOrder.begin() + opened));
    state.setInt(kPoints, points);
    state.setInt(kFactor, factor);
}

bool TreasureDig::load(const FeatureState& state)
{
    const std::vector<int> savedScores = state.getList(kScores);
    const std::vector<int> savedOpen = state.getList(kOpen);
    // The default of -1 makes a missing factor fail the range test below.
    const double savedFactor = state.getNumber(kFactor, -1.0);
    if (savedScores.size() != static_cast<size_t>(kChestCount) || savedOpen.size() > static_cast<size_t>(kOpenings))
        return false;
    if (!(savedFactor >= 0.0 && savedFactor <= kMostFactor)) return false;
    for (int score : savedScores) {
        if (score < lowestPoints() || score > highestPoints()) return false;
    }
    // Built in a separate object and copied over at the very end, so a bad record found halfway
    // leaves the current dig intact.
    TreasureDig loaded;
    loaded.factor = static_cast<int32_t>(savedFactor);
    for (size_t i = 0; i < savedScores.size(); ++i) loaded.scores[i] = savedScores[i];
    for (int chest : savedOpen) {
        // Replaying the openings rebuilds the flags, the order and the total, so the stored points
        // are not read. Chests 4 and 9 hiding 12 and 25 give 37 points and two openings.
        if (!loaded.open(chest)) return false;
    }
    *this = loaded;
    return true;
}
