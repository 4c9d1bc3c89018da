// A game killed between a spin's stake and its payout, on a real profile file: the next
// start settles the spin exactly once, into a feature game that already holds coins where
// the spin's winnings belong to one, and books what it pays on the meter the journal's
// figures call for and on no other. The kill comes from inside a child process the moment
// the game's log shows a chosen step of the spin, so it always lands in the same place;
// what the next start must pay is read from the profile file itself, with SQLite and a
// JSON parser, not with the game's own journal code.
#include "KillSupport.h"

#include "AutoPlay.h"
#include "bonus/DigTreasureView.h"
#include "bonus/DoubleGame.h"
#include "bonus/DoubleGameView.h"
#include "bonus/FreeBonusGame.h"
#include "bonus/FreeBonusGameView.h"
#include "bonus/FreeSpinGame.h"
#include "bonus/LosePop.h"
#include "bonus/PokerView.h"
#include "bonus/TreasureChest.h"
#include "bonus/WheelGame.h"
#include "bonus/WheelGameView.h"
#include "data/DataCenter.h"
#include "data/SettingsKeys.h"
#include "screen/GameBottomView.h"
#include "screen/GameMainView.h"
#include "screen/GameSlotMachine.h"
#include "screen/SpinBtn.h"
#include "slot/ZKTools.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/store/SettingsStore.h"

#include <rapidjson/document.h>
#include <sqlite3.h>

#include <cmath>
#include <numeric>
#include <optional>

namespace e2e {
namespace {

/// The open dig as the file holds it: what each chest hides and the chests opened.
struct RawDig {
    std::vector<int> scores;
    std::vector<int> open;
};

std::optional<RawDig> readOpenDig(const std::string& path)
{
    sqlite3* db = nullptr;
    std::optional<RawDig> dig;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* row = nullptr;
        sqlite3_prepare_v2(db, "SELECT body FROM journal WHERE kind = 'dig' AND settled = 0;", -1, &row, nullptr);
        if (sqlite3_step(row) == SQLITE_ROW) {
            rapidjson::Document body;
            body.Parse(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)));
            RawDig raw;
            for (const rapidjson::Value& score : body["state"]["scores"].GetArray()) raw.scores.push_back(score.GetInt());
            for (const rapidjson::Value& chest : body["state"]["open"].GetArray()) raw.open.push_back(chest.GetInt());
            dig = raw;
        }
        sqlite3_finalize(row);
    }
    sqlite3_close(db);
    return dig;
}

/// One spin so the generator's counters exist, the free-spin counter steered to fire on the
/// next spin, that spin, and the won run started with the touch-bonus button.
void winFreeSpinsAndStart(GameHarness& game)
{
    ASSERT_TRUE(game.spinOnce());
    RandomKindData* freeSpin = ZKTools::findRandomKind("freespin");
    ASSERT_NE(freeSpin, nullptr);
    freeSpin->counter = freeSpin->threshold - 1;
    game.tap(*game.spinButton());
    ZKSimpleButton* start = game.gameScreen()->getTouchBonusButton();
    ASSERT_TRUE(game.runUntil([&] { return start->isVisibleInHierarchy(); }, 60.0));
    game.tap(*start);
    game.advance(kMostGameSeconds);
}

/// Each coin meter moved from `before` to `after` by what `moved` names for it (nothing when
/// not named), and the balance by what the meters add up to: stakes out, the rest in.
void expectMetersMoved(const RawProfile& before, const RawProfile& after, const std::map<std::string, double>& moved)
{
    std::map<std::string, double> expected = moved;
    double net = 0.0;
    for (const auto& [name, value] : after.meters) {
        const auto was = before.meters.find(name);
        const double change = value - (was == before.meters.end() ? 0.0 : was->second);
        EXPECT_NEAR(change, expected[name], 0.01) << "meter " << name;
        net += name == "staked" ? -change : change;
        expected.erase(name);
    }
    for (const auto& [name, value] : expected) EXPECT_NEAR(value, 0.0, 0.01) << "meter " << name << " was never written";
    EXPECT_NEAR(after.coins - before.coins, net, 0.01) << "the balance moved by what the meters say";
}

struct KillCase {
    const char* name;
    int level;
    long seed;
    KillPoint point;
    std::function<void(GameHarness&)> play;
    bool decided; ///< the spin had its grid when it was killed
    bool held;    ///< the spin's winnings belong to a feature game (free-spin run, fight)
};

