// The bottom bar: its layout uses only pictures the game ships, the bet moves within the
// steps the player's level opens, the not-disturb lock, last win and the double button's
// rules on normal and falling levels, the boost mark.
#include "BarsFixture.h"

#include "screen/GameBottomView.h"
#include "screen/SpinBtn.h"
#include "widgets/ZKAtlasNumber.h"
#include "widgets/ZKImage.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/render/TextureCache.h"

#include <tuple>
#include <vector>

using namespace barstest;

namespace {

constexpr int kFallLevel = 2;
constexpr int kFightLevel = 4;

class BottomBarTest : public BarsTest {
protected:
    // Called after a test has set up the profile and the level, so the bar is built from those
    // values.
    GameBottomView* build()
    {
        auto* bar = new GameBottomView();
        bar->createView();
        scene_->addChild(bar);
        return bar;
    }

    // Goes through the touch dispatcher at the button's centre, so a disabled button is tried the
    // way a player would try it.
    void tapButton(const ZKSimpleButton* button) { tap(centreOf(button)); }

    /// The four buttons the lock switches, enabled or not.
    static std::vector<bool> lockedButtons(const GameBottomView* bar)
    {
        // The order is boost, double, bet minus, bet plus; the expected lists below follow it.
        return {bar->getBoostBtn()->isEnabled(), bar->getDoubleBtn()->isEnabled(),
                bar->getBetMinusBtn()->isEnabled(), bar->getBetPlusBtn()->isEnabled()};
    }
};

TEST_F(BottomBarTest, StartsFromTheProfileWithDoubleOffAndNoBoostMark)
{
    user()->addGems(5.0f);
    level()->setBetIndex(1);
    GameBottomView* bar = build();
    // Checked straight after building, so a miss comes from the bar's own layout.
    EXPECT_TRUE(noAssetMissing());
    // A fresh profile has 20 gems, plus the 5 added above.
    EXPECT_EQ(bar->getGemLabel()->getString(), "25");
    // The labels print ':' as the thousands separator, so this is 1000.
    EXPECT_EQ(bar->getTotalBetLabel()->getString(), "1:000");
    EXPECT_EQ(bar->getLastWinLabel()->getString(), "0");
    EXPECT_FALSE(bar->getBoostMark()->isVisible());
    EXPECT_FALSE(bar->getCanDouble());
    EXPECT_FALSE(bar->getNotDisturb());
    EXPECT_FALSE(bar->getDoubleBtn()->isEnabled());
    // Disabled shows as a grey tint; the button itself stays visible on this level.
    EXPECT_EQ(bar->getDoubleBtn()->getImage()->getColor(), (eng::Color3B{100, 100, 100}));
    EXPECT_TRUE(bar->getDoubleBtn()->isVisible());
    EXPECT_EQ(bar->getSpinBtn()->getPosition(), eng::Vec2(1077.f, 62.f));

    user()->addGems(-3.0f);
    // The profile change is followed by an explicit refresh: 25 - 3 = 22.
    bar->refreshGem();
    EXPECT_EQ(bar->getGemLabel()->getString(), "22");
}

TEST_F(BottomBarTest, NoDoubleButtonOnTheFightLevel)
{
    setLevel(kFightLevel);
    EXPECT_FALSE(build()->getDoubleBtn()->isVisible());
}

TEST_F(BottomBarTest, BetStaysWithinTheStepsTheLevelOpens)
{
    GameBottomView* bar = build();
    // The number of open steps, so valid bet indexes run from 0 to open - 1.
    const int open = level()->getMaxBet();
    // The test later steps back to open - 2, which needs at least two steps.
    ASSERT_GE(open, 2);

    tapButton(bar->getBetMinusBtn()); // already the lowest
    EXPECT_EQ(level()->getBetIndex(), 0);
    // Two taps more than there are steps. With 3 open steps, five taps move the index to 1 and 2
    // and then leave it at 2.
    for (int i = 0; i < open + 2; ++i) tapButton(bar->getBetPlusBtn());
    EXPECT_EQ(level()->getBetIndex(), open - 1); // stops at the highest open step
    EXPECT_EQ(bar->getTotalBetLabel()->getValue(), level()->getBetByIndex(open - 1));
    tapButton(bar->getBetMinusBtn());
    EXPECT_EQ(level()->getBetIndex(), open - 2);
    EXPECT_EQ(bar->getTotalBetLabel()->getValue(), level()->getBetByIndex(open - 2));

    // Levelling up opens more steps, and the plus button reaches them.
    DataCenter* data = DataCenter::getInst();
    // Not every level has to open a new step, so experience is added level by level until the
    // number of steps changes.
    while (level()->getMaxBet() == open) {
        user()->addExp(data->getCommonData()->getLevelUpNeedExp(user()->getLV() + 1));
    }
    const int opened = level()->getMaxBet();
    for (int i = 0; i < opened + 2; ++i) tapButton(bar->getBetPlusBtn());
    EXPECT_EQ(level()->getBetIndex(), opened - 1);
    EXPECT_EQ(bar->getTotalBetLabel()->getValue(), level()->getBetByIndex(opened - 1));
}

TEST_F(BottomBarTest, NotDisturbLocksEverythingButTheSpinButton)
{
    GameBottomView* bar = build();
    // Double starts off, so it is allowed first; otherwise the lock would have only three enabled
    // buttons to switch.
    bar->setCanDouble(true);
    EXPECT_EQ(lockedButtons(bar), (std::vector<bool>{true, true, true, true}));

    bar->setNotDisturb(true);
    EXPECT_EQ(lockedButtons(bar), (std::vector<bool>{false, false, false, false}));
    EXPECT_TRUE(bar->getSpinBtn()->isEnable());
    tapButton(bar->getBetPlusBtn());
    // The tap on the locked plus button left the bet at its first step.
    EXPECT_EQ(level()->getBetIndex(), 0);
    bar->refreshLastWin(500); // a win while locked is offered only once unlocked
    EXPECT_FALSE(bar->getDoubleBtn()->isEnabled());

    bar->setNotDisturb(false);
    // The bar remembers that a double is allowed apart from the button's enabled state, so
    // unlocking brings it back.
    EXPECT_EQ(lockedButtons(bar), (std::vector<bool>{true, true, true, true}));
    bar->setCanDouble(false);
    bar->setNotDisturb(true);
    bar->setNotDisturb(false); // unlocking never enables a double without a win
    EXPECT_FALSE(bar->getDoubleBtn()->isEnabled());
}

TEST_F(BottomBarTest, LastWinOnANormalLevel)
{
    GameBottomView* bar = build();
    bar->refreshLastWin(500);
    EXPECT_EQ(bar->getLastWinLabel()->getString(), "500");
    EXPECT_EQ(level()->getLastWin(), 500.0f);
    EXPECT_TRUE(bar->getCanDouble());
    EXPECT_TRUE(bar->getDoubleBtn()->isEnabled());

    // Zero passed to refreshLastWin() means "nothing new won", unlike setLastWin(0) further down,
    // which clears the label and takes the double away.
    bar->refreshLastWin(0); // a spin without win leaves the last win shown
    EXPECT_EQ(bar->getLastWinLabel()->getString(), "500");
    EXPECT_EQ(level()->getLastWin(), 500.0f);
    EXPECT_TRUE(bar->getCanDouble());

    bar->refreshLastWin(1234567); // replaces, no sum on a normal level
    // Adding to the earlier 500 would have shown 1:235:067.
    EXPECT_EQ(bar->getLastWinLabel()->getString(), "1:234:567");

    bar->setLastWin(0);
    EXPECT_EQ(bar->getLastWinLabel()->getString(), "0");
    EXPECT_FALSE(bar->getCanDouble());
    EXPECT_FALSE(bar->getDoubleBtn()->isEnabled());
}

TEST_F(BottomBarTest, LastWinAddsUpOverACascade)
{
    setLevel(kFallLevel);
    ASSERT_EQ(level()->getSlotType(), LevelData::kSlotFall);
    GameBottomView* bar = build();
    bar->refreshLastWin(200);
    bar->refreshLastWin(300);
    EXPECT_EQ(bar->getLastWinLabel()->getString(), "500");
    EXPECT_EQ(level()->getLastWin(), 500.0f);
    EXPECT_TRUE(bar->getDoubleBtn()->isEnabled());
    bar->refreshLastWin(0); // the cascade's last step won nothing
    EXPECT_EQ(bar->getLastWinLabel()->getString(), "500");
    EXPECT_TRUE(bar->getDoubleBtn()->isEnabled()) << "the chain's total may still be doubled";
    bar->setLastWin(0); // the next spin starts
    EXPECT_FALSE(bar->getDoubleBtn()->isEnabled());
}

TEST_F(BottomBarTest, BoostMarkShowsBoostsTwoToFive)
{
    GameBottomView* bar = build();
    ZKImage* mark = bar->getBoostMark();
    // Shown and hidden boosts alternate, so each hidden case has to remove a mark that was visible
    // just before. A hidden case names no picture.
    const std::vector<std::tuple<int, bool, const char*>> cases = {
        {3, true, "common/x3.png"}, {1, false, nullptr}, {5, true, "common/x5.png"},
        {6, false, nullptr},        {2, true, "common/x2.png"}, {0, false, nullptr},
    };
    for (const auto& [boost, shown, file] : cases) {
        bar->setBoost(boost);
        EXPECT_EQ(mark->isVisible(), shown) << "boost " << boost;
        if (!file) continue;
        // The texture cache returns the same texture for the same file, so comparing pointers
        // tells which picture is shown.
        EXPECT_EQ(mark->getTexture(), eng::TextureCache::instance().addImage(file)) << file;
    }
    EXPECT_TRUE(noAssetMissing());
}

// The boost panel and the double-up open only over a game screen; a bar on its own clicks.
TEST_F(BottomBarTest, BoostAndDoubleTapsOnABarWithoutAGameScreenChangeNothing)
{
    GameBottomView* bar = build();
    bar->refreshLastWin(500);
    const double coins = user()->getCoins();
    tapButton(bar->getBoostBtn());
    tapButton(bar->getDoubleBtn());
    EXPECT_EQ(user()->getCoins(), coins);
    EXPECT_EQ(level()->getBoost(), 1);
    EXPECT_TRUE(bar->getCanDouble());
    frames(3);
    EXPECT_EQ(effectCount("audio/click.mp3"), 2);
}

} // namespace
