// The spin's money: stake, experience and reward, the credit of a win, the end of a run.
#include "data/SpinSettlement.h"

#include "data/DataCenter.h"
#include "data/FreeSpinRun.h"
#include "data/SpinJournal.h"
#include "slot/SlotPayout.h"

#include "engine/store/SettingsStore.h"

namespace {

DataCenter* data()
{
    return DataCenter::getInst();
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

bool SpinSettlement::stake(float bet, const SWinningsHolders& holders)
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

SLevelUp SpinSettlement::gainExperience(float bet)
{
    UserInfo* user = data()->getUserInfo();
    SLevelUp levelUp;
    // A level gained and its reward land together or not at all.
    eng::SettingsStore::Transaction together;
    const int before = user->getLV();
    const bool gained = user->addExp(bet);
    levelUp.level = user->getLV();
    if (!gained) return levelUp;
    levelUp.levelsGained = levelUp.level - before;
    float coinsPerLevel = 0.0f;
    int openBets = 0;
    data()->getCommonData()->getLevelUpReward(levelUp.level, coinsPerLevel, openBets);
    levelUp.reward = static_cast<float>(levelUp.level) * coinsPerLevel;
    user->addCoins(levelUp.reward, ECoinSource::Reward);
    return levelUp;
}

EWinCredit SpinSettlement::creditWin(float win, const SWinningsHolders& holders)
{
    WinningsHolder* holder = holderOf(holders);
    SpinJournal* spins = SpinJournal::getInst();
    eng::SettingsStore::Transaction together;
    if (win > 0.0f) spins->noteHolder(holder ? holder->holderRecord() : 0);
    if (holder) {
        holder->takeWinnings(win);
    } else if (win > 0.0f) {
        data()->getUserInfo()->addCoins(win, ECoinSource::GameWin);
    }
    spins->markPaid();
    if (!holder) return EWinCredit::Balance;
    return holder == holders.fight ? EWinCredit::Fight : EWinCredit::FreeSpinRun;
}

SRunSettlement SpinSettlement::settleFreeSpinRun(FreeSpinRun& run)
{
    const LevelData* level = data()->getLevelData();
    const float multipliers = SlotPayout::sumMultipliers(data()->getSlotLevel(), data()->getSlotMachineData()->getResult());
    SRunSettlement settled;
    settled.lastWin =
        SlotPayout::settle(multipliers, false, level->getBet(), level->getLineNumber(), level->getBoost()).win;
    eng::SettingsStore::Transaction together;
    run.addWin(settled.lastWin);
    SpinJournal::getInst()->markPaid();
    settled.paid = run.payOut();
    return settled;
}

bool SpinSettlement::payFeature(float coins)
{
    return data()->getUserInfo()->addCoins(coins, ECoinSource::GameWin, ECoinMeter::Features);
}
