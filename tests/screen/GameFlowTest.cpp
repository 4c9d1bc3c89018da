// The flow delegate's vocabulary on a live game screen: the flags its commands set, the
// predicates' answers and side effects, and the fallbacks for names outside the table.
#include "ScreenFixture.h"

#include "screen/GameBottomView.h"
#include "screen/GameEffectMgr.h"
#include "screen/GameFlow.h"
#include "screen/SpinBtn.h"

using screentest::ScreenTest;

namespace {

// Calls the flow delegate of an open level-1 screen by command and predicate name and checks what
// is left behind: flags, balances, locks, reel state and sounds. SetUp boots the game and keeps
// the view and its delegate; run() and judge() then call that delegate directly, so each test
// chooses the order itself. Tests about symbols first write the shared slot grid through
// setGrid(). Flags such as isAuto and isAmazing are stored by their judge command, which has to
// run before the predicate can report a change.
class GameFlowTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        view = openLevel(1);
        flow = view->getFlowDelegate();
        ASSERT_NE(flow, nullptr);
    }

    void run(const char* command, std::vector<std::string> args = {}) { flow->runScript(command, args); }
    bool judge(const char* predicate, std::vector<std::string> args = {}) { return flow->judgeScript(predicate, args); }

    /// A four-row grid without any paying line (every column its own symbol), then `row`
    /// of columns 0 to 2 set to `symbol` for each (row, symbol) given, then analysed.
    void setGrid(std::initializer_list<std::pair<int, uint8_t>> runs)
    {
        SlotMachineData* slot = data()->getSlotMachineData();
        uint8_t* grid = slot->getSlotsArray();
        const int rows = slot->getRows();
        for (int col = 0; col < slot->getCols(); ++col) {
            // Cells are stored column by column: column 2, row 1 of a four-row grid is cell 2 * 4
            // + 1 = 9. Column 0 is filled with 2, column 1 with 3 and so on, so neighbouring
            // columns differ.
            for (int row = 0; row < rows; ++row) grid[col * rows + row] = static_cast<uint8_t>(2 + col);
        }
        for (const auto& [row, symbol] : runs) {
            for (int col = 0; col < 3; ++col) grid[col * rows + row] = symbol;
        }
        // The win records are derived from the cells, so this has to follow the last cell written.
        slot->analyzeResult();
    }

    GameMainView* view = nullptr;
    GameFlow* flow = nullptr;
};

// Line 0 of the 50-line set is row 1, line 1 is row 2.
TEST_F(GameFlowTest, JudgeFreeSpinStopsAtTheFirstScatterOrBonusRecord)
{
    setGrid({{1, kSymbolBonus}, {2, kSymbolScatter}});
    run("judgeFreeSpin");
    EXPECT_TRUE(flow->getHasBonus());
    EXPECT_FALSE(flow->getHasFreeSpin());

    setGrid({{1, kSymbolScatter}, {2, kSymbolBonus}});
    run("judgeFreeSpin");
    EXPECT_TRUE(flow->getHasFreeSpin());
    EXPECT_FALSE(flow->getHasBonus());

    setGrid({});
    run("judgeFreeSpin");
    EXPECT_FALSE(flow->getHasFreeSpin());
    EXPECT_FALSE(flow->getHasBonus());
    EXPECT_FALSE(judge("isWin"));
}

TEST_F(GameFlowTest, HasBonusRecomputesItsFlagAndPlaysTheBonusSoundAtOnce)
{
    setGrid({});
    audio->clear();
    EXPECT_FALSE(judge("hasBonus"));
    EXPECT_TRUE(audio->effectNames().empty());

    setGrid({{3, kSymbolBonus}});
    // judgeFreeSpin has not run in this test, so the answer and the flag come from the predicate
    // itself. The sound is logged without a frame being stepped.
    EXPECT_TRUE(judge("hasBonus"));
    EXPECT_TRUE(flow->getHasBonus());
    EXPECT_EQ(audio->effectNames(), std::vector<std::string>{"audio/bonus_get.mp3"});
}

