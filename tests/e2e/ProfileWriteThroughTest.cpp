// Everything the player earns is in the profile file the moment it lands: a game on a real
// SQLite profile earns one thing, goes away without any save at exit, and a new game on the
// same file starts with exactly the values the first one ended on.
#include "E2eSupport.h"

#include "bonus/FreeSpinGame.h"
#include "bonus/SwordGame.h"
#include "bonus/TreasureGame.h"
#include "data/UserInfo.h"
#include "screen/GameBottomView.h"
#include "screen/GameMainView.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/store/SettingsStore.h"

#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace e2e {
namespace {

using Earned = std::map<std::string, double>;

// What the running game holds of the player's progress.
Earned earnedOf(GameHarness& game)
{
    UserInfo& user = game.user();
    const FreeSpinGame* freeSpins = FreeSpinGame::getInst();
    // These values come from the live objects, not from the file, so reading them in a second game
    // shows what that game loaded. The keys are the names that `Earning::changes` must use.
    return {
        {"coins", user.getCoins()},
        {"gems", user.getGems()},
        {"experience", user.getCurEXP()},
        {"player level", user.getLV()},
        {"bet index", user.getCurrentBetIndex()},
        {"boost", game.level().getBoost()},
        {"free spins left", freeSpins->getFreeSpinTimes()},
        {"free-spin total", freeSpins->getTotalWin()},
        {"sword pieces", SwordGame::getInst()->getPieceNum()},
        {"map fragments", TreasureGame::getInst()->getCurMapIndex()},
    };
}

// Lists the values that differ, such as "coins 100 became 90; ", and is empty when there are none.
// Both maps need the same keys, because `b.at` throws on a missing one.
std::string differences(const Earned& a, const Earned& b)
{
    std::ostringstream text;
    for (const auto& [name, value] : a) {
        if (b.at(name) != value) text << name << " " << value << " became " << b.at(name) << "; ";
    }
    return text.str();
}

struct Earning {
    const char* name;
    int level;
    // Checked both ways: a value named here must move, and a value left out must stay as it was.
    std::set<std::string> changes; ///< what the earning must move
    std::function<void(GameHarness&)> earn;
};

// A failed ASSERT_TRUE returns from this helper only, so the calling earning still runs on, with
// the failure recorded.
void spin(GameHarness& game)
{
    ASSERT_TRUE(game.spinOnce());
}

const Earning kEarnings[] = {
    {"a spin that gains no level", 1, {"coins", "experience"},
     [](GameHarness& game) {
         const int level = game.user().getLV();
         spin(game);
         EXPECT_EQ(game.user().getLV(), level) << "the case wants experience short of a level";
     }},
    {"the bet raised", 1, {"bet index"},
     [](GameHarness& game) { game.tap(*game.gameScreen()->getBottomView()->getBetPlusBtn()); }},
    {"a boosted spin", 1, {"coins", "experience", "gems", "boost"},
     [](GameHarness& game) {
         // The test reads its starting values before this call, so setting the boost counts
         // towards the expected "boost" change.
         game.level().setBoost(2);
         spin(game);
     }},
    {"free spins granted", 1, {"free spins left"},
     [](GameHarness&) { FreeSpinGame::getInst()->addFreeSpinTimes(11); }},
    {"a free spin taken", 1, {"free spins left"},
     [](GameHarness&) {
         FreeSpinGame::getInst()->addFreeSpinTimes(11);
         // Lives until the lambda returns: it spans `onFreeSpin` but not the grant above, and has
         // ended before the test reads `after`.
         eng::SettingsStore::Transaction together;
         FreeSpinGame::getInst()->onFreeSpin();
     }},
    {"a free spin's win held by the run", 1, {"free spins left", "free-spin total"},
     [](GameHarness&) {
         FreeSpinGame::getInst()->addFreeSpinTimes(11);
         FreeSpinGame::getInst()->addTotalWin(1250.f);
     }},
    {"a sword piece", 2, {"sword pieces"}, [](GameHarness&) { SwordGame::getInst()->gainSwordPiece(); }},
    {"a map fragment", 3, {"map fragments"}, [](GameHarness&) { TreasureGame::getInst()->collected(); }},
};

TEST(ProfileWriteThrough, ANewGameOnTheFileStartsWithWhatTheLastOneEarned)
{
    for (const Earning& earning : kEarnings) {
        SCOPED_TRACE(earning.name);
        // A fresh folder for each case keeps earnings apart, and being declared outside the inner
        // block it outlives the first game.
        TempDir dir;
        GameHarness::Options options = onLevel(earning.level, 7);
        options.profilePath = dir.file("profile.db");
        Earned before;
        Earned after;
        {
            // The inner block destroys this game before `again` opens the same file.
            GameHarness game(options);
            ASSERT_TRUE(game.waitForGameScreen());
            before = earnedOf(game);
            earning.earn(game);
            after = earnedOf(game);
            expectHealthy(game);
        }
        for (const auto& [name, value] : before) {
            // Compares two truths: for "the bet raised", a bet index going from 0 to 1 gives true
            // on both sides, while coins that moved as well would give true against false and
            // fail.
            EXPECT_EQ(after.at(name) != value, earning.changes.count(name) != 0) << name << " " << value << " -> " << after.at(name);
        }
        GameHarness again(options);
        ASSERT_TRUE(again.waitForGameScreen());
        const Earned restarted = earnedOf(again);
        // The doubles are compared exactly, with no tolerance for rounding on the way through the
        // file.
        EXPECT_EQ(restarted, after) << differences(after, restarted);
    }
}

} // namespace
} // namespace e2e
