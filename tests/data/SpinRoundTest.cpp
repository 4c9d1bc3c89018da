// The rounds of paid spins as the journal's listeners hear them: a round opens with a stake
// and settles when the flow asks whether to go on, carrying the paid spin's record however
// many free spins of its run were recorded meanwhile; a round is heard at most once, and
// nothing is heard without a stake.
#include "DataFixture.h"

#include "data/SpinJournal.h"
#include "slot/SlotMachineData.h"

#include <vector>

namespace {

class RoundRecorder final : public ISpinListener {
public:
    void onSpinStaked(const SSpinEntry& spin) override { staked.push_back(spin); }
    void onSpinSettled(const SSpinEntry& spin) override { settled.push_back(spin); }

    std::vector<SSpinEntry> staked;
    std::vector<SSpinEntry> settled;
};

class SpinRoundTest : public DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        data()->getLevelData()->setLevel(1);
        journal()->addListener(&heard);
    }
    void TearDown() override
    {
        journal()->removeListener(&heard);
        DataFixture::TearDown();
    }

    static SpinJournal* journal() { return SpinJournal::getInst(); }
    static float bet() { return data()->getLevelData()->getBet(); }

    /// One decided and credited grid of the spin under way.
    static void playStep()
    {
        data()->getSlotMachineData()->genResult();
        journal()->decide();
        journal()->markPaid();
    }

    RoundRecorder heard;
};

TEST_F(SpinRoundTest, AStakeOpensTheRoundAndTheFlowsQuestionSettlesItOnce)
{
    const float coins = user()->getCoins();
    ASSERT_TRUE(journal()->stake(bet(), 0));
    ASSERT_EQ(heard.staked.size(), 1u);
    const SSpinEntry& opened = heard.staked.front();
    EXPECT_NE(opened.id, 0);
    EXPECT_FLOAT_EQ(opened.bet, bet());
    EXPECT_FALSE(opened.freeSpin);
    EXPECT_TRUE(opened.steps.empty()) << "nothing is decided at the stake";
    EXPECT_FLOAT_EQ(user()->getCoins(), coins - bet()) << "listeners hear the stake once it has been taken";

    playStep();
    EXPECT_TRUE(heard.settled.empty()) << "a credited grid does not end the round: cascades and features may follow";
    journal()->closeRound();
    journal()->closeRound(); // the question asked again after the auto-spin pause
    ASSERT_EQ(heard.settled.size(), 1u);
    const SSpinEntry& settled = heard.settled.front();
    EXPECT_EQ(settled.id, opened.id);
    EXPECT_TRUE(settled.isSettled());
    EXPECT_EQ(settled.steps.size(), 1u);
}

TEST_F(SpinRoundTest, ARoundThatRanFreeSpinsSettlesWithItsPaidSpinsRecord)
{
    ASSERT_TRUE(journal()->stake(bet(), 0));
    playStep();
    playStep(); // a cascade: a second step of the same record
    const long long paid = heard.staked.front().id;
    for (int i = 0; i < 3; ++i) {
        journal()->takeFreeSpin(42);
        playStep();
    }
    EXPECT_NE(journal()->current()->id, paid);
    EXPECT_EQ(heard.staked.size(), 1u) << "free spins take no stake";
    journal()->closeRound();
    ASSERT_EQ(heard.settled.size(), 1u);
    EXPECT_EQ(heard.settled.front().id, paid);
    EXPECT_FALSE(heard.settled.front().freeSpin);
    EXPECT_EQ(heard.settled.front().steps.size(), 2u);
}

TEST_F(SpinRoundTest, NothingIsHeardWithoutAnOpenRound)
{
    // A free-spin run taken up at a screen's opening runs without a stake.
    journal()->takeFreeSpin(42);
    playStep();
    journal()->closeRound();
    // A stake the balance refuses opens nothing.
    EXPECT_FALSE(journal()->stake(user()->getCoins() + 1.0f, 0));
    journal()->closeRound();
    // A new game in the process forgets the round under way.
    ASSERT_TRUE(journal()->stake(bet(), 0));
    journal()->reset();
    journal()->closeRound();
    EXPECT_EQ(heard.staked.size(), 1u);
    EXPECT_TRUE(heard.settled.empty());
}

TEST_F(SpinRoundTest, ARoundLeftOpenIsDroppedByTheNextStake)
{
    ASSERT_TRUE(journal()->stake(bet(), 0)); // its screen went mid-spin
    ASSERT_TRUE(journal()->stake(bet(), 0));
    playStep();
    journal()->closeRound();
    ASSERT_EQ(heard.staked.size(), 2u);
    ASSERT_EQ(heard.settled.size(), 1u);
    EXPECT_EQ(heard.settled.front().id, heard.staked.back().id);
}

TEST_F(SpinRoundTest, EachListenerHearsOnceAndARemovedOneNoLonger)
{
    RoundRecorder other;
    journal()->addListener(&other);
    journal()->addListener(&heard); // already listening
    ASSERT_TRUE(journal()->stake(bet(), 0));
    journal()->removeListener(&other);
    journal()->closeRound();
    EXPECT_EQ(heard.staked.size(), 1u);
    EXPECT_EQ(heard.settled.size(), 1u);
    EXPECT_EQ(other.staked.size(), 1u);
    EXPECT_TRUE(other.settled.empty());
}

} // namespace
