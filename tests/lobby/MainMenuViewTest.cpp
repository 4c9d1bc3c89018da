// The level map on the whole game booted headless: reached through the game screen's arrow
// (locked during a spin), its cards locked by player level and page (the level the game
// opens on never), a locked card saying what opens it, its path lit link by link up to the
// player's step with the marker over the last and clear of the cards, its pages sliding in
// with the balance left as it is, and its other buttons, sounds and events.
#include "MapFixture.h"

#include "EventRecorder.h"
#include "base/PlayCounters.h"
#include "core/ExitDialog.h"
#include "core/ViewMgr.h"
#include "dialogs/MoreGamesPopView.h"
#include "core/MessageBoxPopView.h"
#include "lobby/MainMenuBar.h"
#include "lobby/MainMenuPage.h"
#include "lobby/MainMenuPathNode.h"
#include "screen/SpinBtn.h"
#include "widgets/ZKAtlasNumber.h"
#include "widgets/ZKImage.h"
#include "widgets/ZKLabel.h"
#include "widgets/ZKMarker.h"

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
    // Page 0's right-hand card is level 2, where every game opens: open from the start.
    const Case cases[] = {
        {1, 0, true, true, 1},   {10, 0, true, true, 9},  {11, 0, true, true, 10},
        {25, 0, true, true, 18}, {25, 1, true, false, 5}, {50, 3, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "player level " << c.playerLevel << ", page " << c.page);
        bootAt(c.playerLevel);
        goToMap();
        turnTo(c.page);
        const int firstCard = LevelMapTable::cardIndex(c.page, 0);
        const MainMenuPage& page = *map().getCurrentPage();
        EXPECT_TRUE(shows(page, "scene/" + std::string(LevelMapTable::pageBackground(c.page))));
        EXPECT_EQ(map().isCardOpen(0), c.leftOpen);
        EXPECT_EQ(map().isCardOpen(1), c.rightOpen);
        EXPECT_EQ(shows(page, "main/level" + std::to_string(firstCard * 10) + ".png"), !c.leftOpen);
        EXPECT_EQ(shows(page, "main/level" + std::to_string(firstCard * 10 + 10) + ".png"), !c.rightOpen);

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

// The box of a node's content on the screen.
eng::Rect onScreen(const eng::Node& node)
{
    const eng::Vec2 corner = node.convertToWorldSpace(eng::Vec2(0.f, 0.f));
    const eng::Size& size = node.getContentSize();
    return eng::Rect(corner.x, corner.y, size.width, size.height);
}

struct LockedCase {
    int page;
    int card;
    const char* title;
    const char* message;
};

// A new player taps each locked card: a box says what opens it, the map stays, OK closes it.
TEST_F(MapTest, ALockedCardSaysWhatOpensItAndOpensNothing)
{
    const LockedCase cases[] = {
        {1, 0, "Ocean Wilds", "Opens at player level 20. Spin on to reach it!"},
        {2, 0, "Titan Clash", "Opens at player level 40. Spin on to reach it!"},
        {2, 1, "Coming soon", "A new level opens here at player level 50."},
    };
    bootAt(1);
    goToMap();
    for (const LockedCase& c : cases) {
        SCOPED_TRACE(c.title);
        turnTo(c.page);
        ASSERT_FALSE(map().isCardOpen(c.card));
        MainMenuView* shown = &map();
        tap(c.card == 0 ? *map().getCardA() : *map().getCardB());
        game->advance(1.5);
        ASSERT_EQ(game->levelMap(), shown) << "the map stays";
        MessageBoxPopView* box = nullptr;
        for (eng::Node* child : map().getPopLayer()->getChildren()) box = dynamic_cast<MessageBoxPopView*>(child);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getTitleLabel()->getString(), c.title);
        EXPECT_EQ(box->getMessageLabel()->getString(), c.message);
        tap(*box->getOkButton());
        EXPECT_TRUE(map().getPopLayer()->getChildren().empty());
    }
    EXPECT_EQ(game->level().getCurLevel(), 2) << "no locked card chose its level";
}

// The level the game opened on is open on the map at any player level: level 2 normally,
// the player's own start level (--level 4 here) too, and its card opens it.
TEST_F(MapTest, TheLevelTheGameOpenedOnIsOpenOnTheMap)
{
    GameHarness::Options options;
    options.startLevel = 4;
    boot(options);
    goToMap();
    EXPECT_TRUE(map().isCardOpen(0));
    EXPECT_FALSE(map().isCardOpen(1)) << "level 2 is not where this game opened";
    turnTo(2);
    ASSERT_TRUE(map().isCardOpen(0));
    EXPECT_FALSE(shows(*map().getCurrentPage(), "main/level40.png")) << "no lock on it";
    tap(*map().getCardA());
    ASSERT_TRUE(game->waitForGameScreen());
    EXPECT_EQ(game->level().getCurLevel(), 4);
}