void PrintTo(const KillCase& c, std::ostream* out)
{
    *out << c.name;
}

class JournalKill : public ::testing::TestWithParam<KillCase> {};

TEST_P(JournalKill, TheNextStartSettlesTheSpinExactlyOnce)
{
    const KillCase& c = GetParam();
    TempDir dir;
    const std::string profile = dir.file("profile.db");
    ASSERT_TRUE(killedAt(profile, c.level, c.seed, c.point, c.play));

    const RawProfile killed = readProfile(profile);
    ASSERT_EQ(killed.openSpins.size(), 1u) << "one spin was under way";
    const RawSpin& spin = killed.openSpins.front();
    EXPECT_EQ(spin.steps > 0, c.decided);
    ASSERT_EQ(spin.holder != 0, c.held);
    if (c.held) {
        ASSERT_EQ(killed.openHeld.count(spin.holder), 1u);
        // So that a settlement overwriting the held coins instead of adding to them shows.
        if (c.decided) {
            EXPECT_GT(killed.openHeld.at(spin.holder), 0.0) << "the feature already held coins at the kill";
            EXPECT_GT(spin.unpaid, 0.0) << "and the spin won coins to add to them";
        }
    }
    double toBalance = 0.0;
    double toHolder = 0.0;
    std::map<std::string, double> metersMoved;
    if (!c.decided) {
        toBalance = spin.freeSpin ? 0.0 : spin.bet;
        metersMoved["refunds"] = toBalance;
    } else if (spin.holder != 0) {
        toHolder = spin.unpaid;
    } else {
        toBalance = spin.unpaid;
        metersMoved["won"] = toBalance;
    }

    {
        GameHarness restarted(onProfile(profile, c.level, c.seed + 1));
        ASSERT_TRUE(restarted.started());
        EXPECT_EQ(restarted.logCount("completed at start"), 1u);
    }
    const RawProfile settled = readProfile(profile);
    EXPECT_TRUE(settled.openSpins.empty());
    EXPECT_NEAR(settled.coins, killed.coins + toBalance, 0.01);
    expectMetersMoved(killed, settled, metersMoved);
    if (spin.holder != 0) {
        ASSERT_EQ(settled.openHeld.count(spin.holder), 1u) << "the run that held the spin's winnings waits";
        EXPECT_NEAR(settled.openHeld.at(spin.holder), killed.openHeld.at(spin.holder) + toHolder, 0.01);
    }
    if (!c.decided && spin.freeSpin) {
        EXPECT_EQ(settled.openState.at(spin.holder).at("left"), killed.openState.at(spin.holder).at("left") + 1)
            << "the free spin is given back to its run";
    }

    {
        GameHarness again(onProfile(profile, c.level, c.seed + 2));
        ASSERT_TRUE(again.started());
        EXPECT_EQ(again.logCount("completed at start"), 0u) << "nothing is settled twice";
    }
    EXPECT_NEAR(readProfile(profile).coins, settled.coins, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JournalKill,
    ::testing::Values(
        KillCase{"StakeTakenNothingDecided", 1, 5, {"", "flow exectue spendGem", 3}, autoSpin, false, false},
        KillCase{"DecidedNotPaid", 1, 5, {"", "flow exectue justSpin", 4}, autoSpin, true, false},
        KillCase{"CascadeStepDecidedNotPaid", 2, 3, {"flow exectue supplementSpin", "flow exectue displaySlotEnd", 1},
                 autoSpin, true, false},
        // A spin of the run taken and its grid not yet decided.
        KillCase{"FreeSpinTakenNothingDecided", 1, 5, {"flow exectue freeSpin--", "flow exectue genResult", 1},
                 winFreeSpinsAndStart, false, true},
        // The sixth spin of the run: the run has won coins on earlier ones.
        KillCase{"FreeSpinDecidedNotPaid", 1, 5, {"flow exectue freeSpin--", "flow exectue justSpin", 6},
                 winFreeSpinsAndStart, true, true},
        // Inside the transaction that moves a level-4 win into the fight's pool, at the second
        // strike: the pool holds the first.
        KillCase{"FightWinDecidedNotPaid", 4, 5, {"", "the hero strikes", 2}, autoSpin, true, true}),
    [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

double readGems(const std::string& path)
{
    double gems = -1.0;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* row = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = 'gem';", -1, &row, nullptr);
        if (sqlite3_step(row) == SQLITE_ROW) gems = sqlite3_column_double(row, 0);
        sqlite3_finalize(row);
    }
    sqlite3_close(db);
    return gems;
}

// A boosted spin killed after its gems were charged and before its grid was decided: the
// next start gives back its stake and its gems, once.
TEST(JournalKillBoost, AnUndecidedBoostedSpinGivesBackItsStakeAndItsGems)
{
    TempDir dir;
    const std::string profile = dir.file("profile.db");
    constexpr int kBoost = 3;
    eng::SettingsStore::openFile(profile)->setInt(SettingsKeys::kBoost, kBoost);
    ASSERT_TRUE(killedAt(profile, 1, 5, {"", "flow exectue addExp", 1}, autoSpin));
    const RawProfile killed = readProfile(profile);
    ASSERT_EQ(killed.openSpins.size(), 1u);
    const double gemsKilled = readGems(profile);
    EXPECT_DOUBLE_EQ(gemsKilled, 20.0 - kBoost) << "the first-run gems less the boost";

    {
        GameHarness restarted(onProfile(profile, 1, 6));
        ASSERT_TRUE(restarted.started());
        EXPECT_EQ(restarted.logCount("completed at start"), 1u);
    }
    EXPECT_DOUBLE_EQ(readGems(profile), gemsKilled + kBoost);
    EXPECT_NEAR(readProfile(profile).coins, killed.coins + killed.openSpins.front().bet, 0.01);
    expectMetersMoved(killed, readProfile(profile), {{"refunds", killed.openSpins.front().bet}});
    {
        GameHarness again(onProfile(profile, 1, 7));
        ASSERT_TRUE(again.started());
    }
    EXPECT_DOUBLE_EQ(readGems(profile), gemsKilled + kBoost) << "given back once";
}

// A run cut short by a kill comes back on its level, with the free spins it had left and
// the total it had won, plays on by itself and pays its total once.
TEST(JournalKillFreeSpins, AKilledRunResumesOnItsLevelAndPaysItsTotalOnce)
{
    TempDir dir;
    const std::string profile = dir.file("profile.db");
    ASSERT_TRUE(killedAt(profile, 1, 5, {"flow exectue freeSpin--", "flow exectue displaySlotEnd", 3},
                         winFreeSpinsAndStart));
    const RawProfile killed = readProfile(profile);
    ASSERT_EQ(killed.openHeld.size(), 1u) << "the run is kept";
    const long long run = killed.openHeld.begin()->first;

    GameHarness restarted(onProfile(profile, 1, 9));
    ASSERT_TRUE(restarted.waitForGameScreen());
    const double startCoins = restarted.user().getCoins();
    FreeSpinGame* freeSpins = FreeSpinGame::getInst();
    ASSERT_TRUE(restarted.runUntil([&] { return freeSpins->isShown(); }, 10.0)) << "the run went on by itself";
    const double heldAtResume = freeSpins->getTotalWin();
    EXPECT_GE(heldAtResume, static_cast<float>(killed.openHeld.at(run)));
    ASSERT_TRUE(restarted.runUntil([&] { return !freeSpins->isShown(); }, kMostGameSeconds)) << "the run ended";
    ASSERT_TRUE(restarted.runUntil([&] { return restarted.reels()->getState() == ESlotMachineIdle; }, 30.0));

    const RawProfile done = readProfile(profile);
    EXPECT_TRUE(done.openHeld.empty());
    ASSERT_EQ(done.closedHeld.count(run), 1u) << "the run's record is closed";
    EXPECT_GE(done.closedHeld.at(run), heldAtResume);
    EXPECT_NEAR(done.coins, startCoins + done.closedHeld.at(run), 0.01) << "the total reached the balance once";
    expectMetersMoved(killed, done, {{"features", done.closedHeld.at(run)}});
}

// A wheel killed after its disc decided the prize and before the prize was paid: the next
// start pays it once.
TEST(JournalKillWheel, ADecidedWheelPrizeIsPaidAtTheNextStartOnce)
{
    TempDir dir;
    const std::string profile = dir.file("profile.db");
    eng::SettingsStore::openFile(profile)->setInt(SettingsKeys::kSwordPieces, 10); // a complete sword
    ASSERT_TRUE(killedAt(profile, 2, 5, {"", "wheel: segment", 1}, [](GameHarness& game) {
        auto* wheel = dynamic_cast<WheelGameView*>(game.gameScreen()->getChildByTag(WheelGame::kTag));
        ASSERT_NE(wheel, nullptr) << "the complete sword opened its wheel";
        game.advance(1.5);
        game.tap(*wheel->getSpinButton());
        game.advance(kMostGameSeconds);
    }));
    const RawProfile killed = readProfile(profile);
    ASSERT_EQ(killed.openHeld.size(), 1u) << "the decided prize is kept";
    const double prize = killed.openHeld.begin()->second;
    EXPECT_GT(prize, 0.0);
    {
        GameHarness restarted(onProfile(profile, 2, 6));
        ASSERT_TRUE(restarted.started());
    }
    const RawProfile paid = readProfile(profile);
    EXPECT_TRUE(paid.openHeld.empty());
    EXPECT_NEAR(paid.coins, killed.coins + prize, 0.01);
    expectMetersMoved(killed, paid, {{"features", prize}});
    {
        GameHarness again(onProfile(profile, 2, 7));
        ASSERT_TRUE(again.started());
    }
    EXPECT_NEAR(readProfile(profile).coins, paid.coins, 0.01) << "paid once";
}

// A double-up killed at each of its steps: the next start pays the stake times the
// multiplier reached (nothing after a miss no retry has bought back), once.
struct DoubleUpKill {
    const char* name;
    KillPoint point;
    int pickRow;     ///< the row of the card turned; -1: none
    bool marked;     ///< whether the turned card is the row's marked one
    bool buysRetry;  ///< after the miss, the retry is bought
    int multiplier;  ///< what the stake is worth at the kill
};

void PrintTo(const DoubleUpKill& c, std::ostream* out)
{
    *out << c.name;
}

/// Spins level 1 until a win is offered, doubles it and plays the card game as `c` says.
void doubleUpAs(GameHarness& game, const DoubleUpKill& c)
{
    ZKSimpleButton* doubleButton = game.gameScreen()->getBottomView()->getDoubleBtn();
    for (int spin = 0; spin < 50 && !doubleButton->isEnabled(); ++spin) {
        ASSERT_TRUE(game.spinOnce());
        game.advance(3.0);
    }
    ASSERT_TRUE(doubleButton->isEnabled()) << "no spin won";
    game.tap(*doubleButton);
    game.advance(1.0);
    DoubleGame* doubleUp = DoubleGame::getInst();
    DoubleGameView* table = doubleUp->getView();
    ASSERT_NE(table, nullptr);
    if (c.pickRow >= 0) {
        constexpr int kRowFirst[] = {0, 2, 5};
        constexpr int kRowEnd[] = {2, 5, 9};
        int card = kRowFirst[c.pickRow];
        while (card < kRowEnd[c.pickRow] && doubleUp->getData().test(static_cast<size_t>(card)) != c.marked) ++card;
        ASSERT_LT(card, kRowEnd[c.pickRow]);
        game.tap(*table->getCards()[static_cast<size_t>(card)]);
    }
    game.advance(DoubleGameView::kShowLoseSeconds + 0.5);
    if (c.buysRetry) {
        auto* offer = dynamic_cast<LosePop*>(table->getChildByTag(DoubleGameView::kLosePopTag));
        ASSERT_NE(offer, nullptr);
        game.tap(*offer->getRetryButton());
    }
    game.advance(kMostGameSeconds);
}

class JournalKillDoubleUp : public ::testing::TestWithParam<DoubleUpKill> {};

TEST_P(JournalKillDoubleUp, TheNextStartPaysTheStakeTimesTheMultiplierReachedOnce)
{
    const DoubleUpKill& c = GetParam();
    TempDir dir;
    const std::string profile = dir.file("profile.db");
    ASSERT_TRUE(killedAt(profile, 1, 5, c.point, [&c](GameHarness& game) { doubleUpAs(game, c); }));

    const RawProfile killed = readProfile(profile);
    ASSERT_EQ(killed.openHeld.size(), 1u) << "the game is kept";
    const long long id = killed.openHeld.begin()->first;
    std::map<std::string, double> kept = killed.openState.at(id);
    const double stake = kept["stake"];
    EXPECT_GT(stake, 0.0);
    EXPECT_EQ(kept["multi"], std::max(c.multiplier, 1));
    const double owed = stake * c.multiplier;
    EXPECT_NEAR(killed.openHeld.at(id), owed, 0.01);

    {
        GameHarness restarted(onProfile(profile, 1, 6));
        ASSERT_TRUE(restarted.started());
        EXPECT_EQ(restarted.logCount("double-up of level 1 paid at start"), 1u);
    }
    const RawProfile paid = readProfile(profile);
    EXPECT_TRUE(paid.openHeld.empty());
    ASSERT_EQ(paid.closedHeld.count(id), 1u);
    EXPECT_NEAR(paid.coins, killed.coins + owed, 0.01);
    expectMetersMoved(killed, paid, {{"features", owed}});
    {
        GameHarness again(onProfile(profile, 1, 7));
        ASSERT_TRUE(again.started());
        EXPECT_EQ(again.logCount("paid at start"), 0u);
    }
    EXPECT_NEAR(readProfile(profile).coins, paid.coins, 0.01) << "paid once";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JournalKillDoubleUp,
    ::testing::Values(DoubleUpKill{"StakeTaken", {"", "double-up: stake", 1}, -1, false, false, 1},
                      DoubleUpKill{"RowOfFourWon", {"", "double-up: card", 1}, 2, true, false, 4},
                      DoubleUpKill{"Missed", {"", "double-up: card", 1}, 1, false, false, 0},
                      DoubleUpKill{"RetryBought", {"", "double-up: retry bought", 1}, 0, false, true, 1}),
    [](const ::testing::TestParamInfo<DoubleUpKill>& info) { return std::string(info.param.name); });

// A ball game killed with balls falling and a prize won: the next visit of its level opens
// the game again with every ball not yet landed and the prize so far, and pays once.
TEST(JournalKillBall, AKilledBallGameComesBackWithItsBallsAndPrizeAndPaysOnce)
{
    TempDir dir;
    const std::string profile = dir.file("profile.db");
    ASSERT_TRUE(killedAt(profile, 1, 5, {}, [](GameHarness& game) {
        FreeBonusGame::getInst()->show();
        game.advance(0.6);
        FreeBonusGameView* balls = FreeBonusGame::getInst()->getView();
        for (float x : {150.f, 620.f, 990.f}) {
            game.session().frame();
            eng::TouchDispatcher::instance().tap(eng::Vec2(x, 400.f));
        }
        ASSERT_TRUE(game.runUntil([&] { return balls->getScore() > 0.f; }, 30.0));
        ::raise(SIGKILL); // a ball or two still falling
    }));
    const RawProfile killed = readProfile(profile);
    ASSERT_EQ(killed.openHeld.size(), 1u) << "the game is kept";
    const long long record = killed.openHeld.begin()->first;
    const double prizeSoFar = killed.openHeld.begin()->second;
    EXPECT_GT(prizeSoFar, 0.0);

    GameHarness restarted(onProfile(profile, 1, 9));
    ASSERT_TRUE(restarted.waitForGameScreen());
    FreeBonusGameView* balls = FreeBonusGame::getInst()->getView();
    restarted.advance(0.6);
    ASSERT_TRUE(balls->isVisible()) << "the game opened again";
    EXPECT_FLOAT_EQ(balls->getScore(), static_cast<float>(prizeSoFar));
    EXPECT_GE(balls->getLives(), 8) << "the balls still falling were given back";
    const double coins = restarted.user().getCoins();
    ASSERT_TRUE(restarted.runUntil(
        [&] {
            AutoPlay::answerPrompts(*restarted.gameScreen(), AutoPlay::kFinger);
            return !FreeBonusGame::getInst()->getView()->isVisible();
        },
        300.0));
    const RawProfile paid = readProfile(profile);
    ASSERT_EQ(paid.closedHeld.count(record), 1u);
    EXPECT_NEAR(paid.coins, coins + paid.closedHeld.at(record), 0.01) << "paid once, at the end";
    expectMetersMoved(killed, paid, {{"features", paid.closedHeld.at(record)}});
}

// Level 3's first bet, 500 coins, makes the dig's factor 500 / 30 = 16.
constexpr double kDigFactor = 16.0;
constexpr double kChestsReady = 3.1; // the last chest has popped in

DigTreasureView* digOn(GameHarness& game)
{
    return dynamic_cast<DigTreasureView*>(game.gameScreen()->getPopLayer()->getChildByTag(DigTreasureView::kTag));
}

/// Ten fragments collected: the dig opens with the level, and its first ten chests are tapped.
void digTenChests(GameHarness& game)
{
    DigTreasureView* dig = digOn(game);
    ASSERT_NE(dig, nullptr) << "ten fragments opened the dig";
    game.advance(kChestsReady);
    for (int chest = 0; chest < 10; ++chest) game.tap(*dig->getChest(chest));
    game.advance(10.0);
}

std::string profileWithAFullMap(const TempDir& dir)
{
    const std::string profile = dir.file("profile.db");
    eng::SettingsStore::openFile(profile)->setInt(SettingsKeys::kTreasureFragments, 10);
    return profile;
}

// A dig killed after its fourth chest: the next visit to level 3 shows the same chests
// hiding the same points with those four open, and the ten chests' points times the factor
// reach the balance once.
TEST(JournalKillDig, ADigKilledMidwayComesBackWithItsChestsAndPaysOnce)
{
    TempDir dir;
    const std::string profile = profileWithAFullMap(dir);
    ASSERT_TRUE(killedAt(profile, 3, 5, {"", "treasure: chest", 4}, digTenChests));
    const RawProfile killed = readProfile(profile);
    const std::optional<RawDig> kept = readOpenDig(profile);
    ASSERT_TRUE(kept) << "the dig is kept";
    ASSERT_EQ(kept->scores.size(), 16u);
    ASSERT_EQ(kept->open, (std::vector<int>{0, 1, 2, 3}));
    const int foundBeforeKill = std::accumulate(kept->scores.begin(), kept->scores.begin() + 4, 0);
    EXPECT_NEAR(killed.openHeld.begin()->second, foundBeforeKill * kDigFactor, 0.01) << "held as it was found";

    {
        GameHarness restarted(onProfile(profile, 3, 9));
        ASSERT_TRUE(restarted.waitForGameScreen());
        DigTreasureView* dig = digOn(restarted);
        ASSERT_NE(dig, nullptr) << "the dig came back";
        EXPECT_NEAR(restarted.user().getCoins(), killed.coins, 0.01) << "nothing paid before the dig ends";
        for (int chest = 0; chest < DigTreasureView::kChestCount; ++chest) {
            EXPECT_EQ(dig->getChest(chest)->getScore(), kept->scores[static_cast<size_t>(chest)]) << "chest " << chest;
            EXPECT_EQ(dig->getChest(chest)->getState() == EChestState::Open, chest < 4) << "chest " << chest;
        }
        restarted.advance(kChestsReady);
        for (int chest = 0; chest < 10; ++chest) restarted.tap(*dig->getChest(chest)); // the open four do nothing
        restarted.advance(10.0);
    }
    const double prize = std::accumulate(kept->scores.begin(), kept->scores.begin() + 10, 0) * kDigFactor;
    const RawProfile paid = readProfile(profile);
    EXPECT_TRUE(paid.openHeld.empty()) << "the dig's record is closed";
    EXPECT_NEAR(paid.coins, killed.coins + prize, 0.01);
    expectMetersMoved(killed, paid, {{"features", prize}});
    {
        GameHarness again(onProfile(profile, 3, 10));
        ASSERT_TRUE(again.waitForGameScreen());
        EXPECT_EQ(digOn(again), nullptr) << "nothing left to dig";
    }
    EXPECT_NEAR(readProfile(profile).coins, paid.coins, 0.01) << "paid once";
}

// A dig killed the moment its prize was paid is over: the next start neither pays it again
// nor opens it again, and the map starts empty.
TEST(JournalKillDig, ADigKilledAsItPaysIsNotPaidAgain)
{
    TempDir dir;
    const std::string profile = profileWithAFullMap(dir);
    ASSERT_TRUE(killedAt(profile, 3, 5, {"", "treasure: dig paid", 1}, digTenChests));
    const RawProfile killed = readProfile(profile);
    EXPECT_TRUE(killed.openHeld.empty()) << "closed in the payout's transaction";
    ASSERT_EQ(killed.closedHeld.size(), 1u);
    EXPECT_GT(killed.closedHeld.begin()->second, 0.0);

    GameHarness restarted(onProfile(profile, 3, 9));
    ASSERT_TRUE(restarted.waitForGameScreen());
    EXPECT_EQ(digOn(restarted), nullptr);
    EXPECT_EQ(restarted.profile().getInt(SettingsKeys::kTreasureFragments), 0);
    EXPECT_NEAR(restarted.user().getCoins(), killed.coins, 0.01);
}

} // namespace
} // namespace e2e
