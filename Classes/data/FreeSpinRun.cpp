// The run's counters and their record in the profile.
#include "data/FreeSpinRun.h"

#include "data/SpinSettlement.h"

// Keeps the counters of one free-spin run in memory and copies them into its feature record after
// each change. takeUp comes first: it sets the level under which grant later opens a record, and
// restores the counters when one is already open. The methods that change a counter end in save,
// which does nothing while the record id is 0, so a run without a record works on memory alone.
void FreeSpinRun::takeUp(int runLevel)
{
    level = runLevel;
    lastGrant = 0;
    const std::optional<SFeatureHold> found =
        kept == ERecord::Kept ? FeatureHold::findOpen(FeatureHold::kFreeSpins, level) : std::nullopt;
    if (found) {
        record = *found;
        spinsLeft = record.state.getInt(kLeftKey, 0, 0, kMostSpins);
        totalWin = record.held;
        started = record.state.getInt(kStartedKey, 0, 0, 1) != 0;
        return;
    }
    record = SFeatureHold{};
    clear();
}

void FreeSpinRun::save()
{
    if (record.id == 0) return;
    record.held = totalWin;
    record.state.setInt(kLeftKey, spinsLeft);
    record.state.setInt(kStartedKey, started ? 1 : 0);
    FeatureHold::save(record);
}

void FreeSpinRun::grant(int32_t spins)
{
    // Adds to the spins still left: a grant of 5 with 3 left makes 8, while lastGrant becomes 5.
    spinsLeft += spins;
    lastGrant = spins;
    if (record.id != 0 || kept == ERecord::None) {
        save();
        return;
    }
    FeatureState state;
    state.setInt(kLeftKey, spinsLeft);
    state.setInt(kStartedKey, started ? 1 : 0);
    record = FeatureHold::open(FeatureHold::kFreeSpins, level, totalWin, state);
}

void FreeSpinRun::useSpin()
{
    spinsLeft -= 1;
    save();
}

void FreeSpinRun::returnSpin()
{
    spinsLeft += 1;
    save();
}

void FreeSpinRun::markStarted()
{
    started = true;
    save();
}

void FreeSpinRun::addWin(double coins)
{
    totalWin += coins;
    save();
}

double FreeSpinRun::payOut()
{
    const double total = totalWin;
    if (kept == ERecord::None) return total > 0.0 && SpinSettlement::payFeature(total) ? total : 0.0;
    if (record.id == 0) return 0.0;
    // The record must carry the current total before it is paid, since the payout works from the
    // record.
    record.held = total;
    if (!FeatureHold::payOut(record)) return 0.0;
    return total;
}

void FreeSpinRun::clear()
{
    spinsLeft = 0;
    totalWin = 0.0;
    started = false;
}
