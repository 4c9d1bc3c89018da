// The reels' spins: start and stop order of a normal spin, the shortest spin, the early
// stop, the falling spins, and that no node is created while reels move.
#include "ReelsFixture.h"

#include <algorithm>

namespace reelstest {
namespace {

/// Frames (counted from the call that started the spin) at which each reel began to spin,
/// began to stop and came to rest.
struct ReelTimes {
    std::vector<long> start, stop, rest;
};

class SpinTest : public ReelsTest {
protected:
    /// Runs frames until "spinEnd" was heard and a second more, noting each reel's times.
    ReelTimes runSpin(long from)
    {
        const size_t n = machine_->getItems().size();
        ReelTimes t{std::vector<long>(n, -1), std::vector<long>(n, -1), std::vector<long>(n, -1)};
        auto note = [&] {
            for (size_t c = 0; c < n; ++c) {
                const int s = machine_->getItems()[c]->getState();
                if (t.start[c] < 0 && s == GameSlotItem::EItemSpinning) t.start[c] = clock_ - from;
                if (t.stop[c] < 0 && s >= GameSlotItem::EItemStopping) t.stop[c] = clock_ - from;
                if (t.stop[c] >= 0 && t.rest[c] < 0 && s == GameSlotItem::EItemIdle) t.rest[c] = clock_ - from;
            }
        };
        note();
        EXPECT_TRUE(framesUntil([&] {
            note();
            return !recorder_.framesOf("spinEnd").empty();
        }));
        frames(kFramesPerSecond);
        return t;
    }

