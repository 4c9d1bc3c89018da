// Free spins through the real flow files: a scatter win on a normal level grants the run,
// the touch-bonus button starts it, the flow plays it without taps and credits the total
// once; on a falling level the lamps grant 11 or 16 spins.
#include "BonusFixture.h"

#include "base/PlayCounters.h"
#include "data/SpinJournal.h"
#include "screen/GameFlow.h"
#include "slot/ZKTools.h"
#include "widgets/ZKAtlasNumber.h"
#include "widgets/ZKLabel.h"
#include "widgets/ZKSimpleButton.h"

#include <set>

using bonustest::BonusTest;
using testsupport::EventRecorder;

namespace {

// Drives whole free-spin runs through taps and flow scripts, and watches them from outside through
// the counts, the coins, the posted events and the audio requests. The scatter test sets the
// generator's counter by hand so that the win does not depend on luck, then polls frame by frame
// until the reels are idle. The lamps test skips the reels and calls the flow's scripts by name.
class FreeSpinRunTest : public BonusTest {
protected:
    /// The last background music the game asked for.
    std::string lastMusic() const
    {
        // Walks the whole request log and lets later entries overwrite earlier ones; the result is
        // empty when no music was requested.
        std::string name;
        for (const eng::AudioRequest& request : audio->requests()) {
            if (request.kind == eng::AudioRequest::Kind::PlayMusic) name = request.name;
        }
        return name;
    }
};

TEST_F(FreeSpinRunTest, AScatterWinGrantsElevenSpinsThatPlayByThemselvesAndPayTheirTotalOnce)
{
    GameMainView* view = openLevel(1);
    const eng::Vec2 spinButton = centreOf(view->getBottomView()->getSpinBtn());
    tapAndFinish(view, spinButton); // the generator's counters exist from the first spin on
    RandomKindData* scatter = ZKTools::findRandomKind("freespin");
    ASSERT_NE(scatter, nullptr);
    scatter->counter = scatter->threshold - 1;

    eng::TouchDispatcher::instance().tap(spinButton);
    ZKSimpleButton* touchBonus = view->getTouchBonusButton();
    ASSERT_NE(frameWhen([touchBonus] { return touchBonus->isVisible(); }), 0) << "no touch-bonus button";
    EXPECT_EQ(freeSpins()->getFreeSpinTimes(), 11);
    EXPECT_FALSE(freeSpins()->isShown()) << "the bar waits for the button";
    EXPECT_FALSE(spinButtonEnabled(view));
    frames(60 * 5);
    EXPECT_EQ(freeSpins()->getFreeSpinTimes(), 11) << "the run waits for the player";

    EventRecorder events;
    const double coinsBeforeRun = user()->getCoins();
    eng::TouchDispatcher::instance().tap(centreOf(touchBonus));
    EXPECT_TRUE(freeSpins()->isShown());
    EXPECT_FALSE(touchBonus->isVisible());
    EXPECT_EQ(lastMusic(), "theme/1/freespin.mp3");

    std::set<int> spinsLeftSeen;
    bool paidDuringRun = false;
    const int framesToEnd = frameWhen(
        [&] {
            spinsLeftSeen.insert(freeSpins()->getFreeSpinTimes());
            paidDuringRun = paidDuringRun || (freeSpins()->isShown() && user()->getCoins() != coinsBeforeRun);
            return view->getSlotMachine()->getState() == ESlotMachineIdle;
        },
        60 * 120);
    ASSERT_NE(framesToEnd, 0) << "the run never reached its end";
    // Eleven spins used: the first already inside the tap, the last leaving none.
    EXPECT_EQ(spinsLeftSeen, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_FALSE(paidDuringRun) << "no stake and no win reaches the coins while the run lasts";
    EXPECT_EQ(std::count(events.names.begin(), events.names.end(), "coin_changed"), 1) << "one credit";
    const double shownTotal = barOf(view)->getTotalNumber()->getValue();
    EXPECT_NEAR(user()->getCoins() - coinsBeforeRun, shownTotal, 1.0);
    EXPECT_FALSE(freeSpins()->isShown());
    EXPECT_EQ(freeSpins()->getTotalWin(), 0.f);
    EXPECT_TRUE(spinButtonEnabled(view));
    EXPECT_EQ(lastMusic(), "theme/1/bgm.mp3");

    frames(31);
    EXPECT_FALSE(barOf(view)->isVisible()) << "the bar slid out";
    EXPECT_EQ(barOf(view)->getPosition(), eng::Vec2(0.f, FreeSpinGame::kHiddenY));
}

TEST_F(FreeSpinRunTest, SpinsWonAgainAreAnnouncedBeforeTheNextFreeSpinStarts)
{
    GameMainView* view = openLevel(1);
    const eng::Vec2 spinButton = centreOf(view->getBottomView()->getSpinBtn());
    tapAndFinish(view, spinButton); // the generator's counters exist from the first spin on
    RandomKindData* scatter = ZKTools::findRandomKind("freespin");
    ASSERT_NE(scatter, nullptr);
    scatter->counter = scatter->threshold - 1;
    eng::TouchDispatcher::instance().tap(spinButton);
    ZKSimpleButton* touchBonus = view->getTouchBonusButton();
    ASSERT_NE(frameWhen([touchBonus] { return touchBonus->isVisible(); }), 0);
    eng::TouchDispatcher::instance().tap(centreOf(touchBonus)); // the first free spin is under way
    scatter->counter = scatter->threshold - 1;                   // the second wins 11 more

    const int beforeGrant = freeSpins()->getFreeSpinTimes();
    ASSERT_NE(frameWhen([&] { return freeSpins()->getFreeSpinTimes() > beforeGrant; }), 0) << "no spins won again";
    const int left = freeSpins()->getFreeSpinTimes();
    EXPECT_EQ(left, beforeGrant - 1 + 11) << "the second free spin used one, then won 11";
    const eng::Node* dim = view->getChildByTag(GameMainView::kEffectLayerTag)->getChildren().front();
    ASSERT_TRUE(dim->isVisible()) << "the banner announces them";
    bool spunUnderTheBanner = false;
    const int shown = frameWhen(
        [&] {
            spunUnderTheBanner = spunUnderTheBanner || freeSpins()->getFreeSpinTimes() < left;
            return !dim->isVisible();
        },
        60 * 10);
    ASSERT_NE(shown, 0);
    EXPECT_GE(shown, 60 * 3) << "the banner shows for 4 s";
    EXPECT_FALSE(spunUnderTheBanner) << "the next free spin started under the banner";
    // The scatters of the spin that won them count as a win: the long pause follows.
    const int untilNextSpin = frameWhen([&] { return freeSpins()->getFreeSpinTimes() < left; }, 60 * 10);
    EXPECT_GE(untilNextSpin, 120);
    EXPECT_LE(untilNextSpin, 123);
    ASSERT_NE(frameWhen([] { return !freeSpins()->isShown(); }, 60 * 200), 0) << "the run never ended";
}

// Boost 2 with 8 gems: the paid spin that wins the run pays 2, the first three free spins 2
// each, and the fourth finds none left: it and the rest play unboosted, with the notice the
// boost gives when the gems run out. Each free spin's record says what it paid.
TEST_F(FreeSpinRunTest, BoostedFreeSpinsPayTheirGemsAndPlayOnUnboostedWhenTheGemsRunOut)
{
    GameMainView* view = openLevel(1);
    const eng::Vec2 spinButton = centreOf(view->getBottomView()->getSpinBtn());
    tapAndFinish(view, spinButton); // the generator's counters exist from the first spin on
    ASSERT_TRUE(user()->addGems(8.0 - user()->getGems()));
    view->setBoost(2);
    RandomKindData* scatter = ZKTools::findRandomKind("freespin");
    ASSERT_NE(scatter, nullptr);
    scatter->counter = scatter->threshold - 1;
    const int boostedBefore = PlayCounters::getInst()->count(EPlayedFeature::BoostedSpins);

    eng::TouchDispatcher::instance().tap(spinButton);
    ZKSimpleButton* touchBonus = view->getTouchBonusButton();
    ASSERT_NE(frameWhen([touchBonus] { return touchBonus->isVisible(); }), 0) << "no touch-bonus button";
    EXPECT_EQ(user()->getGems(), 6.0) << "the paid spin paid its boost";
    eng::TouchDispatcher::instance().tap(centreOf(touchBonus));
    bool noticeShown = false;
    ASSERT_NE(frameWhen(
                  [&] {
                      const auto* notice = dynamic_cast<const ZKLabel*>(view->getPopLayer()->getChildByTag(1001));
                      noticeShown = noticeShown || (notice && notice->getString() == "Not enough gems for boost x2");
                      return !freeSpins()->isShown();
                  },
                  60 * 200),
              0)
        << "the run never ended";
    EXPECT_TRUE(noticeShown);
    EXPECT_EQ(user()->getGems(), 0.0);
    EXPECT_EQ(data()->getLevelData()->getBoost(), 1) << "the boost is off";
    EXPECT_EQ(PlayCounters::getInst()->count(EPlayedFeature::BoostedSpins) - boostedBefore, 4);

    std::vector<SSpinEntry> run;
    for (const SSpinEntry& spin : SpinJournal::recent(SpinJournal::kKeptSpins)) {
        if (spin.freeSpin) run.insert(run.begin(), spin); // oldest first
    }
    ASSERT_GE(run.size(), 11u);
    for (size_t i = 0; i < run.size(); ++i) {
        const bool paid = i < 3;
        EXPECT_EQ(run[i].boost, paid ? 2 : 1) << "free spin " << i + 1;
        EXPECT_EQ(run[i].gems, paid ? 2 : 0) << "free spin " << i + 1;
    }
}

TEST_F(FreeSpinRunTest, OnAFallingLevelFourLampsGrantElevenSpinsAndFiveGrantSixteen)
{
    GameMainView* view = openLevel(2);
    GameFlow* flow = view->getFlowDelegate();
    std::vector<std::string> none;
    struct Case {
        int lamps;
        int granted;
    };
    for (const Case& c : {Case{4, 11}, Case{5, 16}}) {
        // Spins add up across the cases, 0 to 11 and then 11 to 27, so the grant is measured as a
        // difference.
        const int before = freeSpins()->getFreeSpinTimes();
        // Pictures and count are cleared separately, and the first case leaves its pictures lit.
        lamps()->clearLight();
        lamps()->clearLightNum();
        for (int i = 0; i < c.lamps; ++i) flow->runScript("addLampsCount", none);
        EXPECT_TRUE(flow->judgeScript("lampsEnoughForFreeSpin", none));
        flow->runScript("addFreeSpinTimes", none);
        EXPECT_EQ(freeSpins()->getFreeSpinTimes() - before, c.granted) << c.lamps << " lamps";
        EXPECT_EQ(lamps()->getLightNum(), 0);
        EXPECT_TRUE(lamps()->getView()->hasOneLight()) << "the lamps stay lit until \"clearLamps\"";
    }
}

} // namespace
