// The spin journal of a played game: the recall lists the last spins newest first with
// what each staked and won, the coin meters agree with the journal and the balance, and a
// damaged record never stops a start nor pays anything.
#include "E2eSupport.h"
#include "RealFrame.h"

#include "AutoPlay.h"
#include "data/CoinMeters.h"
#include "data/SpinJournal.h"
#include "screen/GameBottomView.h"
#include "screen/GameMainView.h"
#include "screen/SpinHistoryPopView.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/scene/Layer.h"

#include "engine/store/SettingsStore.h"

#include <sqlite3.h>

namespace e2e {
namespace {

constexpr size_t kSpins = 30;

// Harnesses given the same path share one file on disk, which lets a test start the game again on
// what an earlier run left. The directory holding the file must outlive them.
GameHarness::Options onProfile(const std::string& profile, int level)
{
    GameHarness::Options options = onLevel(level, 11);
    options.profilePath = profile;
    return options;
}

// Returns once at least `count` spins are finished, without switching auto-spin off, so another
// spin may already be under way. It is void because ASSERT macros need that, and a failed one
// leaves only this helper, not the calling test.
void playSpins(GameHarness& game, size_t count)
{
    ASSERT_TRUE(game.waitForGameScreen());
    ASSERT_TRUE(game.holdIntoAutoSpin());
    // The time limit grows with the count: 30 spins get 1800 seconds. Prompts are answered inside
    // the condition because an open one has to be dealt with while the wait goes on.
    ASSERT_TRUE(game.runUntil(
        [&] {
            AutoPlay::answerPrompts(*game.gameScreen(), 0); // the lamps question, as a player would
            return game.spinCount() >= count;
        },
        60.0 * static_cast<double>(count)));
}

TEST(Journal, TheRecallListsTheLastSpinsNewestFirstAsTheyWerePlayed)
{
    GameHarness game(onLevel(2, 11));
    playSpins(game, kSpins);
    const std::vector<SpinRecord>& played = game.spins();
    const std::vector<SSpinEntry> recalled = SpinJournal::recent(static_cast<int>(kSpins));
    ASSERT_EQ(recalled.size(), kSpins);
    // The tracker follows the journal's rounds as they settle, the recall reads the profile:
    // the newest finished spin of one is the newest settled spin of the other, and so on back.
    size_t from = recalled.front().isSettled() ? 0 : 1; // a spin may be under way
    // `from` skips an unsettled newest entry. With 30 recalled and one under way, recalled[1] is
    // paired with the last played spin, recalled[2] with the one before, and 29 pairs are
    // compared.
    for (size_t i = 0; from + i < recalled.size() && i < played.size(); ++i) {
        const SSpinEntry& spin = recalled[from + i];
        const SpinRecord& record = played[played.size() - 1 - i];
        EXPECT_TRUE(spin.isSettled());
        EXPECT_EQ(spin.id, record.journalId) << "spin " << record.number;
        EXPECT_EQ(spin.level, 2);
        EXPECT_FLOAT_EQ(spin.bet, record.bet) << "spin " << record.number;
        EXPECT_NEAR(spin.decidedWin(), record.win, 0.01) << "spin " << record.number;
        // The oldest recalled entry has no older neighbour to compare with. Ids must strictly fall
        // going back, while two spins may share a time.
        if (from + i + 1 < recalled.size()) {
            EXPECT_GT(spin.id, recalled[from + i + 1].id);
            EXPECT_GE(spin.time, recalled[from + i + 1].time);
        }
    }
    // This also covers a spin still under way, which the loop above leaves out.
    for (const SSpinEntry& spin : recalled) {
        ASSERT_FALSE(spin.steps.empty());
        EXPECT_EQ(spin.steps.front().rows * spin.steps.front().cols, 15) << "level 2 is a 3 x 5 grid";
    }
}

TEST(Journal, TheMetersEqualTheSumOfTheJournalAndAccountForTheBalance)
{
    GameHarness game(onLevel(3, 11));
    playSpins(game, kSpins);
    game.advance(5.0);
    const CoinMeters::Totals meters = CoinMeters::read();
    double staked = 0.0;
    double won = 0.0;
    // The sums can match the meters only while the journal still holds each spin since the profile
    // was new, so the whole kept range is read, not just kSpins.
    for (const SSpinEntry& spin : SpinJournal::recent(SpinJournal::kKeptSpins)) {
        // A free spin carries a bet too, but nothing was taken from the balance for it.
        if (!spin.freeSpin) staked += spin.bet;
        float paid = 0.0f;
        // Only steps already paid count: with step wins of 100 and 50 and paidSteps at 1, this
        // adds 100.
        for (int i = 0; i < spin.paidSteps; ++i) paid += spin.steps[static_cast<size_t>(i)].win;
        // A nonzero holder means the winnings belong to a feature game, so they must not be
        // expected on the Won meter.
        if (spin.holder == 0) won += paid;
    }
    EXPECT_NEAR(meters[static_cast<size_t>(ECoinMeter::Staked)], staked, 0.01);
    EXPECT_NEAR(meters[static_cast<size_t>(ECoinMeter::Won)], won, 0.01);
    // A fresh profile starts with 200000 coins, given at install and counted on no meter.
    EXPECT_NEAR(game.user().getCoins(), 200000.0 + CoinMeters::net(meters), 0.5);
}

TEST(Journal, TheLastWinPlateOpensTheRecallWhichPagesBetweenItsEnds)
{
    GameHarness game(onLevel(1, 11));
    ASSERT_TRUE(game.waitForGameScreen());
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(game.spinOnce());
    // The tap has to wait until the screen accepts being disturbed again after the last spin.
    ASSERT_TRUE(game.runUntil([&] { return !game.gameScreen()->isNotDisturb(); }, 10.0));
    game.tap(*game.gameScreen()->getBottomView()->getHistoryBtn());
    game.advance(0.5); // popped in
    SpinHistoryPopView* recall = nullptr;
    for (eng::Node* child : game.gameScreen()->getPopLayer()->getChildren()) {
        if (auto* pop = dynamic_cast<SpinHistoryPopView*>(child)) recall = pop;
    }
    ASSERT_NE(recall, nullptr);
    ASSERT_EQ(recall->getSpins().size(), 6u);
    // Pages count from 0, so six spins fill pages 0 and 1.
    EXPECT_EQ(recall->getPageCount(), 2);
    ASSERT_TRUE(game.drawFrame());
    EXPECT_TRUE(realframe::isRealFrame(game.lastFrame()));
    EXPECT_TRUE(game.saveScreenshot(GameHarness::screenshotDir() + "/recall.png"));

    const auto turn = [&](ZKSimpleButton* button) {
        game.tap(*button);
        game.frames(1);
        return recall->getPage();
    };
    EXPECT_EQ(turn(recall->getPreviousButton()), 0) << "the first page is the end";
    EXPECT_EQ(turn(recall->getNextButton()), 1);
    EXPECT_EQ(turn(recall->getNextButton()), 1) << "the last page is the end";
    EXPECT_EQ(turn(recall->getPreviousButton()), 0);
    game.tap(*recall->getCloseButton());
    // Read before the next frame runs, while the closed node's memory is still there to ask.
    EXPECT_EQ(recall->getParent(), nullptr);
    game.frames(1); // the closed recall is freed with the frame's pool
    expectHealthy(game);
}

TEST(Journal, ADamagedRecordIsKeptLoggedAndPaysNothing)
{
    TempDir dir;
    const std::string profile = dir.file("profile.db");
    {
        // The scope ends this game before SQLite opens the same file directly below.
        GameHarness first(onProfile(profile, 1));
        playSpins(first, 2);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(profile.c_str(), &db), SQLITE_OK);
    // Three kinds of damage: a spin cut off in mid-JSON, a spin that parses but names level 9, and
    // a dig that is not JSON. The second has a 500 stake and no steps, so taking it for a genuine
    // undecided spin would refund 500 coins.
    const char* damage =
        "INSERT INTO journal(kind, settled, body) VALUES('spin', 0, '{\"v\":1,\"level\":');"
        "INSERT INTO journal(kind, settled, body) VALUES('spin', 0, '{\"v\":1,\"level\":9,\"bet\":500,\"boost\":1,"
        "\"lines\":50,\"use\":\"coins\",\"holder\":0,\"time\":0,\"rng\":\"\",\"paid\":0,\"refunded\":false,"
        "\"recovered\":false,\"steps\":[]}');"
        "INSERT INTO journal(kind, settled, body) VALUES('dig', 0, 'not json');";
    ASSERT_EQ(sqlite3_exec(db, damage, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    float coins = 0.0f;
    {
        GameHarness check(onProfile(profile, 1));
        ASSERT_TRUE(check.waitForGameScreen());
        coins = check.user().getCoins();
        EXPECT_EQ(check.logCount("cannot be read; kept and skipped"), 3u);
        EXPECT_EQ(check.logCount("completed at start"), 0u);
        EXPECT_EQ(check.profile().openRecords().size(), 3u) << "kept for a person to look at";
    }
    // A later start must leave the balance alone as well, although the three records are still
    // open in the file.
    GameHarness again(onProfile(profile, 1));
    ASSERT_TRUE(again.started());
    EXPECT_FLOAT_EQ(again.user().getCoins(), coins);
}

} // namespace
} // namespace e2e
