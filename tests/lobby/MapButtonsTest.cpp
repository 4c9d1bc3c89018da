// What the level map's buttons do: the page arrows turn pages within the four and are
// not shown where there is no page to turn to, each open card fades over to its level's
// game screen (the cards beyond the level table open nothing), friends asks the host to
// invite, free coins opens the more-games panel, the back key opens and closes the exit
// dialog, and the seconds count for the rating prompt runs only until the rating is over.
#include "MapFixture.h"
#include "RealFrame.h"

#include "base/PlayCounters.h"
#include "data/CommonData.h"
#include "EventRecorder.h"
#include "bonus/FreeSpinGame.h"
#include "core/ExitDialog.h"
#include "core/MessageBoxPopView.h"
#include "data/UserInfo.h"
#include "dialogs/MainMenuHourBonus.h"
#include "dialogs/MoreGamesPopView.h"
#include "lobby/MainMenuBar.h"
#include "screen/GameFlow.h"
#include "screen/SpinBtn.h"
#include "slot/ZKTools.h"
#include "widgets/ZKAtlasNumber.h"
#include "widgets/ZKLabel.h"

#include "engine/base/Clock.h"
#include "engine/scene/Layer.h"

#include <filesystem>
#include <fstream>

namespace lobbytest {
namespace {

class MapButtonsTest : public MapTest {};

CommonData& common()
{
    return *DataCenter::getInst()->getCommonData();
}

TEST_F(MapButtonsTest, ThePageArrowsTurnWithinTheFourPagesAndHideAtTheEnds)
{
    boot();
    goToMap();
    EXPECT_EQ(map().getPage(), 0);
    EXPECT_FALSE(map().getPrevPageButton()->isVisible());
    EXPECT_FALSE(map().getPrevPageButton()->isEnabled());
    // Forward to the last page, one fade each, then back to the first.
    for (int page = 1; page <= 3; ++page) {
        turnTo(page);
        EXPECT_EQ(common().getPage(), page);
        EXPECT_TRUE(map().getPrevPageButton()->isEnabled());
        EXPECT_EQ(map().getNextPageButton()->isEnabled(), page < 3);
        EXPECT_EQ(map().getNextPageButton()->isVisible(), page < 3);
    }
    // A tap where the hidden arrow stands turns nothing.
    MainMenuView* last = &map();
    game->tap(*map().getNextPageButton());
    game->advance(1.5);
    EXPECT_EQ(game->levelMap(), last);
    EXPECT_EQ(common().getPage(), 3);
    turnTo(0);
    EXPECT_EQ(common().getPage(), 0);
    EXPECT_FALSE(map().getPrevPageButton()->isVisible());
}

TEST_F(MapButtonsTest, EachOpenCardOpensItsLevelAndTheCardsBeyondTheTableOpenNothing)
{
    bootAt(50);
    goToMap();
    struct Case {
        int page;
        int card;
        int level; // 0: the map stays
    };
    const Case cases[] = {{0, 0, 1}, {0, 1, 2}, {1, 0, 5}, {1, 1, 3}, {2, 0, 4}, {2, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << ", card " << c.card);
        turnTo(c.page);
        ZKSimpleButton* card = c.card == 0 ? map().getCardA() : map().getCardB();
        ASSERT_TRUE(card->isEnabled());
        MainMenuView* before = &map();
        game->tap(*card);
        if (c.level == 0) {
            game->advance(1.5);
            EXPECT_EQ(game->levelMap(), before) << "the map is still on show";
            continue;
        }
        ASSERT_TRUE(game->waitForGameScreen());
        EXPECT_EQ(game->level().getCurLevel(), c.level);
        goToMap();
        EXPECT_EQ(map().getPage(), c.page) << "the map comes back on the page it was left on";
    }
    EXPECT_EQ(PlayCounters::getInst()->count(EPlayedFeature::LevelsVisited), 5);
}

TEST_F(MapButtonsTest, FriendsAsksTheHostAndFreeCoinsOpensTheMoreGamesPanel)
{
    boot();
    goToMap();
    const size_t sent = sentCount();
    tap(*map().getFriendButton());
    EXPECT_TRUE(sentSince(sent, "play_with_friends").empty()) << "sent 0.02 s later";
    game->frames(2);
    EXPECT_EQ(sentSince(sent, "play_with_friends").size(), 1u);

    tap(*map().getEarnCoinsButton());
    int panels = 0;
    for (eng::Node* child : map().getPopLayer()->getChildren()) panels += dynamic_cast<MoreGamesPopView*>(child) ? 1 : 0;
    EXPECT_EQ(panels, 1);
    EXPECT_EQ(map().getPopLayer()->getZOrder(), MainMenuView::kPopLayerZ);
}

TEST_F(MapButtonsTest, TheBackKeyOpensTheExitDialogAndClosesIt)
{
    boot();
    goToMap();
    // Over Settings the key closes Settings; only then does it ask to exit.
    tap(*map().getMenuBar()->getSettingsButton());
    game->frames(kPopInFrames);
    ASSERT_EQ(map().getPopLayer()->getChildrenCount(), 1u);
    game->pressBack();
    game->frames(1);
    EXPECT_EQ(map().getPopLayer()->getChildrenCount(), 0u) << "Settings closed";
    EXPECT_EQ(map().getChildByTag(ExitDialog::kTag), nullptr);
    game->pressBack();
    game->frames(1);
    EXPECT_NE(dynamic_cast<ExitDialog*>(map().getChildByTag(ExitDialog::kTag)), nullptr);
    game->pressBack();
    game->frames(1);
    EXPECT_EQ(map().getChildByTag(ExitDialog::kTag), nullptr);
}

TEST_F(MapButtonsTest, TheSecondsCountRunsOnlyUntilTheRatingIsOver)
{
    const std::pair<int, bool> cases[] = {{ERateState::NotAsked, true}, {ERateState::ThanksDue, true}, {ERateState::Finished, false}};
    for (const auto& [state, ticks] : cases) {
        SCOPED_TRACE(state);
        boot();
        user()->setRateState(state);
        goToMap();
        testsupport::EventRecorder events({"on_tick"});
        game->advance(0.5);
        EXPECT_EQ(!events.names.empty(), ticks);
    }
}

// Free spins hold the player on the level: the arrow stays locked from the win to the end of
// the run, and the map it then opens shows the balance with the run's total paid.
TEST_F(MapButtonsTest, FreeSpinsLockTheArrowUntilTheRunIsPaid)
{
    GameHarness::Options options;
    options.startLevel = 1;
    boot(options);
    ASSERT_TRUE(game->spinOnce()); // the generator's counters exist from the first spin on
    RandomKindData* scatter = ZKTools::findRandomKind("freespin");
    ASSERT_NE(scatter, nullptr);
    scatter->counter = scatter->threshold - 1;
    game->tap(*game->spinButton());
    ZKSimpleButton* arrow = screen().getTopView()->getBackToMapBtn();
    ASSERT_TRUE(game->runUntil([&] { return screen().getTouchBonusButton()->isVisible(); }, 30.0));
    game->advance(3.0);
    EXPECT_FALSE(arrow->isEnabled()) << "the won run waits for the player";
    tap(*screen().getTouchBonusButton());
    bool lockedThroughout = true;
    ASSERT_TRUE(game->runUntil(
        [&] {
            const bool running = FreeSpinGame::getInst()->hasRun();
            lockedThroughout = lockedThroughout && !(running && arrow->isEnabled());
            return !running && arrow->isEnabled();
        },
        300.0));
    EXPECT_TRUE(lockedThroughout);
    goToMap();
    game->advance(2.0);
    EXPECT_EQ(map().getMenuBar()->getCoinsLabel()->getValue(), static_cast<double>(static_cast<long long>(user()->getCoins())));
    EXPECT_EQ(profile().getFloat(SettingsKeys::kCoin), user()->getCoins());
}

// The hour bonus on the map: collectable on a first visit, its coins in the bar at once, and
// the countdown it starts is the one the game screen shows; back from the background an
// hour later it is collectable again.
TEST_F(MapButtonsTest, TheHourBonusOnTheMapPaysAndSharesItsHourWithTheGameScreen)
{
    boot();
    goToMap();
    MainMenuHourBonus* bonus = map().getHourBonus();
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->getPositionX(), MainMenuHourBonus::kMapX);
    EXPECT_GT(bonus->getPositionY(), 0.f) << "lifted to stand on the bottom edge";
    ASSERT_TRUE(bonus->getCollectButton()->isVisible()) << "the first hour is over at install";
    const double coins = user()->getCoins();
    tap(*bonus->getCollectButton());
    EXPECT_FLOAT_EQ(user()->getCoins(), coins + 11000.f);
    EXPECT_FALSE(bonus->getCollectButton()->isVisible());
    game->advance(2.0);
    EXPECT_EQ(map().getMenuBar()->getCoinsLabel()->getValue(), static_cast<double>(coins + 11000.f));

