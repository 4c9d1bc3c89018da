// Showing a result: the payout credited, the winning-line cycle with its timing and
// highlights, line colours on screen, a cascade's icon moves, the sword and treasure
// trigger, and the pinned pictures and frames of amazing mode.
#include "ReelsFixture.h"

#include "bonus/FreeSpinGame.h"

#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/DrawNode.h"

#include <set>
#include <utility>

namespace reelstest {
namespace {

using Cell = std::pair<int, int>; // (column, row)

class ResultTest : public ReelsTest {
protected:
    /// The cells a result's run highlights.
    static std::set<Cell> runCells(const Str_SlotResult& r)
    {
        const uint8_t* line =
            DataCenter::getInst()->getLineData()->getLineData(levelData()->getLineType(), r.lineId);
        std::set<Cell> cells;
        for (int c = 0; c < r.count; ++c) cells.insert({c, line[c] - 1});
        return cells;
    }

    /// The cells whose icons carry a highlight frame now.
    std::set<Cell> framedCells() const
    {
        std::set<Cell> cells;
        for (int c = 0; c < static_cast<int>(machine_->getItems().size()); ++c) {
            for (int row = 0; row < levelData()->getRowNumber(); ++row) {
                if (restingIcon(c, row)->getFrameBox()) cells.insert({c, row});
            }
        }
        return cells;
    }

    /// A level-1 grid (column by column, rows 1 to 4) with exactly three winning lines whose
    /// runs frame different icons: symbol 3 five times along line 10 (rows 2 3 3 3 2) and
    /// line 21 (2 3 4 3 2), and twice along line 20 (2 3 2 3 2).
    static void setThreeLineGrid()
    {
        setGrid({6, 3, 5, 2, 1, 9, 3, 9, 3, 2, 3, 3, 4, 1, 3, 5, 9, 3, 6, 8});
        const auto& results = slotData()->getResult();
        ASSERT_EQ(results.size(), 3u);
        const auto a = runCells(results[0]), b = runCells(results[1]), c = runCells(results[2]);
        ASSERT_TRUE(a != b && b != c && a != c);
    }

    /// The reels show the current grid, as after a spin.
    void showGridOnReels()
    {
        const int rows = levelData()->getRowNumber();
        for (int c = 0; c < static_cast<int>(machine_->getItems().size()); ++c) {
            for (int r = 0; r < rows; ++r) restingIcon(c, r)->setIndex(slotData()->getSlotsArray()[c * rows + r]);
        }
    }

