// Level 4's fight on a live game screen: the hero's strike with a spin's win, the turn's end
// in the real flow, the Titan's fall and its award, the hero's defeat, the restart, hit
// points kept within 0 and 30, the fight's record as the level is left and opened again,
// and a replaced screen that no longer acts. The bet is level 4's first, 500 coins, so a
// win of n bets is 500 n coins.
#include "ScreenFixture.h"

#include "base/PlayCounters.h"
#include "core/MessageBoxPopView.h"
#include "data/SpinJournal.h"
#include "screen/FightMode.h"
#include "screen/GameBottomView.h"
#include "screen/GameFighter.h"
#include "screen/GameFlow.h"
#include "screen/SpinBtn.h"
#include "widgets/ZKImage.h"
#include "widgets/ZKLabelNumber.h"

#include "engine/scene/Layer.h"

#include <optional>
#include <utility>

using screentest::ScreenTest;

namespace {

constexpr float kBet = 500.0f;
constexpr int kFps = 60;
constexpr int kFlightFrames = 90;        // 1.5 s
constexpr int kWonRestartFrames = 420;   // 7.0 s
constexpr int kLostRestartFrames = 372;  // 6.2 s

class FightModeTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        view = openLevel(4);
        fight = view->getFightMode();
        ASSERT_NE(fight, nullptr);
        ASSERT_EQ(data()->getLevelData()->getBet(), kBet);
        hero = view->getPlayer();
        titan = view->getEnemy();
    }

    /// Every cell of the 3 x 3 grid is symbol 8: all 25 lines pay their triple of 15 per
    /// line, 25 x 15 x bet / 25 = 15 bets. Then the win display.
    void showFifteenBetWin()
    {
        SlotMachineData* slot = data()->getSlotMachineData();
        for (int cell = 0; cell < 9; ++cell) slot->getSlotsArray()[cell] = 8;
        slot->analyzeResult();
        view->getSlotMachine()->displayWinEffect();
    }

    /// The fight record the profile keeps open, if any.
    static std::optional<SFeatureHold> openFight() { return FeatureHold::findOpen(FeatureHold::kFight, 4); }

    /// The fight-result holders on the effect layer holding a child tagged `tag` (40: the
    /// award message, 51: "you lost").
    std::vector<eng::Node*> results(int tag) const
    {
        std::vector<eng::Node*> found;
        for (eng::Node* child : view->getChildByTag(GameMainView::kEffectLayerTag)->getChildren()) {
            if (child->getChildByTag(tag)) found.push_back(child);
        }
        return found;
    }

    long played(const std::string& name) const
    {
        const std::vector<std::string> names = audio->effectNames();
        return std::count(names.begin(), names.end(), name);
    }

    static int counted(EPlayedFeature feature) { return PlayCounters::getInst()->count(feature); }

    GameMainView* view = nullptr;
    FightMode* fight = nullptr;
    GameFighter* hero = nullptr;
    GameFighter* titan = nullptr;
};

TEST_F(FightModeTest, AFifteenBetWinStrikesTheTitanOneAndAHalfSecondsAfterTheWinDisplay)
{
    const double coins = user()->getCoins();
    showFifteenBetWin();
    EXPECT_FLOAT_EQ(user()->getCoins(), coins) << "the win goes into the pool, not the balance";
    EXPECT_FLOAT_EQ(fight->getPool(), 7500.0f);
    EXPECT_TRUE(fight->isFightPending());
    const std::optional<SFeatureHold> record = openFight();
    ASSERT_TRUE(record);
    EXPECT_FLOAT_EQ(record->held, 7500.0f);
    EXPECT_DOUBLE_EQ(record->state.getNumber(FightMode::kTitanState), 15.0) << "the blow in flight is kept";

    frames(kFlightFrames - 1);
    EXPECT_FLOAT_EQ(titan->getHp(), 30.0f);
    EXPECT_FALSE(titan->getDamageLabel()->isVisible());
    frames(1);
    EXPECT_FLOAT_EQ(titan->getHp(), 15.0f);
    EXPECT_FLOAT_EQ(hero->getHp(), 30.0f);
    EXPECT_TRUE(titan->getDamageLabel()->isVisible());
    EXPECT_EQ(titan->getDamageLabel()->getString(), "-15000");
    EXPECT_EQ(played("audio/titan_hurt_1.mp3") + played("audio/titan_hurt_2.mp3"), 1);
    EXPECT_EQ(played("audio/attack1.mp3") + played("audio/attack2.mp3"), 1);

    frames(kFps); // the bar has slid and the coins have landed
    EXPECT_FLOAT_EQ(titan->getHpBar()->getScaleX(), 0.5f);
    EXPECT_EQ(fight->getPoolLabel()->getString(), "7,500");
    for (const ZKImage* coin : view->getCoinSprites()) {
        EXPECT_EQ(coin->getPosition(), eng::Vec2(214.0f, 308.0f)) << "the coins land next to the pool";
    }
}