    game->tap(*map().getCardA());
    ASSERT_TRUE(game->waitForGameScreen());
    EXPECT_FALSE(screen().getHourBonus()->getCollectButton()->isVisible()) << "the same hour counts down here";
    goToMap();
    game->background();
    eng::Clock::setNow(kNow + 3600);
    game->foreground();
    game->frames(1);
    EXPECT_TRUE(map().getHourBonus()->getCollectButton()->isVisible());
}

// A damaged install: level 1's spin sequence (the normal levels' flow file) is emptied.
// The map says so in a box and stays; no game screen opens and no coin is taken.
TEST_F(MapButtonsTest, ALevelWhoseSpinSequenceIsRefusedSaysSoAndTheMapStays)
{
    namespace fs = std::filesystem;
    TempDir dir;
    const fs::path assets = dir.file("assets");
    fs::create_directories(assets);
    for (const fs::directory_entry& entry : fs::directory_iterator(SLOTS_ASSET_DIR)) {
        if (entry.path().filename() != GameFlow::kSlotFlow) fs::create_symlink(entry.path(), assets / entry.path().filename());
    }
    std::ofstream(assets / GameFlow::kSlotFlow) << "";
    GameHarness::Options options;
    options.assetDir = assets.string();
    boot(options); // level 2 falls: its own flow file is whole
    profile().setInt(SettingsKeys::kLevel, 10); // both cards of the first page open
    user()->initData();
    goToMap();
    const double coins = user()->getCoins();
    tap(*map().getCardA());
    game->advance(1.5);
    ASSERT_NE(game->levelMap(), nullptr) << "the map stays";
    MessageBoxPopView* box = nullptr;
    for (eng::Node* child : map().getPopLayer()->getChildren()) {
        if (auto* found = dynamic_cast<MessageBoxPopView*>(child)) box = found;
    }
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getTitleLabel()->getString(), "Level 1 cannot open");
    EXPECT_NE(box->getMessageLabel()->getString().find(GameFlow::kSlotFlow), std::string::npos)
        << box->getMessageLabel()->getString();
    ASSERT_TRUE(game->drawFrame());
    EXPECT_TRUE(realframe::isRealFrame(game->lastFrame()));
    EXPECT_TRUE(game->saveScreenshot(GameHarness::screenshotDir() + "/map-level-cannot-open.png"));
    tap(*box->getOkButton());
    game->frames(1);
    EXPECT_TRUE(map().getPopLayer()->getChildren().empty()) << "OK closes the box";
    EXPECT_EQ(user()->getCoins(), coins);
    // The other cards still open their levels.
    tap(*map().getCardB());
    EXPECT_TRUE(game->waitForGameScreen());
}

// Auto-spin keeps the level: the arrow stays locked between its spins too, and frees once
// the player has ended auto-spin and the last spin is over.
TEST_F(MapButtonsTest, AutoSpinKeepsTheArrowLockedUntilItIsEnded)
{
    boot();
    ASSERT_TRUE(game->holdIntoAutoSpin());
    ZKSimpleButton* arrow = screen().getTopView()->getBackToMapBtn();
    bool lockedThroughout = true;
    ASSERT_TRUE(game->runUntil(
        [&] {
            lockedThroughout = lockedThroughout && !arrow->isEnabled();
            return game->spinCount() >= 3;
        },
        120.0));
    EXPECT_TRUE(lockedThroughout);
    ASSERT_EQ(game->spinButton()->getState(), SpinBtn::kStateAutoSpin);
    game->tap(*game->spinButton()); // ends auto-spin
    ASSERT_TRUE(game->runUntil([&] { return arrow->isEnabled(); }, 60.0));
    goToMap();
}

} // namespace
} // namespace lobbytest