TEST_F(GameFlowTest, JudgeAutoFollowsTheSpinButtonsAutoSpin)
{
    SpinBtn* button = view->getBottomView()->getSpinBtn();
    setGrid({});
    run("judgeFreeSpin");
    run("judgeAuto");
    EXPECT_FALSE(judge("isAuto"));

    // Passing the whole hold time in one call reaches auto-spin without stepping frames. The flow
    // keeps its own copy of the state, so judgeAuto has to run again.
    button->countHold(SpinBtn::kHoldSeconds);
    ASSERT_EQ(button->getState(), SpinBtn::kStateAutoSpin);
    run("judgeAuto");
    EXPECT_TRUE(judge("isAuto"));

    run("setInAutoSpinMode", {"ignored"});
    EXPECT_TRUE(flow->getIsAuto());
}

TEST_F(GameFlowTest, AmazingTimeOverCountsStepsPastItsArgument)
{
    for (int i = 0; i < 3; ++i) run("amazingTime++");
    // The test is strictly greater: 3 > 3 is false, and the fourth step makes 4 > 3 true.
    EXPECT_FALSE(judge("amazingTimeOver", {"3"}));
    run("amazingTime++");
    EXPECT_TRUE(judge("amazingTimeOver", {"3"}));
    run("stopAmazingMode");
    EXPECT_EQ(flow->getAmazingCount(), 0);
    EXPECT_FALSE(judge("amazingTimeOver", {"3"}));
}

TEST_F(GameFlowTest, SetDisturbUnlocksOnlyForTrue)
{
    struct Case {
        std::vector<std::string> args;
        bool locked;
    };
    const Case cases[] = {{{"true"}, false}, {{"false"}, true}, {{}, true}, {{"TRUE"}, true}};
    for (const Case& c : cases) {
        // Each case starts from the opposite lock state, so a command that did nothing would fail.
        // Only the exact word "true" unlocks; a missing argument or another spelling locks.
        view->setNotDisturb(!c.locked);
        run("setDisturb", c.args);
        EXPECT_EQ(view->isNotDisturb(), c.locked) << (c.args.empty() ? "(none)" : c.args[0]);
        EXPECT_EQ(view->getBottomView()->getNotDisturb(), c.locked);
    }
}

TEST_F(GameFlowTest, NotEnoughCoinComparesTheBalanceWithTheBet)
{
    const float bet = data()->getLevelData()->getBet();
    ASSERT_GT(bet, 0.0f);
    // Brings the balance to exactly one bet, which still counts as enough. With a bet of 100, 100
    // coins pass and 99 do not.
    ASSERT_TRUE(user()->addCoins(bet - user()->getCoins(), ECoinSource::GameWin));
    const size_t popsBefore = view->getPopLayer()->getChildrenCount();
    EXPECT_FALSE(judge("notEnoughCoin"));
    EXPECT_EQ(view->getPopLayer()->getChildrenCount(), popsBefore);
    ASSERT_TRUE(user()->addCoins(-1.0f, ECoinSource::GameWin));
    EXPECT_TRUE(judge("notEnoughCoin"));
}

TEST_F(GameFlowTest, SpendCoinAndSpendGemTakeTheBetAndTheBoost)
{
    const double coins = user()->getCoins();
    const double gems = user()->getGems();
    run("spendCoin");
    EXPECT_FLOAT_EQ(user()->getCoins(), coins - data()->getLevelData()->getBet());

    run("spendGem");
    EXPECT_FLOAT_EQ(user()->getGems(), gems) << "boost 1 costs nothing";

    ASSERT_TRUE(user()->addGems(10.0f));
    view->setBoost(3);
    EXPECT_FALSE(judge("notEnoughGemForBoost"));
    run("spendGem");
    EXPECT_FLOAT_EQ(user()->getGems(), gems + 10.0f - 3.0f);
    run("clearBoost");
    EXPECT_EQ(data()->getLevelData()->getBoost(), 1);
}

TEST_F(GameFlowTest, SpendGemNeverChargesABoostTheGemsCannotPay)
{
    // The gems went below the boost between the check and the charge.
    view->setBoost(5);
    // Leaves 3 gems against a price of 5. The charge is all or nothing: the 3 gems stay and the
    // boost drops to 1.
    ASSERT_TRUE(user()->addGems(3.0f - user()->getGems()));
    run("spendGem");
    EXPECT_FLOAT_EQ(user()->getGems(), 3.0f) << "no part of the boost is charged";
    EXPECT_EQ(data()->getLevelData()->getBoost(), 1) << "the spin plays unboosted";
}

