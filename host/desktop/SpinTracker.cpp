// Spin boundaries from the flow trace, and the spin's figures from the profile.
#include "SpinTracker.h"

#include "data/DataCenter.h"

namespace {

constexpr std::string_view kStakeNode = "flow exectue spendCoin";
constexpr std::string_view kSpinOverNode = "flow exectue judgeAuto";

DataCenter& data()
{
    return *DataCenter::getInst();
}

} // namespace

void SpinTracker::onLogLine(std::string_view line)
{
    if (line == kStakeNode) {
        begin();
    } else if (line == kSpinOverNode && inSpin_) {
        finish();
    }
}

void SpinTracker::begin()
{
    // The line is logged before the node runs: the stake has not left the balance yet.
    StatisticsData* statistics = data().getStatisticsData();
    current_ = SpinRecord{};
    current_.number = static_cast<int>(spins_.size()) + 1;
    current_.level = data().getLevelData()->getCurLevel();
    current_.bet = data().getLevelData()->getBet();
    current_.playerLevel = data().getUserInfo()->getLV();
    wonCapitalAtStart_ = statistics->getWinCaptital();
    givenCapitalAtStart_ = statistics->getOriginCapital();
    inSpin_ = true;
}

void SpinTracker::finish()
{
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

double SpinTracker::totalStakes() const
{
    double sum = 0.0;
    for (const SpinRecord& spin : spins_) sum += spin.bet;
    return sum;
}

double SpinTracker::totalWins() const
{
    double sum = 0.0;
    for (const SpinRecord& spin : spins_) sum += spin.win;
    return sum;
}

double SpinTracker::totalRewards() const
{
    double sum = 0.0;
    for (const SpinRecord& spin : spins_) sum += spin.reward;
    return sum;
}
