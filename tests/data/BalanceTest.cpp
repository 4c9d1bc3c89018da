// Balances as the profile keeps them: every credit adds exactly at any balance up to the
// limit, through the real file reopened; a credit past the limit stops at it and books the
// rest on the capped meter, whatever pays it; the ledger's whole-coin figures always add up.
#include "DataFixture.h"

#include "data/FreeSpinRun.h"
#include "data/SettingsKeys.h"
#include "data/SpinJournal.h"
#include "data/SpinSettlement.h"

#include <functional>
#include <regex>

namespace {

constexpr double kLimit = 2e9;

class BalanceTest : public DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        SpinJournal::getInst()->reset();
    }
    void TearDown() override
    {
        SpinJournal::getInst()->reset();
        DataFixture::TearDown();
    }

    /// Closes the profile and opens it again from its file, as the next start does.
    void reopen()
    {
        eng::SettingsStore::setCurrent(eng::SettingsStore::createInMemory());
        eng::SettingsStore::setCurrent(eng::SettingsStore::openFile(profilePath()));
        data()->initData();
    }
    /// The balance set straight in the file, as a profile of a long-time player holds it.
    void startAt(double balance)
    {
        store().setDouble(SettingsKeys::kCoin, balance);
        reopen();
        ASSERT_EQ(user()->getCoins(), balance);
    }
    static double meter(ECoinMeter which) { return CoinMeters::read()[static_cast<size_t>(which)]; }
};

// A float holds every whole number only up to 2^24 (16 777 216); past it, and at 2e8 or 1e9,
// a credit of 49 or 501 coins rounded. Doubles hold them all up to the limit.
TEST_F(BalanceTest, EveryCreditAddsExactlyAtEveryBalanceAndTheFileKeepsIt)
{
    const double balances[] = {0.0, 16777216.0, 2e8, 1e9, kLimit - 1.0};
    const double credits[] = {1.0, 49.0, 50.0, 501.0};
    for (double balance : balances) {
        for (double credit : credits) {
            SCOPED_TRACE(testing::Message() << balance << " + " << credit);
            startAt(balance);
            const double won = meter(ECoinMeter::Won);
            const double capped = meter(ECoinMeter::Capped);
            ASSERT_TRUE(user()->addCoins(credit, ECoinSource::GameWin));
            reopen();
            // Hand-worked: the sum, or the limit with what passed it on the capped meter.
            const double expected = balance + credit <= kLimit ? balance + credit : kLimit;
            EXPECT_EQ(user()->getCoins(), expected);
            EXPECT_EQ(store().getDouble(SettingsKeys::kCoin), expected);
            EXPECT_EQ(meter(ECoinMeter::Won) - won, credit);
            EXPECT_EQ(meter(ECoinMeter::Capped) - capped, balance + credit - expected);
        }
    }
}

