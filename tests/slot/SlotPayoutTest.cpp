// The spin payout rule: multipliers per line, boosts 2 to 5, five-of-a-kind and big win.
#include "slot/SlotPayout.h"
#include "SlotTestSupport.h"

#include <cmath>
#include <string>

// Pins down how a symbol total becomes coins: total times bet over lines, times the boost when it
// is 2 to 5, with a big win from ten bets up. The table feeds SlotPayout::settle plain numbers and
// so needs no level. The fixture tests load a level first, hand result records to
// SlotPayout::compute, and check the sums, the flags and the log it writes.
TEST(SlotPayoutSettleTest, WinPerLineBoostAndBigWin)
{
    struct Case {
        double total;
        double bet;
        int lines;
        int boost;
        double win;
        bool bigWin;
    };
    const Case cases[] = {
        {20.0, 5000.0, 30, 1, 10000.0 / 3.0, false},
        {20.0, 5000.0, 30, 3, 10000.0, false}, // twice the bet
        {300.0, 5000.0, 30, 1, 50000.0, true}, // exactly ten bets
        {299.0, 5000.0, 30, 1, 1495000.0 / 30.0, false},
        {20.0, 5000.0, 30, 6, 10000.0 / 3.0, false}, // boost outside 2 to 5 does nothing
        {20.0, 5000.0, 30, 0, 10000.0 / 3.0, false},
        {20.0, 5000.0, 30, 5, 50000.0 / 3.0, false},
        {100.0, 1000.0, 50, 5, 10000.0, true},   // boosted past ten bets
        {0.0, 5000.0, 30, 1, 0.0, false},
        {50.0, 5000.0, 0, 1, 0.0, false},        // a level without lines pays nothing
        // Whole wins over 30 lines come out whole (a float made 999.99994 of the first).
        {60.0, 500.0, 30, 1, 1000.0, false},
        {7.0, 3000.0, 30, 1, 700.0, false},
        {3.0, 1000000.0, 30, 1, 100000.0, false},
    };
    for (const Case& c : cases) {
        const SSpinPayout payout = SlotPayout::settle(c.total, false, c.bet, c.lines, c.boost);
        EXPECT_DOUBLE_EQ(payout.win, c.win) << c.total << " on " << c.lines << " boost " << c.boost;
        // EXPECT_DOUBLE_EQ forgives a few units in the last place, so a whole win is compared
        // again without tolerance: 7 × 3000 / 30 has to be 700 itself.
        if (c.win == std::floor(c.win)) {
            EXPECT_EQ(payout.win, c.win) << "exactly " << c.win;
        }
        EXPECT_EQ(payout.bigWin, c.bigWin) << c.total << " on " << c.lines << " boost " << c.boost;
    }
}

class SlotPayoutTest : public SlotDataTest {};

TEST_F(SlotPayoutTest, SumsNormalSymbolsOnlyAndSpotsFiveOfAKind)
{
    loadLevel(3);
    const std::vector<Str_SlotResult> results = {{1, 0, 3}, {12, 1, 3}, {2, 2, 5}, {10, 3, 5}, {1, 4, 2}};
    const SSpinPayout payout = SlotPayout::compute(slotLevel(), results, 3000.0f, 30, 1);
    EXPECT_FLOAT_EQ(payout.total, 50.0f + 600.0f + 10.0f);
    // Each line stakes 3000 / 30 = 100 coins, so 660 pays 66000, past the big-win mark of 30000.
    EXPECT_FLOAT_EQ(payout.win, 660.0f * 100.0f);
    EXPECT_TRUE(payout.fiveOfAKind);
    EXPECT_TRUE(payout.bigWin);

    const SSpinPayout small = SlotPayout::compute(slotLevel(), {{4, 0, 3}}, 3000.0f, 30, 1);
    EXPECT_FLOAT_EQ(small.win, 2000.0f);
    EXPECT_FALSE(small.fiveOfAKind);
    EXPECT_FALSE(small.bigWin);
    EXPECT_FLOAT_EQ(SlotPayout::compute(slotLevel(), {{12, 0, 5}}, 3000.0f, 30, 1).win, 0.0f);
}

TEST_F(SlotPayoutTest, LogsEveryRecordThenEachPayingLine)
{
    loadLevel(3);
    std::vector<std::string> lines;
    eng::setLogLevel(eng::LogLevel::Info);
    eng::setLogSink([&lines](eng::LogLevel, std::string_view line) { lines.emplace_back(line); });
    SlotPayout::compute(slotLevel(), {{3, 3, 3}, {11, 0, 3}}, 3000.0f, 30, 1);
    // The sink refers to the local vector, so it is removed before the vector goes out of scope.
    eng::setLogSink({});
    // 25 is the line's multiplier, not coins: the win is 25 × 100 = 2500. The leading 0 is not the
    // lineId, which is 3 for that record.
    EXPECT_EQ(lines, (std::vector<std::string>{"picId = 3,lineId=3,     1,1,2,", "picId = 11,lineId=0,     2,2,2,",
                                               "0line , win25.000000"}));
}
