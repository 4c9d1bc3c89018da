// Level 3 played as --autoplay plays it: auto-spin through the flow, the map's tenth
// fragment won by a spin, the dig opened chest by chest with touches, its prize paid and
// shown, and auto-spin going on afterwards, with pictures of the map, the dig, the result
// and the banner, each checked as a real frame and left for a person; and a dig left by quitting that comes back on the next
// start of the game on the same profile file and pays once.
#include "E2eSupport.h"
#include "RealFrame.h"

#include "AutoPlay.h"
#include "base/PlayCounters.h"
#include "bonus/CoinFlyLabel.h"
#include "bonus/DigTreasureView.h"
#include "bonus/TreasureChest.h"
#include "bonus/TreasureGame.h"
#include "bonus/TreasureMapView.h"
#include "data/CoinMeters.h"
#include "data/FeatureHold.h"
#include "data/SettingsKeys.h"
#include "screen/GameMainView.h"
#include "widgets/ZKImage.h"
#include "widgets/ZKLabelNumber.h"

#include "engine/store/SettingsStore.h"

#include <array>

namespace e2e {
namespace {

constexpr double kMostSeconds = 1200.0;
// Level 3's first bet, 500 coins, makes a factor of 500 / 30 = 16.
constexpr float kFirstBetFactor = 16.f;

DigTreasureView* digOn(GameMainView* screen)
{
    return screen ? dynamic_cast<DigTreasureView*>(screen->getPopLayer()->getChildByTag(DigTreasureView::kTag))
                  : nullptr;
}

/// Draws one frame, checks it is a real frame and saves it under the suites' picture folder.
void picture(GameHarness& game, const std::string& name)
{
    ASSERT_TRUE(game.drawFrame());
    EXPECT_TRUE(realframe::isRealFrame(game.lastFrame())) << name;
    EXPECT_TRUE(game.saveScreenshot(GameHarness::screenshotDir() + "/" + name));
}

/// A profile file with `fragments` map fragments collected.
std::string profileWithFragments(const TempDir& dir, int fragments)
{
    const std::string profile = dir.file("profile.db");
    eng::SettingsStore::openFile(profile)->setInt(SettingsKeys::kTreasureFragments, fragments);
    return profile;
}

TEST(TreasureDigRun, AutoplayWinsTheTenthFragmentDigsTheChestsAndPlaysOn)
{
    TempDir dir;
    GameHarness::Options options = onLevel(3, 7);
    options.profilePath = profileWithFragments(dir, 9);
    GameHarness game(options);
    ASSERT_TRUE(game.waitForGameScreen());
    PlayCounters::getInst()->reset();
    AutoPlay autoPlay;
    std::array<bool, 4> pictured{}; // map, dig, result, banner
    size_t spinsAtDig = 0;
    const bool done = game.runUntil(
        [&] {
            autoPlay.update(game.session());
            GameMainView* screen = game.gameScreen();
            TreasureMapView* map = TreasureGame::getInst()->getMapView();
            DigTreasureView* dig = digOn(screen);
            if (!pictured[0] && map && map->getShadow()->isVisible()) {
                game.advance(1.0); // the map is out, the fragment waits in the middle
                picture(game, "treasure-map.png");
                pictured[0] = true;
            }
            if (!pictured[1] && dig && dig->isVisible() && TreasureGame::getInst()->getDig().getOpened() == 5) {
                picture(game, "treasure-dig.png");
                pictured[1] = true;
                spinsAtDig = game.spinCount();
            }
            if (!pictured[2] && dig && dig->getChildByTag(DigTreasureView::kResultTag)) {
                game.advance(0.5); // popped in
                picture(game, "treasure-result.png");
                pictured[2] = true;
            }
            auto* banner = screen ? screen->getPopLayer()->getChildByTag(CoinFlyLabel::kTag) : nullptr;
            if (!pictured[3] && banner && banner->isVisible()) {
                game.advance(1.0); // risen, the coins about to fly
                picture(game, "treasure-banner.png");
                pictured[3] = true;
            }
            return PlayCounters::getInst()->count(EPlayedFeature::Digs) > 0 && game.spinCount() > spinsAtDig + 2;
        },
        kMostSeconds);
    ASSERT_TRUE(done) << PlayCounters::getInst()->describe();
    for (bool shot : pictured) EXPECT_TRUE(shot);
    const std::string features = PlayCounters::getInst()->describe();
    EXPECT_NE(features.find(", digs 1,"), std::string::npos) << features;
    // The tenth fragment went into the dig; fragments won after it start a new map.
    const int32_t fragments = PlayCounters::getInst()->count(EPlayedFeature::Fragments);
    EXPECT_GE(fragments, 1);
    EXPECT_EQ(game.profile().getInt(SettingsKeys::kTreasureFragments), fragments - 1);
    EXPECT_FALSE(FeatureHold::findOpen(FeatureHold::kDig)) << "the dig was paid and closed";
    const CoinMeters::Totals meters = CoinMeters::read();
    EXPECT_GT(meters[static_cast<size_t>(ECoinMeter::Features)], 0.0) << "the prize is booked as a feature win";
    expectHealthy(game);
}

TEST(TreasureDigRun, ADigLeftByQuittingComesBackOnTheNextStartAndPaysOnce)
{
    TempDir dir;
    // Ten fragments whose dig had not opened yet: it opens as soon as level 3 does.
    const std::string profile = profileWithFragments(dir, 10);
    GameHarness::Options options = onLevel(3, 11);
    options.profilePath = profile;

    std::array<float, DigTreasureView::kChestCount> scores{};
    {
        GameHarness first(options);
        ASSERT_TRUE(first.waitForGameScreen());
        DigTreasureView* dig = digOn(first.gameScreen());
        ASSERT_NE(dig, nullptr);
        first.advance(3.1); // every chest has popped in
        for (int chest = 0; chest < 4; ++chest) first.tap(*dig->getChest(chest));
        for (int chest = 0; chest < DigTreasureView::kChestCount; ++chest)
            scores[static_cast<size_t>(chest)] = dig->getChest(chest)->getScoreLabel()->getValue();
        expectHealthy(first);
    } // the player quits mid-dig

    float paidAt = 0.f;
    {
        options.seed = 12;
        GameHarness second(options);
        ASSERT_TRUE(second.waitForGameScreen());
        DigTreasureView* dig = digOn(second.gameScreen());
        ASSERT_NE(dig, nullptr) << "the dig came back";
        float points = 0.f;
        for (int chest = 0; chest < DigTreasureView::kChestCount; ++chest) {
            EXPECT_EQ(dig->getChest(chest)->getScoreLabel()->getValue(), scores[static_cast<size_t>(chest)])
                << "chest " << chest << " hides what it hid";
            EXPECT_EQ(dig->getChest(chest)->getState() == EChestState::Open, chest < 4) << "chest " << chest;
            if (chest < 4) points += scores[static_cast<size_t>(chest)];
        }
        EXPECT_EQ(dig->getPointsLabel()->getValue(), points);
        const double coins = second.user().getCoins();
        second.advance(3.1);
        for (int chest = 4; chest < 10; ++chest) {
            second.tap(*dig->getChest(chest));
            points += scores[static_cast<size_t>(chest)];
        }
        EXPECT_FLOAT_EQ(second.user().getCoins(), coins + points * kFirstBetFactor);
        paidAt = second.user().getCoins();
        second.advance(5.0);
        EXPECT_FALSE(second.gameScreen()->isNotDisturb()) << "the bars came back";
        expectHealthy(second);
    }

    options.seed = 13;
    GameHarness third(options);
    ASSERT_TRUE(third.waitForGameScreen());
    EXPECT_EQ(digOn(third.gameScreen()), nullptr) << "nothing left to take up";
    EXPECT_FLOAT_EQ(third.user().getCoins(), paidAt) << "paid once";
}

} // namespace
} // namespace e2e
