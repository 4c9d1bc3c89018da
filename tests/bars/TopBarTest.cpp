// The top bar: its layout uses only pictures the game ships, the coin label rolls to the
// balance on "coin_changed", the experience bar and level label follow the profile, and
// the not-disturb lock.
#include "BarsFixture.h"

#include "base/EventsManager.h"
#include "screen/ExpBar.h"
#include "screen/GameTopView.h"
#include "widgets/ZKAtlasNumber.h"
#include "widgets/ZKSimpleButton.h"

#include <cmath>
#include <vector>

using namespace barstest;

namespace {

// Counted at 60 frames a second.
constexpr int kRollFrames = 30; // 0.5 s

// There is no SetUp() of its own: each test calls build() itself, so it can change the profile
// before the bar first reads it.
class TopBarTest : public BarsTest {
protected:
    GameTopView* build()
    {
        auto* bar = new GameTopView();
        bar->createView();
        bar->setPositionY(562.f);
        scene_->addChild(bar);
        return bar;
    }

    // The table is asked by the level to be reached and gives the cost of that one step, not a
    // running total. The player's level is read at the call, so the result changes once added
    // experience raises it.
    static float needForNextLevel()
    {
        return DataCenter::getInst()->getCommonData()->getLevelUpNeedExp(user()->getLV() + 1);
    }
};

TEST_F(TopBarTest, StartsFromTheProfile)
{
    // Added before build(), because a bar that already stands shows new experience only after
    // refreshExp(). A quarter of the step must read as 25 percent.
    user()->addExp(needForNextLevel() / 4.0f);
    GameTopView* bar = build();
    EXPECT_TRUE(noAssetMissing());
    EXPECT_EQ(bar->getCoinLabel()->getString(), "200:000");
    EXPECT_EQ(bar->getLevelLabel()->getString(), "1");
    EXPECT_NEAR(bar->getExpBar()->getPercentage(), 25.0f, 0.01f);
    EXPECT_EQ(bar->getExpBar()->getType(), eng::ProgressBar::Type::Bar);
    EXPECT_EQ(bar->getExpBar()->getMidpoint(), eng::Vec2(0.f, 0.5f));
    EXPECT_EQ(bar->getExpBar()->getBarChangeRate(), eng::Vec2(1.f, 0.f));
}

TEST_F(TopBarTest, CoinLabelRollsToTheBalanceOnCoinChanged)
{
    GameTopView* bar = build();
    // The bar is built first so that it is already there when the event is posted; nothing else
    // tells it to refresh.
    user()->addCoins(-50000.0f, ECoinSource(1)); // posts "coin_changed"
    frames(kRollFrames / 2);
    const double halfway = bar->getCoinLabel()->getValue();
    // Only the range is checked, so the roll may follow any curve as long as it is under way after
    // 15 of its 30 frames.
    EXPECT_LT(halfway, 200000.0);
    EXPECT_GT(halfway, 150000.0);
    // One frame more than the roll needs, 31 in all, so the label has arrived at the exact
    // balance.
    frames(kRollFrames / 2 + 1);
    EXPECT_EQ(bar->getCoinLabel()->getString(), "150:000");

    CEventsManager::getInst()->dispatchEvent("gems_changed"); // not the top bar's business
    // No running action means both that the finished roll is gone and that the gem event started
    // no new one.
    EXPECT_EQ(bar->getCoinLabel()->getNumberOfRunningActions(), 0u);
}

TEST_F(TopBarTest, ExperienceAndLevelFollowTheProfileOnRefresh)
{
    GameTopView* bar = build();
    CommonData* tables = DataCenter::getInst()->getCommonData();
    // The first term pays for the step from level 1 to 2, and half of the next step's cost leaves
    // the bar at 50 percent.
    user()->addExp(tables->getLevelUpNeedExp(2) + tables->getLevelUpNeedExp(3) / 2.0f); // level 2, halfway to 3
    EXPECT_EQ(bar->getLevelLabel()->getString(), "1"); // nothing until refreshed
    bar->refreshExp();
    EXPECT_EQ(bar->getLevelLabel()->getString(), "2");
    EXPECT_NEAR(bar->getExpBar()->getPercentage(), 50.0f, 0.01f);
    EXPECT_EQ(bar->getExpBar()->getValue(), user()->getCurEXP());

    bar->getExpBar()->addValue(1000.0f); // the bar only ever jumps
    EXPECT_NEAR(bar->getExpBar()->getPercentage(), 50.0f, 0.01f);
}

TEST_F(TopBarTest, NotDisturbLocksAllButMoreGames)
{
    GameTopView* bar = build();
    // Reads the buttons anew at each call, with the one that stays usable in last place.
    auto enabled = [bar] {
        return std::vector<bool>{bar->getBuyCoinsBtn()->isEnabled(), bar->getPayTableBtn()->isEnabled(),
                                 bar->getBackToMapBtn()->isEnabled(), bar->getMoreGamesBtn()->isEnabled()};
    };
    // All four start enabled, so the change below can only come from the lock.
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true}));
    bar->setNotDisturb(true);
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false, true}));
    bar->setNotDisturb(false);
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true}));
}

TEST_F(TopBarTest, ButtonsSitOnTheBarWithoutOverlapping)
{
    GameTopView* bar = build();
    const std::vector<ZKSimpleButton*> buttons = {bar->getMoreGamesBtn(), bar->getBuyCoinsBtn(),
                                                  bar->getBackToMapBtn(), bar->getPayTableBtn()};
    for (size_t i = 0; i < buttons.size(); ++i) {
        const eng::Vec2 centre = centreOf(buttons[i]);
        EXPECT_NEAR(centre.y, 604.f, 0.5f);
        // Every pair is tried in both directions: a small button's centre can lie inside a large
        // one whose own centre is outside the small one.
        for (size_t j = 0; j < buttons.size(); ++j) {
            if (i == j) continue;
            EXPECT_FALSE(buttons[j]->containsWorldPoint(centre)) << i << " under " << j;
        }
    }
    // The way back to the map keeps clear of the hour-bonus panel (x 443 to 693) and the
    // level star (from x 750).
    const eng::Rect back = bar->getBackToMapBtn()->getBoundingBox();
    // The gap is 750 - 693 = 57 points, so the button can be no wider than that.
    EXPECT_GE(back.minX(), 693.f);
    EXPECT_LE(back.maxX(), 750.f);
}

} // namespace
