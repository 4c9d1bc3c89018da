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
#include <cctype>
#include <vector>
#include <sstream>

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

// The shipped file `file` (relative to the asset folder) with the cell at `row`, `column`
// (both from 0, as the tables count them) replaced by `value`.
std::string shippedWithCell(const std::string& file, int row, int column, const std::string& value)
{
    std::ifstream in(std::string(SLOTS_ASSET_DIR) + "/" + file);
    std::string text;
    std::string line;
    for (int r = 0; std::getline(in, line); ++r) {
        if (r == row) {
            std::vector<std::string> cells;
            std::stringstream fields(line);
            for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
            cells.at(static_cast<size_t>(column)) = value;
            line.clear();
            for (size_t c = 0; c < cells.size(); ++c) line += (c ? "," : "") + cells[c];
        }
        text += line + "\n";
    }
    return text;
}

// A copy of the shipped assets below `root` (links to the shipped files) in which the file
// `damaged` (relative to the asset folder) holds `content` instead.
void mirrorAssetsWith(const std::filesystem::path& root, const std::filesystem::path& damaged, const std::string& content)
{
    namespace fs = std::filesystem;
    const fs::path shipped(SLOTS_ASSET_DIR);
    fs::path folder;
    for (const fs::path& part : damaged) {
        fs::create_directories(root / folder);
        for (const fs::directory_entry& entry : fs::directory_iterator(shipped / folder)) {
            if (entry.path().filename() != part) fs::create_symlink(entry.path(), root / folder / entry.path().filename());
        }
        folder /= part;
    }
    std::ofstream(root / damaged) << content;
}

struct DamagedInstall {
    const char* what;
    const char* file;         ///< relative to the asset folder; what the box names
    std::string (*content)(); ///< what the file holds instead
    bool tableFinding;        ///< the start-up check of the tables tells of it too
};

// "a pay past the limit" -> "a_pay_past_the_limit"
std::string caseName(const DamagedInstall& install)
{
    std::string name = install.what;
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

class MapDamagedLevel : public MapButtonsTest, public ::testing::WithParamInterface<DamagedInstall> {};

// A damaged install of level 1 (the page's first card): its spin sequence emptied, a symbol
// paying past the balance limit at the largest bet, a reel that waits for days. The map
// says so in a box naming the file and stays; no game screen opens and no coin is taken.
TEST_P(MapDamagedLevel, SaysSoInABoxAndTheMapStays)
{
    const DamagedInstall& install = GetParam();
    TempDir dir;
    const std::filesystem::path assets = dir.file("assets");
    mirrorAssetsWith(assets, install.file, install.content());
    GameHarness::Options options;
    options.assetDir = assets.string();
    boot(options); // level 2's own files are whole
    if (install.tableFinding) {
        EXPECT_EQ(game->messageBoxes(), 1) << "the start tells of the damaged table";
        checksAssets_ = false;
    }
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
    EXPECT_NE(box->getMessageLabel()->getString().find(install.file), std::string::npos)
        << box->getMessageLabel()->getString();
    ASSERT_TRUE(game->drawFrame());
    EXPECT_TRUE(realframe::isRealFrame(game->lastFrame()));
    EXPECT_TRUE(game->saveScreenshot(GameHarness::screenshotDir() + "/map-level-cannot-open-" + caseName(install) + ".png"));
    tap(*box->getOkButton());
    game->frames(1);
    EXPECT_TRUE(map().getPopLayer()->getChildren().empty()) << "OK closes the box";
    EXPECT_EQ(user()->getCoins(), coins);
    // The other cards still open their levels.
    tap(*map().getCardB());
    EXPECT_TRUE(game->waitForGameScreen());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapDamagedLevel,
    ::testing::Values(DamagedInstall{"an emptied flow", GameFlow::kSlotFlow, [] { return std::string(); }, false},
                      // symbol1's five of a kind at 1e30 coins a line
                      DamagedInstall{"a pay past the limit", "theme/1/RewardConfig.csv",
                                     [] { return shippedWithCell("theme/1/RewardConfig.csv", 0, 4, "1e30"); }, true},
                      // level 1's first spin time at 999,999 s
                      DamagedInstall{"a reel timing of days", "theme/1/LevelConfig.csv",
                                     [] { return shippedWithCell("theme/1/LevelConfig.csv", 9, 1, "999999"); }, true}),
    [](const ::testing::TestParamInfo<DamagedInstall>& info) { return caseName(info.param); });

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
