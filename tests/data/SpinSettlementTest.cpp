// The spin settlement without a view: where a win goes (the fight outranks a free-spin run,
// a fight that is over sends it to the balance), the stake naming its holder, the level-up
// reward, and the end of a free-spin run, each through a real profile file.
#include "DataFixture.h"

#include "data/FreeSpinRun.h"
#include "data/SpinJournal.h"
#include "data/SpinSettlement.h"

#include <optional>
#include <vector>

namespace {

/// A feature that holds winnings, with the coins it was handed.
class HeldPool final : public WinningsHolder {
public:
    // Whether the fight runs is fixed for the object's life, so a row sets its state once, before
    // the stake.
    HeldPool(long long record, bool running) : record_(record), running_(running) {}
    long long holderRecord() const override { return record_; }
    bool takesWinnings() const override { return running_; }
    void takeWinnings(double coins) override { taken.push_back(coins); }

    // Every hand-over is kept on its own instead of a sum, so a win given twice, or a win of zero,
    // can be told apart from none.
    std::vector<double> taken;

private:
    long long record_;
    bool running_;
};

class SpinSettlementTest : public DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        // The journal is shared between tests, so a spin left by an earlier one would otherwise
        // still be current() here.
        SpinJournal::getInst()->reset();
        data()->getLevelData()->setLevel(1);
    }
    void TearDown() override
    {
        SpinJournal::getInst()->reset();
        DataFixture::TearDown();
    }

    static SpinSettlement& settlement() { return SpinSettlement::game(); }
    static float bet() { return data()->getLevelData()->getBet(); }
};