    std::unique_ptr<eng::OffscreenRenderer> renderer_; // drawn into by app_, reset first
};

TEST_F(ResultTest, ThreeLinesCycleEveryOneAndAHalfSecondsWithWinEffectOverAfterTheLast)
{
    buildLevel(1);
    setThreeLineGrid();
    const auto results = slotData()->getResult();
    ASSERT_EQ(levelData()->getBet(), 500.f);
    // Level 1 pays symbol 3 400 times the bet per line for five and 2 for two, on 50 lines:
    // (400 + 400 + 2) x 500 / 50.
    constexpr float kWin = 8020.f;
    const double coins = DataCenter::getInst()->getUserInfo()->getCoins();

    const long from = clock_;
    machine_->displayWinEffect();
    EXPECT_FLOAT_EQ(DataCenter::getInst()->getUserInfo()->getCoins(), coins + kWin);

    // Lines at 0, 1.5 and 3 s; after 4.5 s "winEffectOver" and the last line still shown;
    // the first line again at 6 s.
    const int expectedLine[] = {0, 1, 2, 2, 0};
    for (int f = 0; f < framesFor(7.0); ++f) {
        const int step = std::min(f / framesFor(1.5), 4);
        const std::set<Cell> framed = framedCells();
        ASSERT_EQ(framed, runCells(results[static_cast<size_t>(expectedLine[step])])) << "frame " << f;
        for (const auto& [col, row] : framed) {
            ASSERT_TRUE(restingIcon(col, row)->isFlashing());
            // Flipping, a symbol turns edge-on and back; it never shows mirror-reversed.
            ASSERT_GE(restingIcon(col, row)->getSymbolSprite()->getScaleX(), 0.f) << "frame " << f;
        }
        ASSERT_GT(machine_->getLineNode()->triangleCount(), 0u);
        frames(1);
    }
    EXPECT_EQ(recorder_.framesOf("winEffectOver"), (std::vector<long>{from + framesFor(4.5)}));

    machine_->stopWinEffect();
    frames(framesFor(6.0));
    EXPECT_EQ(recorder_.framesOf("winEffectOver").size(), 1u) << "the cycle stopped";
    EXPECT_TRUE(framedCells().empty());
    EXPECT_EQ(machine_->getLineNode()->triangleCount(), 0u);
}

TEST_F(ResultTest, ALosingResultCreditsNothingAndNeverSendsWinEffectOver)
{
    buildLevel(1);
    setGrid({4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7, 8, 8, 8, 8});
    ASSERT_TRUE(slotData()->getResult().empty());
    const double coins = DataCenter::getInst()->getUserInfo()->getCoins();
    machine_->displayWinEffect();
    frames(framesFor(5.0));
    EXPECT_FLOAT_EQ(DataCenter::getInst()->getUserInfo()->getCoins(), coins);
    EXPECT_TRUE(recorder_.framesOf("winEffectOver").empty());
    EXPECT_EQ(machine_->getLineNode()->triangleCount(), 0u);
}

TEST_F(ResultTest, TheLastFreeSpinOfARunIsPricedOverTheLevelsOwnLines)
{
    buildLevel(4); // 25 lines over a 3 x 3 grid
    FreeSpinGame::getInst()->addFreeSpinTimes(1);
    // Nine times symbol 9: each of the 25 lines pays its three-symbol multiplier of 12, so
    // the spin is worth 25 x 12 x bet / 25 = 12 bets.
    setGrid({9, 9, 9, 9, 9, 9, 9, 9, 9});
    ASSERT_EQ(slotData()->getResult().size(), 25u);
    const float bet = levelData()->getBet();
    const double coins = DataCenter::getInst()->getUserInfo()->getCoins();
    machine_->exitFreeSpinMode();
    EXPECT_FLOAT_EQ(DataCenter::getInst()->getUserInfo()->getCoins(), coins + 12.0f * bet);
    EXPECT_FALSE(FreeSpinGame::getInst()->hasRun()) << "the run is settled";
}

TEST_F(ResultTest, LineColourComesFromThePaletteByLineIdModuloNine)
{
    renderer_ = eng::OffscreenRenderer::create(1136, 640);
    ASSERT_TRUE(renderer_);
    app_->setRenderer(renderer_.get());
    buildLevel(1);
    struct Case {
        int lineId;
        eng::Color4B colour;
    };
    for (const Case& c : {Case{10, {206, 0, 107, 255}}, Case{0, {214, 170, 0, 255}}, Case{17, {173, 154, 99, 255}},
                          Case{49, {173, 142, 66, 255}}}) {
        machine_->drawWinLines(c.lineId, -1);
        frames(1);
        const uint8_t* line = DataCenter::getInst()->getLineData()->getLineData(ELineType::Lines50, c.lineId);
        const eng::Vec2 a = machine_->getIconPos(line[0] - 1, 0), b = machine_->getIconPos(line[1] - 1, 1);
        const eng::Vec2 middle = machine_->getPosition() + (a + b) * 0.5f;
        const eng::Color4B pixel = renderer_->pixelAtDesign(middle);
        EXPECT_NEAR(pixel.r, c.colour.r, 2) << "line " << c.lineId;
        EXPECT_NEAR(pixel.g, c.colour.g, 2) << "line " << c.lineId;
        EXPECT_NEAR(pixel.b, c.colour.b, 2) << "line " << c.lineId;
    }
}

TEST_F(ResultTest, CascadeDropsTheKeptSymbolAndFeedsNewOnesFromAbove)
{
    buildLevel(2);
    // Top and bottom rows win in columns 0 to 2; the middle row wins nothing.
    setGrid({4, 6, 5, 4, 7, 5, 4, 8, 5, 7, 9, 8, 8, 6, 9});
    showGridOnReels();
    ASSERT_TRUE(slotData()->genEraseData());
    const uint8_t* change = slotData()->getChangeData();
    ASSERT_EQ((std::vector<uint8_t>{change[0], change[1], change[3], change[4], change[6], change[7]}),
              (std::vector<uint8_t>{1, 2, 0, 1, 2, 2}));
    const uint8_t fedFirst = change[2], fedSecond = change[8];

    GameSlotItem* reel = machine_->getItems()[0];
    GameSlotIcon* top = reel->getIcon(0);
    GameSlotIcon* kept = reel->getIcon(1);
    GameSlotIcon* bottom = reel->getIcon(2);
    const float step = static_cast<float>(levelData()->getRowStep());
    const float rowZero = 2 * step; // reel space: rows at 2, 1 and 0 steps
    const long from = clock_;
    machine_->supplementSpin();

    // The removed symbols start above the window, one and two rows above row 0.
    EXPECT_EQ(top->getIndex(), fedFirst);
    EXPECT_EQ(bottom->getIndex(), fedSecond);
    EXPECT_FLOAT_EQ(top->getPositionY(), rowZero + step);
    EXPECT_FLOAT_EQ(bottom->getPositionY(), rowZero + 2 * step);
    const float halfIcon = static_cast<float>(levelData()->getIconSize()) / 2.0f;
    const float windowTop = reel->getViewHeight() - static_cast<float>(levelData()->getReelBottom());
    EXPECT_GE(top->getPositionY() - halfIcon, windowTop) << "above the window";
    EXPECT_FLOAT_EQ(kept->getPositionY(), step);
    EXPECT_EQ(reel->getIcon(0), bottom) << "queue top first again";

    frames(framesFor(0.6) - 1);
    EXPECT_FLOAT_EQ(kept->getPositionY(), step) << "falls only after 0.6 s";
    frames(framesFor(0.6) + 2);
    EXPECT_FLOAT_EQ(kept->getPositionY(), 0.0f);
    EXPECT_FLOAT_EQ(top->getPositionY(), step);
    EXPECT_FLOAT_EQ(bottom->getPositionY(), rowZero);
    EXPECT_EQ(recorder_.framesOf("supplementSpinEnd"), (std::vector<long>{from + framesFor(1.2)}));
    expectGridShown();
}

TEST_F(ResultTest, JudgeSwordReleasesAtOnceOnlyOnTheSwordAndTreasureLevels)
{
    for (const auto& [level, releases] : {std::pair{1, false}, {2, true}, {3, true}, {5, false}}) {
        buildLevel(level);
        recorder_.heard.clear();
        const long at = clock_;
        machine_->judgeSword();
        EXPECT_EQ(recorder_.framesOf("releaseWait"), releases ? std::vector<long>{at} : std::vector<long>{})
            << "level " << level;
        machine_->removeFromParent();
        for (ZKFlow* flow : listened_) ZKFlowMgr::getInst()->removeFlow(flow);
        listened_.clear();
    }
}

TEST_F(ResultTest, AmazingModePinsEachSpecialSymbolOnceAndFramesItsRuns)
{
    buildLevel(1);
    // Column 0 all symbol 1; column 1 a wild under a 1; column 2 a lone wild.
    setGrid({1, 1, 1, 1, 10, 1, 4, 5, 6, 7, 10, 8, 9, 4, 5, 6, 7, 8, 9, 4});
    machine_->drawAmazingPic();
    machine_->drawAmazingPic();
    EXPECT_EQ(machine_->getAmazingLayer()->getChildrenCount(), 7u);
    EXPECT_NE(machine_->getAmazingLayer()->getChildByTag(1 + 1 * 4), nullptr);
    EXPECT_EQ(machine_->getAmazingLayer()->getChildByTag(2 + 1 * 4), nullptr);

    machine_->mergeCol();
    EXPECT_GT(machine_->getFrameNode()->triangleCount(), 0u);
    machine_->endAmazingMode();
    EXPECT_EQ(machine_->getAmazingLayer()->getChildrenCount(), 0u);
    EXPECT_EQ(machine_->getFrameNode()->triangleCount(), 0u);
}

TEST(AnalyzeColTest, CollectsVerticalRunsOfEitherSymbol)
{
    struct Case {
        std::vector<uint8_t> cells;
        std::vector<std::pair<int, int>> runs; // (row, len)
    };
    const Case cases[] = {
        {{1, 10, 3, 1}, {{0, 2}, {3, 1}}},
        {{3, 4, 5, 6}, {}},
        {{1, 1, 1, 1}, {{0, 4}}},
        {{4, 10, 10, 4}, {{1, 2}}},
    };
    for (const Case& c : cases) {
        std::vector<SAmazingParam> runs;
        GameSlotMachine::analyzeCol(2, c.cells.data(), 4, runs, 1, 10);
        std::vector<std::pair<int, int>> got;
        for (const SAmazingParam& r : runs) {
            EXPECT_EQ(r.col, 2);
            got.push_back({r.row, r.len});
        }
        EXPECT_EQ(got, c.runs);
    }
}

} // namespace
} // namespace reelstest