TEST_F(GameFlowTest, AddExpAddsTheBetAndPaysTheLevelUpReward)
{
    const float bet = data()->getLevelData()->getBet();
    const int lv = user()->getLV();
    const float need = data()->getCommonData()->getLevelUpNeedExp(lv + 1);
    // Stops half a bet short of the next level, so one more bet crosses it: with a bet of 100 and
    // 1000 needed, 950 becomes 1050. The false return confirms that this step raised no level.
    ASSERT_FALSE(user()->addExp(need - user()->getCurEXP() - bet / 2.0f));
    const double coins = user()->getCoins();

    run("addExp");
    ASSERT_EQ(user()->getLV(), lv + 1);
    float perLevel = 0.0f;
    int maxBets = 0;
    data()->getCommonData()->getLevelUpReward(lv + 1, perLevel, maxBets);
    EXPECT_GT(perLevel, 0.0f);
    EXPECT_FLOAT_EQ(user()->getCoins(), coins + static_cast<float>(lv + 1) * perLevel);
    const auto& queue = GameEffectMgr::getInst()->getQueue();
    ASSERT_FALSE(queue.empty());
    EXPECT_EQ(queue.back().kind, EGameEffectLevelUp);
    EXPECT_EQ(queue.back().value, lv + 1);

    const double exp = user()->getCurEXP();
    const double coinsAfter = user()->getCoins();
    // This bet stays inside the new level: experience grows by the bet, but no second reward is
    // paid.
    run("addExp");
    EXPECT_FLOAT_EQ(user()->getCurEXP(), exp + bet);
    EXPECT_FLOAT_EQ(user()->getCoins(), coinsAfter);
}

TEST_F(GameFlowTest, StateCommandsMoveTheReels)
{
    run("setSlotStateSpinEnd");
    EXPECT_EQ(view->getSlotMachine()->getState(), ESlotMachineShowingResult);
    run("end");
    EXPECT_EQ(view->getSlotMachine()->getState(), ESlotMachineIdle);
}

TEST_F(GameFlowTest, FeaturesNotBuiltYetReportNothingGained)
{
    EXPECT_TRUE(judge("useUpFreeSpin"));
    EXPECT_FALSE(judge("lampsEnoughForFreeSpin"));
    EXPECT_FALSE(judge("needMoreLamps"));
    EXPECT_FALSE(judge("isLightHasCombo"));
    EXPECT_FALSE(judge("inDontAskState"));
    EXPECT_FALSE(judge("gameOver"));
    EXPECT_FALSE(judge("level4check"));
}

TEST_F(GameFlowTest, UnknownNamesDoNothingAndJudgeTrue)
{
    const double coins = user()->getCoins();
    run("spendcoin");
    run("");
    EXPECT_FLOAT_EQ(user()->getCoins(), coins);
    setGrid({});
    EXPECT_FALSE(judge("isWin"));
    // The same grid makes isWin false, so this true is the fallback and not a near match. A
    // misspelt predicate therefore sends a flow down its true branch.
    EXPECT_TRUE(judge("isWim"));
    EXPECT_TRUE(judge(""));
}

// The rules the flow checks enforce name the delegate's own commands, so renaming a
// command cannot leave a rule checking a word the game no longer has.
TEST(GameFlowVocabulary, ItsRulesNameItsOwnCommands)
{
    const ZKFlowVocabulary& words = GameFlow::vocabulary();
    EXPECT_TRUE(words.isCommand(words.endCommand));
    for (const SFlowWait& wait : words.waits) EXPECT_TRUE(words.isCommand(wait.command)) << wait.command;
    for (const SFlowOrder& order : words.orders) {
        for (const auto* list : {&order.first, &order.then}) {
            for (const std::string& command : *list) EXPECT_TRUE(words.isCommand(command)) << command;
        }
    }
    for (const std::string& command : words.commands) EXPECT_FALSE(words.isPredicate(command)) << command << " is both";
}

TEST_F(GameFlowTest, JudgeAmazingReadsTheGrid)
{
    // setGrid() writes into this same array, so the pointer stays usable after it. Cells 0 to 3
    // are the whole first column; judgeAmazing sees them without another analyzeResult(), so it
    // does not depend on the win records.
    uint8_t* grid = data()->getSlotMachineData()->getSlotsArray();
    setGrid({});
    run("judgeAmazing");
    EXPECT_FALSE(flow->getIsAmazing());
    for (int row = 0; row < 4; ++row) grid[row] = kSymbolKey;
    run("judgeAmazing");
    EXPECT_TRUE(flow->getIsAmazing());
    EXPECT_TRUE(judge("isAmazing"));
}

} // namespace
