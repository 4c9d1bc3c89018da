// The spin's money: stake, boost, experience and reward, the credit of a win, the end of a run.
#include "data/SpinSettlement.h"

#include "data/DataCenter.h"
#include "data/FreeSpinRun.h"
#include "data/SpinJournal.h"
#include "slot/SlotPayout.h"
#include "widgets/ZKNumberFormat.h"

#include "engine/store/SettingsStore.h"

namespace {

// Moves a spin's coins and gems between the balance, a feature game and the journal. stake or
// takeFreeSpin opens the spin, and creditWin, or settleFreeSpinRun for a run's last spin, pays
// what it won. holderOf is asked both at the stake and at the credit, since the holder can change
// in between. The object itself holds only the journal choice; balance, level and record live in
// the shared DataCenter and SpinJournal.
DataCenter* data()
{
    return DataCenter::getInst();
}

long long shownBalance()
{
    return wholeCoins(data()->getUserInfo()->getCoins());
}

// What the balance label moved by since it showed `before`.
int shownMove(long long before)
{
    // Compares two whole balances because fractions already in the balance can make the label move
    // by a coin more or less than the win alone suggests.
    return wholeCoins32(static_cast<double>(shownBalance() - before));
}

} // namespace

SpinSettlement& SpinSettlement::game()
{
    static SpinSettlement settlement(EJournal::Kept);
    return settlement;
}

WinningsHolder* SpinSettlement::holderOf(const SWinningsHolders& holders)
{
    if (holders.fight) return holders.fight->takesWinnings() ? holders.fight : nullptr;
    return holders.freeSpinRun;
}

bool SpinSettlement::stake(double bet, const SWinningsHolders& holders)
{
    const WinningsHolder* holder = holderOf(holders);
    const long long holderRecord = holder ? holder->holderRecord() : 0;
    if (journal == EJournal::Kept) return SpinJournal::getInst()->stake(bet, holderRecord);
    return data()->getUserInfo()->addCoins(-bet, ECoinSource::Stake);
}

void SpinSettlement::takeFreeSpin(FreeSpinRun& run)
{
    eng::SettingsStore::Transaction together;
    run.useSpin();
    if (journal == EJournal::Kept) SpinJournal::getInst()->takeFreeSpin(run.getRecordId());
}

EBoostCharge SpinSettlement::chargeBoost(int boost)
{
    if (!SlotPayout::isActiveBoost(boost)) return EBoostCharge::None;
    eng::SettingsStore::Transaction together;
    const bool charged = data()->getUserInfo()->addGems(-boost);
    // A boost of 3 that is refused is noted as boost 1 with 0 gems. Without an open record the
    // note does nothing, so the journal choice is not tested here.
    SpinJournal::getInst()->noteBoost(charged ? boost : 1, charged ? boost : 0);
    return charged ? EBoostCharge::Charged : EBoostCharge::NotCovered;
}

SLevelUp SpinSettlement::gainExperience(double bet)
{
    UserInfo* user = data()->getUserInfo();
    SLevelUp levelUp;
    // A level gained and its reward land together or not at all.
    eng::SettingsStore::Transaction together;
    // Read before addExp, as the gain is the difference: level 4 before and 6 after gives 2.
    const int before = user->getLV();
    const bool gained = user->addExp(bet);
    levelUp.level = user->getLV();
    if (!gained) return levelUp;
    levelUp.levelsGained = levelUp.level - before;
    levelUp.reward = data()->getCommonData()->getLevelUpCoins(levelUp.level);
    user->addCoins(levelUp.reward, ECoinSource::Reward);
    return levelUp;
}

SWinCredit SpinSettlement::creditWin(double win, const SWinningsHolders& holders)
{
    WinningsHolder* holder = holderOf(holders);
    SpinJournal* spins = SpinJournal::getInst();
    SWinCredit credit;
    credit.to = !holder ? EWinCredit::Balance : holder == holders.fight ? EWinCredit::Fight : EWinCredit::FreeSpinRun;
    // Most spins win nothing: no coin moves, only the record learns it is settled.
    if (!holder && win <= 0.0) {
        if (journal == EJournal::Kept) spins->markPaid();
        return credit;
    }
    eng::SettingsStore::Transaction together;
    // Corrects the holder named at the stake, and comes before the paid mark so that the settled
    // record names the real receiver.
    if (win > 0.0) spins->noteHolder(holder ? holder->holderRecord() : 0);
    if (holder) {
        holder->takeWinnings(win);
        credit.shown = wholeCoins32(win);
    } else if (win > 0.0) {
        // Must be read before addCoins, or the shown move would be 0.
        const long long before = shownBalance();
        data()->getUserInfo()->addCoins(win, ECoinSource::GameWin);
        credit.shown = shownMove(before);
    }
    spins->markPaid();
    return credit;
}

SRunSettlement SpinSettlement::settleFreeSpinRun(FreeSpinRun& run)
{
    const LevelData* level = data()->getLevelData();
    const double multipliers =
        SlotPayout::sumMultipliers(data()->getSlotLevel(), data()->getSlotMachineData()->getResult());
    SRunSettlement settled;
    settled.lastWin =
        SlotPayout::settle(multipliers, false, level->getBet(), level->getLineNumber(), level->getBoost()).win;
    eng::SettingsStore::Transaction together;
    run.addWin(settled.lastWin);
    SpinJournal::getInst()->markPaid();
    // Taken before payOut, so the shown move covers the run's whole total and not just the last
    // win.
    const long long before = shownBalance();
    settled.paid = run.payOut();
    settled.shown = shownMove(before);
    return settled;
}

bool SpinSettlement::payFeature(double coins)
{
    return data()->getUserInfo()->addCoins(coins, ECoinSource::GameWin, ECoinMeter::Features);
}
