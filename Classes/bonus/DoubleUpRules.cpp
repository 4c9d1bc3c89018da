// The double-up's deal, picks, retry and limit.
#include "bonus/DoubleUpRules.h"

#include "data/DataCenter.h"
#include "data/FeatureState.h"
#include "data/UserInfo.h"
#include "slot/GameRandom.h"

#include <algorithm>
#include <limits>

namespace {

// The most a single success multiplies by.
double bestFactor()
{
    const auto& factors = DataCenter::getInst()->getFeatures().doubleUpFactors;
    return *std::max_element(factors.begin(), factors.end());
}

} // namespace

// The row is not checked here; pick() passes one from groupOf(), which yields 0 to 2.
int32_t DoubleUpRules::factorOf(int group)
{
    return DataCenter::getInst()->getFeatures().doubleUpFactors[static_cast<size_t>(group)];
}

int DoubleUpRules::groupOf(int index)
{
    if (index < 2) return 0;
    if (index > 4) return 2;
    return 1;
}

// The last pick is not reset, so retryPrice() means something only after a pick in the new game.
void DoubleUpRules::start(double gameStake)
{
    stake = gameStake;
    multi = 1;
    retries = 0;
    missed = false;
    cards.reset();
}

void DoubleUpRules::deal()
{
    cards.reset();
    const long r1 = GameRandom::draw();
    const long r2 = GameRandom::draw();
    const long r3 = GameRandom::draw();
    // Three draws of 7 mark card 1 (7 % 2), card 3 (7 % 3 + 2) and card 8 (7 % 4 + 5). A negative
    // draw would break the index.
    cards.set(static_cast<size_t>(r1 % 2));
    cards.set(static_cast<size_t>(r2 % 3 + 2));
    cards.set(static_cast<size_t>(r3 % 4 + 5));
}

bool DoubleUpRules::pick(int index)
{
    if (index < 0 || index >= kCardCount) return false;
    lastPick = index;
    const bool marked = cards.test(static_cast<size_t>(index));
    if (marked) multi *= factorOf(groupOf(index));
    missed = !marked;
    return marked;
}

void DoubleUpRules::retry()
{
    retries += 1;
    missed = false;
    deal();
}

// The miss flag makes owed() return 0; the multiplier of 1 is what the game's result reports.
void DoubleUpRules::giveUp()
{
    multi = 1;
    missed = true;
}

bool DoubleUpRules::canDealAgain() const
{
    // Worked out as a double so the test itself cannot overflow: 600,000,000 x 4 gives
    // 2,400,000,000, past the int32 limit, and the deal is refused.
    const double nextMulti = static_cast<double>(multi) * bestFactor();
    return nextMulti <= std::numeric_limits<int32_t>::max() &&
           stake * nextMulti <= UserInfo::kBalanceLimit;
}

FeatureState DoubleUpRules::counters() const
{
    FeatureState state;
    state.setNumber(kStakeKey, stake);
    state.setInt(kMultiKey, multi);
    state.setInt(kRetriesKey, retries);
    return state;
}
