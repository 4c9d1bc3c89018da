// A spin's figures from its journal record and the profile's statistics.
#include "SpinTracker.h"

#include "data/DataCenter.h"

namespace {

DataCenter& data()
{
    return *DataCenter::getInst();
}

} // namespace

void SpinTracker::onSpinStaked(const SSpinEntry& spin)
{
    // The stake moves the balance only: the capital statistics are still the spin's start.
    StatisticsData* statistics = data().getStatisticsData();
    current_ = SpinRecord{};
    current_.number = static_cast<int>(spins_.size()) + 1;
    current_.journalId = spin.id;
    current_.level = spin.level;
    current_.bet = spin.bet;
    current_.playerLevel = data().getUserInfo()->getLV();
    wonCapitalAtStart_ = statistics->getWinCaptital();
    givenCapitalAtStart_ = statistics->getOriginCapital();
    inSpin_ = true;
}

void SpinTracker::onSpinSettled(const SSpinEntry& spin)
{
    // A round whose stake this tracker never heard (it started listening meanwhile) is not its spin.
    if (!inSpin_ || spin.id != current_.journalId) return;
    StatisticsData* statistics = data().getStatisticsData();
    UserInfo* user = data().getUserInfo();
    current_.win = statistics->getWinCaptital() - wonCapitalAtStart_;
    current_.reward = statistics->getOriginCapital() - givenCapitalAtStart_;
    current_.coins = user->getCoins();
    current_.gems = user->getGems();
    current_.levelsGained = user->getLV() - current_.playerLevel;
    current_.playerLevel = user->getLV();
    inSpin_ = false;
    spins_.push_back(current_);
    if (listener_) listener_(spins_.back());
}
