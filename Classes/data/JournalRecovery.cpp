// Start-up settlement of the journal.
#include "data/JournalRecovery.h"

#include "base/PlayCounters.h"
#include "data/DataCenter.h"
#include "data/FeatureHold.h"
#include "data/FreeSpinRun.h"
#include "data/SpinJournal.h"
#include "widgets/ZKNumberFormat.h"

#include "engine/base/Log.h"
#include "engine/store/SettingsStore.h"


namespace {

// Settles the spin and feature records still open in the journal and adds up the result in one
// SRecoveryReport. settleOpenRecords sends spins to settleSpin first, then other kinds to
// settleFeature. A spin without decided steps goes to refund, one with steps to complete, and
// either may change a feature record as well as the balance. Amounts reach the report as they are
// booked, and notice turns the finished report into the player's sentence.
UserInfo* user()
{
    return DataCenter::getInst()->getUserInfo();
}

// Credits the balance and books what it took (a credit past the limit takes less).
void credit(double coins, ECoinSource source, ECoinMeter meter, SRecoveryReport& report)
{
    // Measures the change of the balance instead of trusting the requested amount: with room for
    // only 30 more coins, a credit of 100 adds 30 to the report.
    const double before = user()->getCoins();
    user()->addCoins(coins, source, meter);
    report.coinsToBalance += user()->getCoins() - before;
}

// Gives back what an undecided spin took: the stake, or the free spin of its run.
void refund(SSpinEntry& spin, SRecoveryReport& report)
{
    if (spin.freeSpin) {
        FreeSpinRun run;
        run.takeUp(spin.level);
        // The level alone is not enough to find the right run. The record id must match the spin's
        // holder, or another run of the same level would gain a spin it never used.
        if (run.hasRecord() && run.getRecordId() == spin.holder) run.returnSpin();
    } else {
        credit(spin.bet, ECoinSource::Stake, ECoinMeter::Refunds, report);
    }
    // Gems are reported only when the profile accepted them.
    if (spin.gems > 0 && user()->addGems(spin.gems)) report.gemsToBalance += spin.gems;
    spin.refunded = true;
    report.spinsRefunded += 1;
}

// Pays the decided steps that were not credited yet, to the feature game that was holding
// the spin's winnings when it is still open, else to the balance.
void complete(SSpinEntry& spin, SRecoveryReport& report)
{
    const double owed = spin.unpaidWin();
    if (owed > 0.0) {
        // addHeld returning false means the feature record did not take the coins, so they go to
        // the balance instead. The meter still counts them under Features, because the spin was
        // won inside a feature game.
        if (spin.holder != 0 && FeatureHold::addHeld(spin.holder, owed)) {
            report.coinsToFeatures += owed;
        } else {
            credit(owed, ECoinSource::GameWin, spin.holder != 0 ? ECoinMeter::Features : ECoinMeter::Won, report);
        }
    }
    // Marks each decided step as paid, so the saved entry no longer owes what was just handed
    // over.
    spin.paidSteps = static_cast<int>(spin.steps.size());
    report.spinsCompleted += 1;
}

void settleSpin(const eng::StoredRecord& record, SRecoveryReport& report)
{
    SSpinEntry spin;
    if (!SpinJournal::decode(record, spin)) {
        eng::logMessage(eng::LogLevel::Error, "journal: spin record %lld cannot be read; kept and skipped", record.id);
        report.recordsSkipped += 1;
        return;
    }
    // Ties the payment or refund to the saved entry. Without it, a kill between the two could
    // leave the coins paid and the spin still open, to be paid again at the next start.
    eng::SettingsStore::Transaction together;
    if (spin.steps.empty()) {
        refund(spin, report);
    } else {
        complete(spin, report);
    }
    spin.recovered = true;
    SpinJournal::save(spin);
    PlayCounters::getInst()->note(EPlayedFeature::RecoveredSpins);
    eng::logMessage(eng::LogLevel::Warning, "journal: spin %lld of level %d completed at start: %s %.0f", spin.id,
                    spin.level, spin.refunded ? "refunded" : "paid",
                    spin.refunded ? spin.bet : spin.decidedWin());
}

void settleFeature(const eng::StoredRecord& record, SRecoveryReport& report)
{
    SFeatureHold hold;
    if (!FeatureHold::decode(record, hold)) {
        eng::logMessage(eng::LogLevel::Error, "journal: %s record %lld cannot be read; kept and skipped",
                        record.kind.c_str(), record.id);
        report.recordsSkipped += 1;
        return;
    }
    if (FeatureHold::recoveryOf(hold.kind) != EHoldRecovery::PayAtStart) return;
    // Taken before the payout for the log line, which shows what the record held, while the report
    // counts what the balance gained.
    const double coins = hold.held;
    const double before = user()->getCoins();
    // A refused payout leaves the report untouched, so the feature is not announced as paid.
    if (!FeatureHold::payOut(hold)) return;
    report.featuresPaid += 1;
    report.coinsToBalance += user()->getCoins() - before;
    eng::logMessage(eng::LogLevel::Warning, "journal: %s of level %d paid at start: %.0f", record.kind.c_str(),
                    hold.level, coins);
}

} // namespace

std::string SRecoveryReport::notice() const
{
    // Skipped records do not count here: a start that only met unreadable records shows the player
    // nothing.
    if (spinsCompleted + spinsRefunded + featuresPaid == 0) return {};
    const long long coins = wholeCoins(coinsToBalance + coinsToFeatures);
    std::string text = "Your last game was interrupted and has been completed for you: ";
    if (coins > 0) {
        text += std::to_string(coins) + " coins paid";
        if (coinsToFeatures > 0.0) text += " (winnings of a feature game wait for you in it)";
        text += ".";
    } else {
        text += "it did not win.";
    }
    if (gemsToBalance > 0) text += " The " + std::to_string(gemsToBalance) + " gems of its boost were returned.";
    return text;
}

SRecoveryReport JournalRecovery::settleOpenRecords()
{
    SRecoveryReport report;
    // Spins first: their winnings may belong to a feature record settled below.
    const std::vector<eng::StoredRecord> open = eng::SettingsStore::current().openRecords();
    for (const eng::StoredRecord& record : open) {
        if (record.kind == SpinJournal::kKind) settleSpin(record, report);
    }
    // The journal is read again because settling the spins may have changed feature records. If a
    // record held 500 and a spin just added 200, the fresh copy pays 700, where the copy in `open`
    // would still say 500.
    for (const eng::StoredRecord& record : eng::SettingsStore::current().openRecords()) {
        if (record.kind != SpinJournal::kKind) settleFeature(record, report);
    }
    return report;
}