// The flow waits at "checkFightEnd" for "fightEnd": 2.0 s after a spin whose hero struck,
// in the same frame after a spin without a win.
TEST_F(FightModeTest, TheTurnEndsTwoSecondsAfterAStrikeAndAtOnceWithoutOne)
{
    int frame = 0;
    std::vector<std::pair<int, std::string>> steps;
    LogTap& log = game->session().log();
    log.setListener([&](eng::LogLevel, std::string_view line) {
        if (line.rfind("flow exectue ", 0) == 0) steps.emplace_back(frame, std::string(line.substr(13)));
    });
    // The listener goes with the frame count and steps it writes to, however the test ends.
    struct StopListening {
        LogTap& log;
        ~StopListening() { log.setListener({}); }
    } stopListening{log};
    const eng::Vec2 button = centreOf(view->getBottomView()->getSpinBtn());
    int strikes = 0, misses = 0;
    for (int spin = 0; spin < 12; ++spin) {
        steps.clear();
        eng::TouchDispatcher::instance().tap(button);
        while (view->getSlotMachine()->getState() != ESlotMachineIdle && frame < 60 * kFps * (spin + 1)) {
            frames(1);
            ++frame;
        }
        auto turn = std::find_if(steps.begin(), steps.end(), [](const auto& s) { return s.second == "checkFightEnd"; });
        ASSERT_NE(turn, steps.end());
        ASSERT_NE(turn + 1, steps.end());
        const int waited = (turn + 1)->first - turn->first;
        if (fight->isFightPending()) {
            ++strikes;
            EXPECT_EQ(waited, 2 * kFps) << "spin " << spin;
        } else {
            ++misses;
            EXPECT_EQ(waited, 0) << "spin " << spin;
        }
    }
    EXPECT_GT(strikes, 0);
    EXPECT_GT(misses, 0);
    EXPECT_FALSE(view->isNotDisturb());
}

TEST_F(FightModeTest, ASpinStakesForTheFightAndItsWinReachesThePoolWithItsPaidMark)
{
    const eng::Vec2 button = centreOf(view->getBottomView()->getSpinBtn());
    const long long record = openFight()->id;
    for (int spin = 0; spin < 6; ++spin) {
        const double before = fight->getPool();
        tapAndFinish(view, button);
        const SSpinEntry* entry = SpinJournal::getInst()->current();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->holder, record);
        EXPECT_TRUE(entry->isSettled());
        EXPECT_GE(fight->getPool() - before, entry->decidedWin() - 0.01f) << "spin " << spin;
    }
    EXPECT_FLOAT_EQ(openFight()->held, fight->getPool());
}

