// The game screen's panels as a player meets them, through touches, each pictured for a
// person: the hour bonus collected from the top bar, the boost chosen on its panel and
// paid by the spins that follow until the gems run short, and the pay table paged.
#include "E2eSupport.h"
#include "RealFrame.h"

#include "AutoPlay.h"
#include "BoostChoice.h"
#include "base/PlayCounters.h"
#include "dialogs/MainMenuHourBonus.h"
#include "screen/BoostPanel.h"
#include "screen/GameBottomView.h"
#include "screen/GameMainView.h"
#include "screen/GameTopView.h"
#include "screen/PayTablePanel.h"
#include "widgets/ZKRadioBtn.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/base/Clock.h"
#include "engine/scene/Layer.h"

namespace e2e {
namespace {

constexpr double kPopIn = 0.5;

/// Draws a frame, checks it is a real one and leaves it as `name` for a person.
void picture(GameHarness& game, const std::string& name)
{
    ASSERT_TRUE(game.drawFrame());
    EXPECT_TRUE(realframe::isRealFrame(game.lastFrame())) << name;
    EXPECT_TRUE(game.saveScreenshot(GameHarness::screenshotDir() + "/" + name));
}

TEST(PanelsRun, TheHourBonusTheBoostAndThePayTableThroughTouches)
{
    GameHarness game(onLevel(2, 8));
    ASSERT_TRUE(game.waitForGameScreen());
    PlayCounters::getInst()->reset();
    GameMainView& screen = *game.gameScreen();

    ZKSimpleButton* collect = screen.getHourBonus()->getCollectButton();
    ASSERT_TRUE(collect->isVisibleInHierarchy()) << "a fresh profile's bonus is due";
    picture(game, "hour_bonus_due.png");
    const double coins = game.user().getCoins();
    game.tap(*collect);
    game.advance(1.0);
    EXPECT_FLOAT_EQ(game.user().getCoins(), coins + 11000.f);

    game.tap(*screen.getBottomView()->getBoostBtn());
    game.advance(kPopIn);
    auto* boosts = dynamic_cast<BoostPanel*>(screen.getPopLayer()->getChildByTag(BoostPanel::kTag));
    ASSERT_NE(boosts, nullptr);
    picture(game, "boost_panel.png");
    game.tap(*boosts->getBoostButton(4));
    game.frames(1);
    EXPECT_EQ(game.level().getBoost(), 4);

    game.tap(*screen.getTopView()->getPayTableBtn());
    game.advance(kPopIn);
    PayTablePanel* payTable = nullptr;
    for (eng::Node* child : screen.getPopLayer()->getChildren()) {
        if (auto* found = dynamic_cast<PayTablePanel*>(child)) payTable = found;
    }
    ASSERT_NE(payTable, nullptr);
    game.tap(*payTable->getNextButton());
    game.frames(1);
    EXPECT_EQ(payTable->getCurrentPage(), 1);
    picture(game, "pay_table_page2.png");
    game.tap(*payTable->getBackButton());
    game.frames(1);

    const double gems = game.user().getGems();
    ASSERT_TRUE(game.spinOnce());
    ASSERT_TRUE(game.spinOnce());
    EXPECT_FLOAT_EQ(game.user().getGems(), gems - 8.f);
    picture(game, "boosted_spins.png");

    // Three gems cannot pay boost 4: the next spin plays without it and says so.
    ASSERT_TRUE(game.user().addGems(3.f - game.user().getGems()));
    game.tap(*game.spinButton());
    game.advance(0.5);
    picture(game, "boost_dropped.png");
    EXPECT_EQ(game.level().getBoost(), 1);
    EXPECT_FLOAT_EQ(game.user().getGems(), 3.f);
    EXPECT_EQ(game.logCount("boost x4 off: 3 gems"), 1u);
    const std::string features = PlayCounters::getInst()->describe();
    EXPECT_NE(features.find("hour-bonuses 1, boosted-spins 2,"), std::string::npos) << features;
    expectHealthy(game);
}

// Headless frames carry the engine's clock: an hour of them after a collection brings the
// next bonus due, though the machine took a few seconds.
TEST(PanelsRun, AnHourOfHeadlessFramesBringsTheNextHourBonus)
{
    GameHarness::Options options = onLevel(2, 8);
    options.clockFollowsFrames = true;
    GameHarness game(options);
    ASSERT_TRUE(game.waitForGameScreen());
    MainMenuHourBonus& bonus = *game.gameScreen()->getHourBonus();
    game.tap(*bonus.getCollectButton());
    const std::time_t collected = eng::Clock::now();
    game.advance(3599.0);
    EXPECT_FALSE(bonus.getCollectButton()->isVisibleInHierarchy());
    game.advance(2.0);
    EXPECT_TRUE(bonus.getCollectButton()->isVisibleInHierarchy());
    EXPECT_NEAR(static_cast<double>(eng::Clock::now() - collected), 3601.0, 1.0);
    const double coins = game.user().getCoins();
    game.tap(*bonus.getCollectButton());
    EXPECT_FLOAT_EQ(game.user().getCoins(), coins + 11000.f);
}

// The desktop player's autoplay over more than an hour on the frames' clock: boost 2 chosen
// through the panel is paid spin by spin until the gems run short, and the hour bonus is
// collected at the start and again an hour later, all through touches.
TEST(PanelsRun, AnAutoplayedHourPaysEveryBoostedSpinAndCollectsTwoHourBonuses)
{
    GameHarness::Options options = onLevel(2, 12);
    options.clockFollowsFrames = true;
    GameHarness game(options);
    ASSERT_TRUE(game.waitForGameScreen());
    PlayCounters::getInst()->reset();
    BoostChoice boost(2);
    AutoPlay autoPlay;
    const bool done = game.runUntil(
        [&] {
            if (!boost.done()) {
                boost.update(game.session());
            } else {
                autoPlay.update(game.session());
            }
            return PlayCounters::getInst()->count(EPlayedFeature::HourBonuses) == 2;
        },
        3700.0);
    ASSERT_TRUE(done) << PlayCounters::getInst()->describe();
    EXPECT_EQ(boost.failure(), "");
    EXPECT_EQ(PlayCounters::getInst()->count(EPlayedFeature::BoostedSpins), 10) << "20 gems pay ten spins at boost 2";
    EXPECT_LT(game.user().getGems(), 2.f);
    EXPECT_EQ(game.level().getBoost(), 1);
    EXPECT_GT(game.spinCount(), 10u);
    expectHealthy(game);
}

} // namespace
} // namespace e2e