// 1000 coins under the limit (after a line win's stake), each way a game pays more: the
// balance reaches the limit and what passed it is booked as capped, the credit itself on
// its own meter as usual.
TEST_F(BalanceTest, ACreditPastTheLimitFillsTheBalanceAndBooksTheRestAsCapped)
{
    struct Case {
        const char* what;
        double start;
        double paid;
        ECoinMeter meter;
        std::function<void()> pay;
    };
    const Case cases[] = {
        {"a line win", kLimit - 500.0, 1500.0, ECoinMeter::Won,
         [] {
             data()->getLevelData()->setLevel(1);
             ASSERT_TRUE(SpinSettlement::game().stake(500.0, SWinningsHolders{}));
             SpinJournal::getInst()->decide();
             EXPECT_EQ(SpinSettlement::game().creditWin(1500.0, SWinningsHolders{}).shown, 1000);
             EXPECT_TRUE(SpinJournal::getInst()->current()->isSettled()) << "paid, not kept";
         }},
        {"a free-spin total", kLimit - 1000.0, 1500.0, ECoinMeter::Features,
         [] {
             // Level 1's 50 lines: a grid without a paying line adds nothing to the total.
             data()->getLevelData()->setLevel(1);
             uint8_t* grid = data()->getSlotMachineData()->getSlotsArray();
             for (int cell = 0; cell < 20; ++cell) grid[cell] = static_cast<uint8_t>(4 + cell / 4);
             data()->getSlotMachineData()->analyzeResult();
             ASSERT_TRUE(data()->getSlotMachineData()->getResult().empty());
             FreeSpinRun run;
             run.takeUp(1);
             run.grant(1);
             run.addWin(1500.0);
             SpinSettlement::game().takeFreeSpin(run);
             const SRunSettlement settled = SpinSettlement::game().settleFreeSpinRun(run);
             EXPECT_EQ(settled.paid, 1500.0);
             EXPECT_EQ(settled.shown, 1000) << "the labels show what the balance moved by";
             EXPECT_FALSE(FeatureHold::findOpen(FeatureHold::kFreeSpins, 1)) << "the run is closed";
         }},
        {"a fight pool", kLimit - 1000.0, 1500.0, ECoinMeter::Features,
         [] {
             SFeatureHold fight = FeatureHold::open(FeatureHold::kFight, 4, 1500.0, FeatureState{});
             ASSERT_TRUE(FeatureHold::payOut(fight));
             EXPECT_FALSE(FeatureHold::findOpen(FeatureHold::kFight, 4)) << "the pool is paid, not kept";
         }},
        // LevelUpConfig.csv: 20000 experience reach level 2, which pays 2 x 1000.
        {"a level-up reward", kLimit - 1000.0, 2000.0, ECoinMeter::LevelRewards,
         [] { EXPECT_EQ(SpinSettlement::game().gainExperience(20000.0).reward, 2000.0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startAt(c.start);
        const double paidMeter = meter(c.meter);
        const double capped = meter(ECoinMeter::Capped);
        c.pay();
        EXPECT_EQ(user()->getCoins(), kLimit);
        EXPECT_EQ(meter(ECoinMeter::Capped) - capped, c.paid - 1000.0);
        EXPECT_EQ(meter(c.meter) - paidMeter, c.paid);
        reopen();
        EXPECT_EQ(user()->getCoins(), kLimit) << "the file holds the limit";
    }
}

// The figures of a ledger line, in order, with the end.
std::vector<long long> figuresOf(const std::string& line, long long& end)
{
    std::vector<long long> figures;
    const std::regex figure(R"(([+-]) [a-z]+ (-?\d+))");
    const std::string start = line.substr(0, line.find(" +"));
    figures.push_back(std::stoll(start.substr(std::string("start ").size())));
    for (auto it = std::sregex_iterator(line.begin(), line.end(), figure); it != std::sregex_iterator(); ++it) {
        const long long value = std::stoll((*it)[2].str());
        figures.push_back((*it)[1].str() == "-" ? -value : value);
    }
    end = std::stoll(line.substr(line.find("= end ") + 6));
    return figures;
}

// Fractions of coins on several meters (a 30-line level's wins, a double-up's stake and
// prize): each meter shows what it moved the shown balance by, so the line adds up.
TEST_F(BalanceTest, TheLedgersWholeCoinsAddUpToItsEndWhateverTheFractions)
{
    SCoinLedger ledger;
    ledger.start = 200000.33;
    ledger.moved[static_cast<size_t>(ECoinMeter::Won)] = 266.67 + 999.99;
    ledger.moved[static_cast<size_t>(ECoinMeter::Features)] = -266.67 + 533.33;
    ledger.moved[static_cast<size_t>(ECoinMeter::Purchases)] = 20000.0;
    ledger.moved[static_cast<size_t>(ECoinMeter::Staked)] = 1500.0;
    ledger.end = ledger.expectedEnd();
    ASSERT_TRUE(ledger.closes());
    long long end = 0;
    const std::string line = ledger.describe();
    const std::vector<long long> figures = figuresOf(line, end);
    long long sum = 0;
    for (long long f : figures) sum += f;
    EXPECT_EQ(sum, end) << line;
    // 200000.33 + 1266.66 + 266.66 + 20000 - 1500 = 220033.65, shown 220033.
    EXPECT_EQ(end, 220033) << line;
    EXPECT_EQ(line.find("capped"), std::string::npos) << "the capped meter shows only when it moved";

    ledger.moved[static_cast<size_t>(ECoinMeter::Capped)] = 700.0;
    ledger.end = ledger.expectedEnd();
    const std::string capped = ledger.describe();
    EXPECT_NE(capped.find(" - capped 700 = end 219333"), std::string::npos) << capped;
}

} // namespace