    /// Each reel's y positions of its icons, in queue order.
    std::vector<float> iconYs(size_t col) const
    {
        std::vector<float> ys;
        GameSlotItem* item = machine_->getItems()[col];
        for (int i = 0; i < item->getIconCount(); ++i) ys.push_back(item->getIcon(i)->getPositionY());
        return ys;
    }
};

// Before the first spin the reels show symbols the level deals: level 4 (the 3 × 3 grid)
// only those that pay nothing for two, 4 to 9 in its shipped table, never 1 to 3.
TEST_F(SpinTest, LevelFourOpensOnTheSymbolsItDeals)
{
    for (long seed : {1L, 7L, 20240611L}) {
        SCOPED_TRACE(seed);
        GameRandom::seed(seed);
        buildLevel(4);
        for (size_t col = 0; col < machine_->getItems().size(); ++col) {
            GameSlotItem* item = machine_->getItems()[col];
            for (int i = 0; i < item->getIconCount(); ++i) {
                const int kind = item->getIcon(i)->getIndex();
                EXPECT_GE(kind, 4) << "reel " << col << " icon " << i;
                EXPECT_LE(kind, 9) << "reel " << col << " icon " << i;
            }
        }
        machine_->removeFromParent();
    }
}

TEST_F(SpinTest, ReelsStartOneAfterAnotherAndStopOnTheGridWithOneSpinEnd)
{
    buildLevel(1);
    setGrid({1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9, 4, 5});
    const LevelData* level = levelData();
    const long from = clock_;
    machine_->justSpin();
    const ReelTimes t = runSpin(from);

    for (size_t c = 0; c < machine_->getItems().size(); ++c) {
        const float i = static_cast<float>(c);
        const float duration = level->getFirstSpinTime() + i * (level->getStopInterval() - level->getStartDelay());
        // The start sequence's first call runs in the first frame it steps.
        const long start = std::max(1, framesFor(i * level->getStartDelay()));
        EXPECT_NEAR(t.start[c], start, 1) << "reel " << c;
        EXPECT_NEAR(t.stop[c] - t.start[c], framesFor(duration), 1) << "reel " << c;
        EXPECT_NEAR(t.stop[c], framesFor(level->getFirstSpinTime() + i * level->getStopInterval()), 1)
            << "reel " << c;
    }
    // Level 1: reel 4 starts at 0.4 s, spins 2.0 s and begins to stop at 2.4 s.
    EXPECT_NEAR(t.start[4], framesFor(0.4), 1);
    EXPECT_NEAR(t.stop[4], framesFor(2.4), 1);

    const long lastRest = *std::max_element(t.rest.begin(), t.rest.end());
    EXPECT_EQ(recorder_.framesOf("spinEnd"), (std::vector<long>{from + lastRest + 1}))
        << "one spinEnd, in the frame after the last reel rests";
    EXPECT_EQ(machine_->getActionByTag(GameSlotMachine::kSpinSequenceTag), nullptr);
    expectGridShown();
}

TEST_F(SpinTest, SpinTimeHasAFloorOfOneTenthSecond)
{
    buildLevel(1);
    GameSlotItem* item = machine_->getItems()[0];
    const uint8_t column[4] = {9, 8, 7, 6};
    struct Case {
        float asked;
        float runs;
    };
    for (const Case& c : {Case{0.02f, 0.1f}, Case{0.0f, 0.1f}, Case{-1.0f, 0.1f}, Case{0.5f, 0.5f}}) {
        const long from = clock_;
        item->spin(column, 4, c.asked);
        ASSERT_TRUE(framesUntil([&] { return item->getState() >= GameSlotItem::EItemStopping; }));
        EXPECT_NEAR(clock_ - from, framesFor(c.runs), 1) << "asked " << c.asked;
        ASSERT_TRUE(framesUntil([&] { return item->getState() == GameSlotItem::EItemIdle; }));
        for (int row = 0; row < 4; ++row) EXPECT_EQ(item->getIcon(row + 1)->getIndex(), column[row]);
    }
}

TEST_F(SpinTest, EarlyStopStopsEveryReelAndSendsSpinEndOnce)
{
    buildLevel(1);
    setGrid({9, 8, 7, 6, 5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2, 1, 9, 8});
    const LevelData* level = levelData();
    const long from = clock_;
    machine_->justSpin();
    frames(3); // reel 0 runs, reels 1 to 4 have not started
    ASSERT_EQ(machine_->getItems()[0]->getState(), GameSlotItem::EItemSpinning);
    ASSERT_EQ(machine_->getItems()[1]->getState(), GameSlotItem::EItemReady);
    const std::vector<float> restYs = iconYs(1);

    machine_->stopSpin();
    EXPECT_EQ(machine_->getState(), ESlotMachineStoppedEarly);
    EXPECT_EQ(machine_->getActionByTag(GameSlotMachine::kSpinSequenceTag), nullptr);
    for (GameSlotItem* item : machine_->getItems()) EXPECT_GE(item->getState(), GameSlotItem::EItemStopping);

    const ReelTimes t = runSpin(from);
    // A reel that never started turns once, count × row step, and dips.
    const float lap = static_cast<float>(machine_->getItems()[1]->getIconCount() * level->getRowStep());
    EXPECT_NEAR(t.rest[1] - 3, framesFor(lap / static_cast<float>(level->getSpinSpeed()) + 0.1), 1);
    EXPECT_EQ(t.start[1], -1) << "a reel not started never starts";
    const long lastRest = *std::max_element(t.rest.begin(), t.rest.end());
    EXPECT_EQ(recorder_.framesOf("spinEnd"), (std::vector<long>{from + lastRest + 1}));
    EXPECT_EQ(iconYs(1), restYs);
    expectGridShown();

    // A further tap once everything rests turns nothing and reports nothing.
    machine_->stopSpin();
    frames(3 * kFramesPerSecond);
    EXPECT_EQ(recorder_.framesOf("spinEnd").size(), 1u);
    EXPECT_TRUE(allReelsIdle());
}

class FallSpinTest : public SpinTest, public ::testing::WithParamInterface<int> {};

TEST_P(FallSpinTest, SymbolsDropInOnTheGridAndSpinEndFollowsTheLastLanding)
{
    buildLevel(GetParam());
    const int rows = levelData()->getRowNumber();
    std::vector<uint8_t> cells;
    for (int i = 0; i < rows * 5; ++i) cells.push_back(static_cast<uint8_t>(1 + (i * 4) % 9));
    setGrid(cells);
    for (GameSlotItem* item : machine_->getItems()) EXPECT_EQ(item->getIconCount(), rows) << "no spare icon";
    const long from = clock_;
    machine_->justFallSpin();
    const ReelTimes t = runSpin(from);
    const long lastRest = *std::max_element(t.rest.begin(), t.rest.end());
    EXPECT_EQ(recorder_.framesOf("spinEnd"), (std::vector<long>{from + lastRest + 1}));
    expectGridShown();
}

INSTANTIATE_TEST_SUITE_P(FallingLevels, FallSpinTest, ::testing::Values(2, 5));

class NoNewNodeTest : public SpinTest, public ::testing::WithParamInterface<int> {};

TEST_P(NoNewNodeTest, ReelsCreateNoNodeWhileSpinning)
{
    buildLevel(GetParam());
    slotData()->genResult();
    auto subtree = [this] {
        std::vector<eng::Node*> nodes;
        ZKSceneTools::getAllChildren(machine_, nodes);
        std::sort(nodes.begin(), nodes.end());
        return nodes;
    };
    const std::vector<eng::Node*> before = subtree();
    if (levelData()->getSlotType() == LevelData::kSlotFall || GetParam() == 5) {
        machine_->justFallSpin();
    } else {
        machine_->justSpin();
    }
    int changed = 0;
    ASSERT_TRUE(framesUntil([&] {
        if (subtree() != before) ++changed;
        return !recorder_.framesOf("spinEnd").empty();
    }));
    EXPECT_EQ(changed, 0) << "frames in which the reels' node tree differed";
}

INSTANTIATE_TEST_SUITE_P(Levels, NoNewNodeTest, ::testing::Values(1, 2, 4, 5));

} // namespace
} // namespace reelstest