// Level 1 at bet index 0: every row stakes 500, then credits 1250 (or 0) with the holders the
// row names; the fight is record 77, a run is a real one on level 1.
TEST_F(SpinSettlementTest, AWinGoesToTheRunningFightElseTheRunElseTheBalance)
{
    // Pins the bet that the amounts in this test rest on; another bet table should fail here and
    // not in every row.
    ASSERT_EQ(bet(), 500.0f);
    enum class Fight { None, Running, Over };
    struct Case {
        const char* what;
        Fight fight;
        bool run;
        float win;
        EWinCredit credit;
        double balanceMoves; ///< after the stake
        bool fightHears;
        double runHolds;
    };
    // The fight is asked first. A fight that is over takes nothing itself but still keeps the win
    // from the run beside it: the 1250 goes to the balance and the run holds 0.
    const Case cases[] = {
        {"nothing holds", Fight::None, false, 1250.0f, EWinCredit::Balance, 1250.0, false, 0.0},
        {"a running fight", Fight::Running, false, 1250.0f, EWinCredit::Fight, 0.0, true, 0.0},
        {"a fight that is over", Fight::Over, false, 1250.0f, EWinCredit::Balance, 1250.0, false, 0.0},
        {"a run", Fight::None, true, 1250.0f, EWinCredit::FreeSpinRun, 0.0, false, 1250.0},
        {"a running fight beside a run", Fight::Running, true, 1250.0f, EWinCredit::Fight, 0.0, true, 0.0},
        {"a fight that is over beside a run", Fight::Over, true, 1250.0f, EWinCredit::Balance, 1250.0, false, 0.0},
        {"no win, a running fight", Fight::Running, false, 0.0f, EWinCredit::Fight, 0.0, true, 0.0},
        {"no win, nothing holds", Fight::None, false, 0.0f, EWinCredit::Balance, 0.0, false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeldPool fight(77, c.fight == Fight::Running);
        FreeSpinRun run;
        run.takeUp(1);
        if (c.run) run.grant(11);
        // A null pointer says that there is no such holder. A fight that is over is still passed,
        // and only its takesWinnings() tells it from a running one.
        const SWinningsHolders holders{c.fight == Fight::None ? nullptr : &fight, c.run ? &run : nullptr};
        ASSERT_TRUE(settlement().stake(bet(), holders));
        SpinJournal::getInst()->decide();
        // Read after the stake, so the 500 already taken does not count in balanceMoves.
        const double coins = user()->getCoins();
        events.names.clear();

        const SWinCredit credit = settlement().creditWin(c.win, holders);
        EXPECT_EQ(credit.to, c.credit);
        EXPECT_EQ(credit.shown, static_cast<long long>(c.win)) << "a whole win shows as it is";
        EXPECT_DOUBLE_EQ(user()->getCoins() - coins, c.balanceMoves);
        // A win of zero that falls to the balance posts no event.
        EXPECT_EQ(events.count("coin_changed"), c.balanceMoves > 0.0 ? 1 : 0);
        // A running fight is told of a win of zero as well, so a losing spin leaves one entry of 0
        // and not an empty list.
        EXPECT_EQ(fight.taken, c.fightHears ? std::vector<double>{c.win} : std::vector<double>{});
        EXPECT_DOUBLE_EQ(run.getTotalWin(), c.runHolds);
        // The stored record must agree with the run in memory, or a run taken up again would hold
        // another amount.
        if (c.run) {
            EXPECT_DOUBLE_EQ(FeatureHold::findOpen(FeatureHold::kFreeSpins, 1)->held, c.runHolds);
        }
        const SSpinEntry* spin = SpinJournal::getInst()->current();
        ASSERT_NE(spin, nullptr);
        EXPECT_TRUE(spin->isSettled()) << "marked paid with the credit";
        // The id expected in the spin's record: the fight's, the run's, or 0 for the balance.
        const long long wentTo = c.credit == EWinCredit::Fight         ? 77
                                 : c.credit == EWinCredit::FreeSpinRun ? run.getRecordId()
                                                                       : 0;
        if (c.win > 0.0f) {
            EXPECT_EQ(spin->holder, wentTo) << "the record names where the win went";
        }
        // Without this the 1250 held by the row "a run" would stay open on level 1, where the next
        // row with a run expects to hold 0. It comes last because it moves the balance.
        if (c.run) run.payOut();
    }
}

TEST_F(SpinSettlementTest, TheStakeNamesTheHolderOfItsWinningsAndARefusedOneOpensNothing)
{
    HeldPool fight(41, true);
    ASSERT_TRUE(settlement().stake(bet(), SWinningsHolders{&fight, nullptr}));
    ASSERT_NE(SpinJournal::getInst()->current(), nullptr);
    EXPECT_EQ(SpinJournal::getInst()->current()->holder, 41);
    EXPECT_DOUBLE_EQ(user()->getCoins(), 200000.0 - 500.0);

    const long long before = SpinJournal::getInst()->current()->id;
    // Leaves exactly 100 coins, too few for the bet of 500. The change goes straight to the user
    // and not through the journal, so the first stake's record stays the current one.
    ASSERT_TRUE(user()->addCoins(-(user()->getCoins() - 100.0f), ECoinSource::Stake));
    EXPECT_FALSE(settlement().stake(bet(), SWinningsHolders{}));
    EXPECT_EQ(SpinJournal::getInst()->current()->id, before) << "no record for a refused stake";
    EXPECT_DOUBLE_EQ(user()->getCoins(), 100.0);
}

// LevelUpConfig.csv: level 2 needs 20000 and pays 1000 a level, level 3 needs 23500 more and
// pays 1150 a level; the reward is paid for the level reached.
TEST_F(SpinSettlementTest, ExperienceRaisesLevelsAndPaysTheRewardOfTheLevelReached)
{
    // One short of the 20000 needed: no level and no reward.
    const SLevelUp none = settlement().gainExperience(19999.0f);
    EXPECT_EQ(none.levelsGained, 0);
    EXPECT_EQ(none.level, 1);
    EXPECT_DOUBLE_EQ(user()->getCoins(), 200000.0);

    const SLevelUp one = settlement().gainExperience(1.0f);
    EXPECT_EQ(one.levelsGained, 1);
    EXPECT_EQ(one.level, 2);
    // Level reached times the pay per level: 2 × 1000.
    EXPECT_DOUBLE_EQ(one.reward, 2000.0);
    EXPECT_DOUBLE_EQ(user()->getCoins(), 202000.0);

    // Exactly the needs of levels 3 and 4 together. The reward is paid once, for level 4: 4 × 1320
    // = 5280. Level 3, passed on the way, does not add its own 3 × 1150.
    const SLevelUp two = settlement().gainExperience(23500.0f + 27600.0f);
    EXPECT_EQ(two.levelsGained, 2);
    EXPECT_EQ(two.level, 4);
    EXPECT_DOUBLE_EQ(two.reward, 4.0 * 1320.0);
    EXPECT_DOUBLE_EQ(user()->getCoins(), 202000.0 + 5280.0);
    // The meter adds up over the calls: 2000 + 5280.
    EXPECT_DOUBLE_EQ(CoinMeters::read()[static_cast<size_t>(ECoinMeter::LevelRewards)], 7280.0);
}

// Level 4's grid of nine 9s runs all 25 lines, each paying 12 per line: 25 × 12 × 500 / 25
// = 6000 coins, three times that at boost 3. The run already holds 700.
TEST_F(SpinSettlementTest, TheLastSpinOfARunIsPricedOverTheLevelsLinesAtItsBoostAndTheRunPaidOnce)
{
    data()->getLevelData()->setLevel(4);
    data()->getLevelData()->setBoost(3);
    // The grid is filled by hand in place of a generated one, so the win is known. analyzeResult()
    // has to follow, as it finds the lines that the price is worked out from.
    uint8_t* grid = data()->getSlotMachineData()->getSlotsArray();
    for (int cell = 0; cell < 9; ++cell) grid[cell] = 9;
    data()->getSlotMachineData()->analyzeResult();
    ASSERT_EQ(data()->getSlotMachineData()->getResult().size(), 25u);
    FreeSpinRun run;
    run.takeUp(4);
    run.grant(1);
    run.addWin(700.0f);
    // Uses up the only spin granted and names the run as the holder of its winnings; the balance
    // is not charged, as the total below shows.
    settlement().takeFreeSpin(run);
    SpinJournal::getInst()->decide();
    EXPECT_EQ(run.getSpinsLeft(), 0);
    EXPECT_EQ(SpinJournal::getInst()->current()->holder, run.getRecordId());

    const SRunSettlement settled = settlement().settleFreeSpinRun(run);
    EXPECT_DOUBLE_EQ(settled.lastWin, 18000.0);
    EXPECT_DOUBLE_EQ(settled.paid, 18700.0);
    EXPECT_EQ(settled.shown, 18700);
    EXPECT_DOUBLE_EQ(user()->getCoins(), 200000.0 + 18700.0);
    EXPECT_DOUBLE_EQ(CoinMeters::read()[static_cast<size_t>(ECoinMeter::Features)], 18700.0);
    EXPECT_FALSE(FeatureHold::findOpen(FeatureHold::kFreeSpins, 4)) << "the record is closed";
    // Settling the run also marks its last spin as paid; no creditWin() is called for it.
    EXPECT_TRUE(SpinJournal::getInst()->current()->isSettled());
    // The settlement has emptied the run, so a second payout returns 0 and leaves the balance
    // alone.
    EXPECT_DOUBLE_EQ(run.payOut(), 0.0) << "paid once";
    EXPECT_DOUBLE_EQ(user()->getCoins(), 200000.0 + 18700.0);
}

} // namespace
