// The map tour as --autoplay --tour plays it: a player of level 50 starts on level 2, plays
// two spins, goes back to the map and opens every open card of every page through the
// map's own buttons, two spins on each level, until the last page has nothing left to try.
// Every page of the map is pictured for a person once its path is lit.
#include "E2eSupport.h"
#include "RealFrame.h"

#include "AutoPlay.h"
#include "data/CoinMeters.h"
#include "lobby/MainMenuView.h"
#include "MapTour.h"
#include "base/PlayCounters.h"
#include "data/SettingsKeys.h"

#include "engine/store/SettingsStore.h"

#include <set>

namespace e2e {
namespace {

constexpr int kSpinsPerLevel = 2;
constexpr double kMostSeconds = 900.0;
// Long enough for the whole path (18 links, 0.2 s apart) to light.
constexpr double kPathSeconds = 3.7;

TEST(MapTourRun, ALevelFiftyPlayerToursEveryLevelThroughTheMap)
{
    GameHarness game(onLevel(0, 4));
    ASSERT_TRUE(game.waitForGameScreen());
    game.profile().setInt(SettingsKeys::kLevel, 50);
    game.user().initData();
    PlayCounters::getInst()->reset();
    const double openingCoins = game.user().getCoins();
    const CoinMeters::Totals openingMeters = CoinMeters::read();

    AutoPlay autoPlay;
    MapTour tour(kSpinsPerLevel);
    std::set<int> pictured;
    const bool over = game.runUntil(
        [&] {
            autoPlay.update(game.session());
            tour.update(game.session(), autoPlay);
            MainMenuView* map = game.levelMap();
            if (map && pictured.insert(map->getPage()).second) {
                game.advance(kPathSeconds);
                EXPECT_TRUE(game.drawFrame());
                EXPECT_TRUE(realframe::isRealFrame(game.lastFrame())) << "page " << map->getPage();
                const std::string name = "/map-page-" + std::to_string(map->getPage()) + ".png";
                EXPECT_TRUE(game.saveScreenshot(GameHarness::screenshotDir() + name));
            }
            return tour.isOver();
        },
        kMostSeconds);
    ASSERT_TRUE(over) << PlayCounters::getInst()->describe();

    EXPECT_EQ(pictured, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(tour.pagesSeen(), 4);
    // Five cards open levels; page 2's right-hand card is open at 50 and opens nothing.
    EXPECT_EQ(tour.cardsTapped(), 6);
    const std::string features = PlayCounters::getInst()->describe();
    EXPECT_NE(features.find(", map-visits 6, levels-visited 5,"), std::string::npos) << features;
    // The levels in the order the tour met them, from the spins they played.
    std::vector<int> levels;
    for (const SpinRecord& spin : game.spins()) {
        if (levels.empty() || levels.back() != spin.level) levels.push_back(spin.level);
    }
    EXPECT_EQ(levels, (std::vector<int>{2, 1, 2, 5, 3, 4}));
    EXPECT_GE(game.spins().size(), 6u * kSpinsPerLevel);
    // Every coin that changed hands on the way is in the books.
    const SCoinLedger ledger = SCoinLedger::since(openingCoins, openingMeters, game.user().getCoins());
    EXPECT_TRUE(ledger.closes()) << ledger.describe();
    expectHealthy(game);
}

} // namespace
} // namespace e2e