// A page turn slides the next page in on the same map: no fade, the bar's balance stays as
// it is at every frame, and the old page leaves once the new one is in place.
TEST_F(MapTest, APageTurnSlidesTheNextPageInAndTheBalanceStays)
{
    boot();
    goToMap();
    game->advance(2.0);
    MainMenuView* shown = &map();
    const double balance = map().getMenuBar()->getCoinsLabel()->getValue();
    ASSERT_EQ(balance, static_cast<double>(user()->getCoins()));
    MainMenuPage* first = map().getCurrentPage();
    tap(*map().getNextPageButton());
    ASSERT_TRUE(map().isTurningPage());
    float lastX = LevelMapTable::kMapWidth;
    const int slideFrames = static_cast<int>(MainMenuView::kPageSlideSeconds * 60.f);
    // The tap's own frame was the first of the slide; all but its last are in between.
    for (int frame = 1; frame < slideFrames - 1; ++frame) {
        game->frames(1);
        ASSERT_EQ(game->levelMap(), shown) << "frame " << frame;
        EXPECT_EQ(map().getMenuBar()->getCoinsLabel()->getValue(), balance) << "frame " << frame;
        MainMenuPage* arriving = nullptr;
        for (eng::Node* child : map().getChildren()) {
            if (auto* page = dynamic_cast<MainMenuPage*>(child); page && page != first) arriving = page;
        }
        ASSERT_NE(arriving, nullptr);
        EXPECT_LT(arriving->getPositionX(), lastX) << "frame " << frame;
        EXPECT_GT(arriving->getPositionX(), 0.f) << "frame " << frame;
        lastX = arriving->getPositionX();
    }
    game->advance(0.1);
    EXPECT_FALSE(map().isTurningPage());
    EXPECT_EQ(map().getPage(), 1);
    EXPECT_EQ(map().getCurrentPage()->getPositionX(), 0.f);
    int pages = 0;
    for (eng::Node* child : map().getChildren()) pages += dynamic_cast<MainMenuPage*>(child) ? 1 : 0;
    EXPECT_EQ(pages, 1) << "the old page has gone";
    EXPECT_EQ(map().getMenuBar()->getCoinsLabel()->getValue(), balance);
}

// The map's first frame shows the balance as it is, not a count up from zero.
TEST_F(MapTest, TheBarShowsTheBalanceAtOnce)
{
    boot();
    game->tap(*screen().getTopView()->getBackToMapBtn());
    ASSERT_TRUE(game->runUntil([&] { return ViewMgr::getInst()->getCurrentMainView() != game->gameScreen(); }, 1.0));
    auto* arriving = dynamic_cast<MainMenuView*>(ViewMgr::getInst()->getCurrentMainView());
    ASSERT_NE(arriving, nullptr);
    EXPECT_EQ(arriving->getMenuBar()->getCoinsLabel()->getValue(), static_cast<double>(user()->getCoins()));
}

// Wherever the marker lands, its box keeps clear of both cards and of the screen's edges,
// and its tip points at the link: the first and last link between the cards, the first
// right of card B and the last, at the screen's edge.
TEST_F(MapTest, TheMarkerKeepsClearOfTheCardsAndTheEdgeAndPointsAtItsLink)
{
    for (int playerLevel : {1, 9, 11, 25}) {
        SCOPED_TRACE(playerLevel);
        bootAt(playerLevel);
        goToMap();
        game->advance(MainMenuView::kLinkInterval * LevelMapTable::kLinks);
        ZKMarker* marker = map().getMarker();
        ASSERT_NE(marker, nullptr);
        const eng::Rect box = onScreen(*marker->getBox());
        for (int card = 0; card < LevelMapTable::kCardsPerPage; ++card) {
            const eng::Rect cardBox = onScreen(card == 0 ? *map().getCardA() : *map().getCardB());
            EXPECT_TRUE(box.maxX() <= cardBox.minX() || box.minX() >= cardBox.maxX()) << "card " << card;
        }
        EXPECT_GE(box.minX(), 0.f);
        EXPECT_LE(box.maxX(), LevelMapTable::kMapWidth);
        const int link = LevelMapTable::pathStep(playerLevel, 0) - 1;
        const eng::Rect linkBox = onScreen(*map().getPathNode(link));
        const eng::Rect tip = onScreen(*marker->getTip());
        EXPECT_GE(tip.minX() + tip.size.width / 2.f, linkBox.minX());
        EXPECT_LE(tip.minX() + tip.size.width / 2.f, linkBox.maxX());
    }
}

// A locked card's lock covers its PLAY plate whole.
TEST_F(MapTest, TheLockCoversTheLockedCardsPlayPlate)
{
    bootAt(1);
    goToMap();
    turnTo(1);
    const eng::Vec2 plateCentre(LevelMapTable::kCardX[0], LevelMapTable::kCardY - LevelMapTable::kPlayPlateDrop);
    const eng::Rect plate(plateCentre.x - LevelMapTable::kPlayPlateWidth / 2.f,
                          plateCentre.y - LevelMapTable::kPlayPlateHeight / 2.f, LevelMapTable::kPlayPlateWidth,
                          LevelMapTable::kPlayPlateHeight);
    const eng::Node* lock = nullptr;
    for (eng::Node* child : map().getCurrentPage()->getChildren()) {
        auto* sprite = dynamic_cast<eng::Sprite*>(child);
        if (sprite && sprite->getTexture() && sprite->getTexture()->name() == "main/level20.png") lock = sprite;
    }
    ASSERT_NE(lock, nullptr);
    const eng::Rect covered = onScreen(*lock);
    EXPECT_LE(covered.minX(), plate.minX());
    EXPECT_GE(covered.maxX(), plate.maxX());
    EXPECT_LE(covered.minY(), plate.minY());
    EXPECT_GE(covered.maxY(), plate.maxY());
}

} // namespace
} // namespace lobbytest