// 12 + 10 + 8 bets: the third blow fells the Titan. 15000 coins are paid once, with the
// award message; 7.0 s later the fight starts again with an empty pool.
TEST_F(FightModeTest, ThirtyBetsOfWinsBeatTheTitanAndPayThePoolOnce)
{
    const double coins = user()->getCoins();
    const int won = counted(EPlayedFeature::FightsWon);
    const long long first = openFight()->id;
    for (float bets : {12.0f, 10.0f, 8.0f}) view->fight(bets * kBet);
    EXPECT_FLOAT_EQ(fight->getPool(), 15000.0f);
    frames(kFlightFrames);
    EXPECT_FLOAT_EQ(titan->getHp(), 0.0f);
    EXPECT_TRUE(view->isFightEnd());
    EXPECT_FALSE(fight->isEnemyAttacking());
    EXPECT_FLOAT_EQ(user()->getCoins(), coins + 15000.0f);
    EXPECT_EQ(counted(EPlayedFeature::FightsWon), won + 1);
    EXPECT_EQ(played("audio/attack_win.mp3"), 1);
    ASSERT_EQ(results(40).size(), 1u);
    auto* message = dynamic_cast<MessageBoxPopView*>(results(40).front()->getChildByTag(40));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getMessageLabel()->getString(), "You beat the Titan and get a Hero Award of 15,000 coins.");
    EXPECT_FALSE(openFight()) << "the record is closed with the payment";

    frames(kWonRestartFrames - 1);
    EXPECT_FLOAT_EQ(titan->getHp(), 0.0f);
    frames(1);
    EXPECT_FLOAT_EQ(titan->getHp(), 30.0f);
    EXPECT_FLOAT_EQ(hero->getHp(), 30.0f);
    EXPECT_FLOAT_EQ(fight->getPool(), 0.0f);
    EXPECT_EQ(fight->getPoolLabel()->getString(), "0");
    EXPECT_TRUE(fight->isEnemyAttacking());
    const std::optional<SFeatureHold> next = openFight();
    ASSERT_TRUE(next);
    EXPECT_NE(next->id, first);
    EXPECT_FLOAT_EQ(next->held, 0.0f);
    EXPECT_FLOAT_EQ(user()->getCoins(), coins + 15000.0f) << "paid once";
}

// The Titan's blow was on its way when it fell: it lands, but the fight is over already.
TEST_F(FightModeTest, AHitLandingAfterTheFallShowsNoSecondResult)
{
    const double coins = user()->getCoins();
    const int lost = counted(EPlayedFeature::FightsLost);
    view->fight(30.0f * kBet);
    frames(kFps);
    titan->attack(30.0f);
    frames(kFlightFrames);
    EXPECT_FLOAT_EQ(hero->getHp(), 0.0f) << "the late blow landed";
    EXPECT_EQ(results(40).size(), 1u);
    EXPECT_TRUE(results(51).empty());
    EXPECT_EQ(counted(EPlayedFeature::FightsLost), lost);
    EXPECT_EQ(played("audio/attack_fail.mp3"), 0);
    EXPECT_FLOAT_EQ(user()->getCoins(), coins + 15000.0f);
}

TEST_F(FightModeTest, TheHerosDefeatLosesThePoolAndTheFightStartsAgain)
{
    const double coins = user()->getCoins();
    const int lost = counted(EPlayedFeature::FightsLost);
    view->fight(5.0f * kBet);
    frames(kFlightFrames);
    ASSERT_FLOAT_EQ(titan->getHp(), 25.0f);
    const long long record = openFight()->id;
    titan->attack(30.0f);
    frames(kFlightFrames);
    EXPECT_FLOAT_EQ(hero->getHp(), 0.0f);
    EXPECT_FALSE(fight->isEnemyAttacking());
    EXPECT_EQ(results(51).size(), 1u) << "\"you lost\" shows";
    EXPECT_TRUE(results(40).empty());
    EXPECT_EQ(played("audio/attack_fail.mp3"), 1);
    EXPECT_EQ(counted(EPlayedFeature::FightsLost), lost + 1);
    EXPECT_FALSE(openFight());
    EXPECT_NE(fight->getRecord().id, record);
    EXPECT_FLOAT_EQ(user()->getCoins(), coins) << "the pool is lost";

    frames(kLostRestartFrames - 1);
    EXPECT_FLOAT_EQ(hero->getHp(), 0.0f);
    frames(1);
    EXPECT_FLOAT_EQ(hero->getHp(), 30.0f);
    EXPECT_FLOAT_EQ(titan->getHp(), 30.0f);
    EXPECT_FLOAT_EQ(fight->getPool(), 0.0f);
    ASSERT_TRUE(openFight());
    EXPECT_FLOAT_EQ(openFight()->held, 0.0f);
    EXPECT_FLOAT_EQ(user()->getCoins(), coins);
}

