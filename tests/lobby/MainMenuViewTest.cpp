// The level map on the whole game booted headless: reached through the game screen's arrow
// (locked during a spin), its cards locked by player level and page, its path lit link by
// link up to the player's step with the marker over the last, its page arrows and their
// bounds, each card opening its level, and its other buttons, sounds and events.
#include "MapFixture.h"

#include "EventRecorder.h"
#include "base/PlayCounters.h"
#include "core/ExitDialog.h"
#include "core/ViewMgr.h"
#include "dialogs/MoreGamesPopView.h"
#include "lobby/MainMenuBar.h"
#include "lobby/MainMenuPathNode.h"
#include "screen/SpinBtn.h"
#include "widgets/ZKAtlasNumber.h"
#include "widgets/ZKImage.h"

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/scene/ParticleSystem.h"

#include <algorithm>

namespace lobbytest {
namespace {

long timesPlayed(const eng::RecordingAudioDevice& audio, const std::string& name)
{
    const std::vector<std::string> names = audio.effectNames();
    return std::count(names.begin(), names.end(), name);
}

int litLinks(const MainMenuView& map)
{
    int lit = 0;
    for (int i = 0; i < LevelMapTable::kLinks; ++i) lit += map.getPathNode(i)->getLitImage() ? 1 : 0;
    return lit;
}

std::string lastMusic(const eng::RecordingAudioDevice& audio)
{
    std::string music;
    for (const eng::AudioRequest& request : audio.requests()) {
        if (request.kind == eng::AudioRequest::Kind::PlayMusic) music = request.name + (request.loop ? " (loop)" : "");
    }
    return music;
}

TEST_F(MapTest, TheArrowFadesToTheMapWhichAnnouncesItselfAndPlaysTheLobby)
{
    boot();
    testsupport::EventRecorder events({"enter_main_menu", "foreground", "main_view_changed", "show_inter_ads"});
    const size_t sent = sentCount();
    game->tap(*screen().getTopView()->getBackToMapBtn());
    game->frames(1);
    EXPECT_EQ(game->gameScreen(), nullptr) << "the game screen has left";
    EXPECT_EQ(game->levelMap(), nullptr) << "the fade is still on";
    EXPECT_FALSE(game->waitForLevelMap(0.9));
    EXPECT_TRUE(game->waitForLevelMap(0.2));
    EXPECT_EQ(events.names, (std::vector<std::string>{"enter_main_menu", "foreground", "main_view_changed", "show_inter_ads"}));
    EXPECT_EQ(sentSince(sent, "enter_main_menu").size(), 1u);
    EXPECT_EQ(PlayCounters::getInst()->count(EPlayedFeature::MapVisits), 1);
    EXPECT_EQ(lastMusic(game->sounds()), std::string(MainMenuView::kMusic) + " (loop)");
    const bool sparkles = std::any_of(map().getChildren().begin(), map().getChildren().end(),
                                      [](eng::Node* child) { return dynamic_cast<eng::ParticleSystem*>(child) != nullptr; });
    EXPECT_TRUE(sparkles);
    // The bar shows what the profile holds.
    game->advance(2.0);
    EXPECT_EQ(map().getMenuBar()->getCoinsLabel()->getValue(), static_cast<double>(user()->getCoins()));
    EXPECT_EQ(map().getMenuBar()->getPositionY(), MainMenuBar::kMapY);
}

TEST_F(MapTest, TheArrowIsLockedWhileASpinRuns)
{
    boot();
    ZKSimpleButton* arrow = screen().getTopView()->getBackToMapBtn();
    game->tap(*game->spinButton());
    game->frames(2);
    ASSERT_FALSE(arrow->isEnabled());
    game->tap(*arrow);
    game->frames(2);
    EXPECT_NE(game->gameScreen(), nullptr) << "a tap on the locked arrow leaves nothing";
    ASSERT_TRUE(game->runUntil([&] { return game->spinCount() == 1 && arrow->isEnabled(); }, 30.0));
    goToMap();
}

TEST_F(MapTest, CardsLockByPlayerLevelAndPageAndThePathIsLitUpToTheStep)
{
    struct Case {
        int playerLevel;
        int page;
        bool leftOpen;
        bool rightOpen;
        int step; // links lit, the marker over the last
    };
    const Case cases[] = {
        {1, 0, true, false, 1},  {10, 0, true, true, 9},  {11, 0, true, true, 10},
        {25, 0, true, true, 18}, {25, 1, true, false, 5}, {50, 3, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "player level " << c.playerLevel << ", page " << c.page);
        bootAt(c.playerLevel);
        goToMap();
        turnTo(c.page);
        const int firstCard = LevelMapTable::cardIndex(c.page, 0);
        EXPECT_TRUE(shows(map(), "scene/" + std::string(LevelMapTable::pageBackground(c.page))));
        EXPECT_EQ(map().getCardA()->isEnabled(), c.leftOpen);
        EXPECT_EQ(map().getCardB()->isEnabled(), c.rightOpen);
        EXPECT_EQ(shows(map(), "main/level" + std::to_string(firstCard * 10) + ".png"), !c.leftOpen);
        EXPECT_EQ(shows(map(), "main/level" + std::to_string(firstCard * 10 + 10) + ".png"), !c.rightOpen);

        game->advance(MainMenuView::kLinkInterval * LevelMapTable::kLinks);
        for (int i = 0; i < LevelMapTable::kLinks; ++i) {
            EXPECT_EQ(map().getPathNode(i)->getLitImage() != nullptr, i < c.step) << "link " << i;
        }
        ASSERT_EQ(map().getMarker() != nullptr, c.step > 0);
        if (c.step == 0) continue;
        const LevelMapTable::SLinkPosition& over = LevelMapTable::kLinkPositions[static_cast<size_t>(c.step - 1)];
        EXPECT_EQ(map().getMarker()->getPositionX(), over.x);
    }
}

// Player level 10 on page 0: links 0-8 light 0.2 s apart with a sound each, then the marker
// bounces four times over link 8 with a tick each, and drops away with the miss sound.
TEST_F(MapTest, TheLinksLightOneByOneAndTheMarkerBouncesThenDrops)
{
    bootAt(10);
    game->sounds().clear();
    game->tap(*screen().getTopView()->getBackToMapBtn()); // the map is built in this frame
    const std::pair<double, int> litAfter[] = {{0.1, 1}, {0.2, 2}, {0.2, 3}, {1.2, 9}, {1.0, 9}};
    for (const auto& [seconds, lit] : litAfter) {
        game->advance(seconds);
        ASSERT_TRUE(ViewMgr::getInst()->getCurrentMainView());
        auto* shown = dynamic_cast<MainMenuView*>(ViewMgr::getInst()->getCurrentMainView());
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(litLinks(*shown), lit) << "after " << game->frameCount() << " frames";
    }
    ASSERT_NE(map().getMarker(), nullptr);
    const LevelMapTable::SLinkPosition& link8 = LevelMapTable::kLinkPositions[8];
    EXPECT_EQ(map().getMarker()->getPositionX(), link8.x);
    EXPECT_GE(map().getMarker()->getPositionY(), link8.y + 70.f) << "bouncing above link 8";
    // The lit picture has dropped into the middle of its link and is fully shown.
    ZKImage* lit = map().getPathNode(0)->getLitImage();
    EXPECT_EQ(lit->getPosition(), eng::Vec2(15.f, 15.f));
    EXPECT_EQ(lit->getOpacity(), 255);
    game->advance(2.5);
    EXPECT_EQ(timesPlayed(game->sounds(), MainMenuView::kLinkSound), 9);
    EXPECT_EQ(timesPlayed(game->sounds(), MainMenuView::kTickSound), 4);
    EXPECT_EQ(timesPlayed(game->sounds(), MainMenuView::kMissSound), 1);
    EXPECT_LT(map().getMarker()->getPositionY(), 0.f) << "out of sight";
}

} // namespace
} // namespace lobbytest
