// One paid spin from the player's tap: the stake leaves at once, the grid is decided before
// any reel moves and is what every reel is sent to, the payout of that grid is credited, and
// the bet is added as experience. A second tap stops a normal level's reels early and does
// nothing on level 5 or a falling level.
#include "CoinAudit.h"
#include "E2eSupport.h"

#include "data/DataCenter.h"
#include "screen/GameSlotIcon.h"
#include "screen/GameSlotItem.h"
#include "screen/GameSlotMachine.h"
#include "screen/SpinBtn.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace e2e {
namespace {

constexpr const char* kSpinEndNode = "flow exectue setSlotStateSpinEnd";

std::vector<uint8_t> currentGrid()
{
    SlotMachineData* slot = DataCenter::getInst()->getSlotMachineData();
    const uint8_t* cells = slot->getSlotsArray();
    return std::vector<uint8_t>(cells, cells + slot->getRows() * slot->getCols());
}

// The coins paid for rising from player level `from` to `to` (each new level pays its
// level times the table's coins per level).
float levelUpReward(int from, int to)
{
    float reward = 0.0f;
    for (int lv = from + 1; lv <= to; ++lv) {
        float perLevel = 0.0f;
        int maxBet = 0;
        DataCenter::getInst()->getCommonData()->getLevelUpReward(lv, perLevel, maxBet);
        reward += static_cast<float>(lv) * perLevel;
    }
    return reward;
}

// The symbol each reel shows in each row once it rests, read from the icon nearest to the
// row's centre, in the grid's storage order (column by column).
std::vector<uint8_t> shownGrid(GameHarness& game)
{
    GameSlotMachine* reels = game.reels();
    const int rows = game.level().getRowNumber();
    const std::vector<GameSlotItem*>& items = reels->getItems();
    std::vector<uint8_t> shown;
    for (int col = 0; col < static_cast<int>(items.size()); ++col) {
        for (int row = 0; row < rows; ++row) {
            const eng::Vec2 cell = reels->convertToWorldSpace(reels->getIconPos(row, col));
            const GameSlotIcon* nearest = nullptr;
            float best = 1e9f;
            for (int i = 0; i < items[col]->getIconCount(); ++i) {
                const GameSlotIcon* icon = items[col]->getIcon(i);
                const eng::Vec2 at = GameHarness::middleOf(*icon);
                const float distance = std::abs(at.x - cell.x) + std::abs(at.y - cell.y);
                if (distance < best) {
                    best = distance;
                    nearest = icon;
                }
            }
            shown.push_back(nearest ? static_cast<uint8_t>(nearest->getIndex()) : 0);
        }
    }
    return shown;
}

TEST(Spin, ATapSpendsTheBetDecidesTheGridFirstPaysItsWinAndAddsExperience)
{
    GameHarness game(onLevel(1, 3));
    ASSERT_TRUE(game.waitForGameScreen());
    const audit::LevelRules rules = audit::LevelRules::shipped(1);
    bool sawWin = false;
    for (int attempt = 0; attempt < 40 && !sawWin; ++attempt) {
        const double coins = game.user().getCoins();
        const double experience = game.user().getCurEXP();
        const int playerLevel = game.user().getLV();
        const float bet = game.level().getBet();
        const std::vector<uint8_t> before = currentGrid();
        const size_t spins = game.spinCount();

        game.tap(*game.spinButton());
        const float reward = levelUpReward(playerLevel, game.user().getLV());
        EXPECT_FLOAT_EQ(game.user().getCoins(), coins - bet + reward) << "the stake did not leave at the tap";
        if (game.user().getLV() == playerLevel) {
            EXPECT_FLOAT_EQ(game.user().getCurEXP(), experience + bet) << "the bet was not added as experience";
        }
        const std::vector<uint8_t> decided = currentGrid();
        EXPECT_NE(decided, before) << "no new grid was decided at the tap";
        for (GameSlotItem* item : game.reels()->getItems()) {
            EXPECT_NE(item->getState(), GameSlotItem::EItemSpinning) << "a reel started before the grid was decided";
        }

        ASSERT_TRUE(game.runUntil([&] { return game.spinCount() > spins; }, 60.0)) << "the spin did not end";
        if (currentGrid() != decided) continue; // amazing mode re-rolled the grid: its pay is checked elsewhere
        EXPECT_EQ(shownGrid(game), decided) << "the reels did not stop on the grid decided at the tap";
        // The grid priced by the shipped pay table, without the game's own pricing.
        std::array<uint8_t, kGridCells> grid{};
        std::copy(decided.begin(), decided.end(), grid.begin());
        const double win = audit::priceOf(rules, audit::runsOf(rules, grid), bet, game.level().getBoost());
        EXPECT_NEAR(game.user().getCoins(), coins - bet + reward + win, 0.05);
        EXPECT_NEAR(game.spins().back().win, win, 0.05);
        sawWin = win > 0.0;
    }
    EXPECT_TRUE(sawWin) << "no paying spin in 40";
    expectHealthy(game);
}

// Frames from the first tap to the reels' "spinEnd", with or without a second tap 0.3 s in.
struct SpinTiming {
    int framesToEnd = -1;
    int spinEnds = 0;
    std::vector<uint8_t> grid;
};

SpinTiming timeOneSpin(int level, bool secondTap)
{
    SpinTiming timing;
    GameHarness game(onLevel(level, 5));
    if (!game.waitForGameScreen()) return timing;
    const int64_t start = game.frameCount();
    game.tap(*game.spinButton());
    timing.grid = currentGrid();
    game.frames(18);
    if (secondTap) game.tap(*game.spinButton());
    if (!game.runUntil([&] { return game.logCount(kSpinEndNode) > 0; }, 30.0)) return timing;
    timing.framesToEnd = static_cast<int>(game.frameCount() - start);
    game.runUntil([&] { return game.spinCount() > 0; }, 60.0);
    game.advance(2.0);
    timing.spinEnds = static_cast<int>(game.logCount(kSpinEndNode));
    expectHealthy(game);
    return timing;
}

class SecondTap : public ::testing::TestWithParam<std::pair<int, bool>> {};

TEST_P(SecondTap, StopsTheReelsEarlyOnlyOnANormalLevelOtherThanFive)
{
    const auto [level, stopsEarly] = GetParam();
    const SpinTiming plain = timeOneSpin(level, false);
    const SpinTiming tapped = timeOneSpin(level, true);
    ASSERT_GT(plain.framesToEnd, 0) << "the spin never ended";
    ASSERT_GT(tapped.framesToEnd, 0) << "the tapped spin never ended";
    EXPECT_EQ(tapped.grid, plain.grid) << "the same seed must decide the same grid";
    EXPECT_EQ(tapped.spinEnds, 1) << "\"spinEnd\" must come once per spin";
    if (stopsEarly) {
        EXPECT_LT(tapped.framesToEnd, plain.framesToEnd - 20) << "the second tap did not stop the reels early";
    } else {
        EXPECT_EQ(tapped.framesToEnd, plain.framesToEnd) << "the second tap changed the spin";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, SecondTap,
                         ::testing::Values(std::pair{1, true}, std::pair{4, true}, std::pair{2, false},
                                           std::pair{3, false}, std::pair{5, false}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.first); });

} // namespace
} // namespace e2e