// While a fight runs, the flow's "restartFight" leaves it (and its pool) as it is; while it
// is over, a win goes to the balance, since the restart empties the pool.
TEST_F(FightModeTest, NothingRestartsARunningFightAndAWinBetweenFightsIsPaid)
{
    view->fight(4.0f * kBet);
    frames(kFlightFrames);
    view->restartFight();
    EXPECT_FLOAT_EQ(fight->getPool(), 2000.0f);
    EXPECT_FLOAT_EQ(titan->getHp(), 26.0f);

    view->fight(26.0f * kBet);
    frames(kFlightFrames);
    ASSERT_FALSE(fight->isEnemyAttacking());
    const double coins = user()->getCoins();
    view->fight(3.0f * kBet);
    EXPECT_FLOAT_EQ(user()->getCoins(), coins + 1500.0f);
    EXPECT_FALSE(fight->isFightPending());
    EXPECT_FLOAT_EQ(fight->getPool(), 15000.0f);
}

TEST_F(FightModeTest, HitPointsStayWithinZeroAndThirty)
{
    auto* fighter = new GameFighter();
    fighter->createView("theme/4/player.png", 30.0f, EFighterHero);
    fighter->retain();
    const std::pair<float, float> cases[] = {{-5.0f, 0.0f}, {31.0f, 30.0f}, {12.5f, 12.5f}, {0.0f, 0.0f}, {30.0f, 30.0f}};
    for (const auto& [set, kept] : cases) {
        fighter->setHp(set);
        EXPECT_FLOAT_EQ(fighter->getHp(), kept) << "setHp(" << set << ")";
    }
    fighter->setHp(25.0f);
    fighter->addHp(100.0f);
    EXPECT_FLOAT_EQ(fighter->getHp(), 30.0f);
    fighter->hurt(45.0f);
    EXPECT_FLOAT_EQ(fighter->getHp(), 0.0f);
    fighter->revive();
    EXPECT_FLOAT_EQ(fighter->getHp(), 30.0f);
    fighter->release();

    view->fight(45.0f * kBet);
    EXPECT_DOUBLE_EQ(openFight()->state.getNumber(FightMode::kTitanState), 0.0) << "the record keeps 0, not -15";
    frames(kFlightFrames);
    EXPECT_FLOAT_EQ(titan->getHp(), 0.0f);
}

// The blow was still flying when the player left the level: the next visit shows it landed.
TEST_F(FightModeTest, LeavingTheLevelKeepsTheFightAndTheNextVisitTakesItUp)
{
    const long long record = openFight()->id;
    view->fight(5.0f * kBet);
    openLevel(1);
    ASSERT_TRUE(openFight());
    GameMainView* again = openLevel(4);
    EXPECT_EQ(again->getFightMode()->getRecord().id, record);
    EXPECT_FLOAT_EQ(again->getFightMode()->getPool(), 2500.0f);
    EXPECT_EQ(again->getFightPool()->getString(), "2,500");
    EXPECT_FLOAT_EQ(again->getEnemy()->getHp(), 25.0f);
    EXPECT_FLOAT_EQ(again->getPlayer()->getHp(), 30.0f);
}

// The next screen of level 4 is built before the one on show is replaced: from then on the
// old one's fight strikes no more and writes nothing.
TEST_F(FightModeTest, AScreenBuiltForLevelFourTakesTheFightOver)
{
    auto* next = new GameMainView();
    next->createView();
    next->retain();
    const double coins = user()->getCoins();
    view->fight(5.0f * kBet);
    EXPECT_FLOAT_EQ(fight->getPool(), 0.0f);
    EXPECT_FLOAT_EQ(openFight()->held, 0.0f);
    EXPECT_EQ(openFight()->id, next->getFightMode()->getRecord().id);
    EXPECT_FLOAT_EQ(user()->getCoins(), coins + 2500.0f) << "the old screen's win is not lost";
    next->release();
}

} // namespace
