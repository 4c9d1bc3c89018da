// Level 3's treasure hunt on a live game screen: a fragment's flight while the map slides
// out and back, the count kept in the profile, the tab, the tenth fragment turning into a
// dig, the dig played by taps (ten openings, points times the bet factor paid once, taps
// on open chests and an eleventh tap doing nothing), and a dig left open coming back; and
// the dig's rules and saved form on their own.
#include "BonusFixture.h"

#include "base/PlayCounters.h"
#include "bonus/CoinFlyLabel.h"
#include "bonus/DigTreasureView.h"
#include "bonus/TreasureChest.h"
#include "bonus/TreasureDig.h"
#include "bonus/TreasureGame.h"
#include "bonus/TreasureMapView.h"
#include "data/FeatureHold.h"
#include "data/SettingsKeys.h"
#include "slot/GameRandom.h"
#include "widgets/ZKImage.h"
#include "widgets/ZKLabelNumber.h"

#include "engine/input/MenuItem.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Texture.h"
#include "engine/store/SettingsStore.h"

#include <limits>

using bonustest::BonusTest;

namespace {

// Seconds to frames at 60 a second, rounded: 0.3 s is 18 frames. An added frame steps just past
// the end of an animation.
int framesFor(double seconds)
{
    return static_cast<int>(seconds * 60.0 + 0.5);
}

// Level 3's first bet is 500 coins: a factor of 500 / 30 = 16.
constexpr float kFirstBet = 500.f;
constexpr int kFirstBetFactor = 16;
// The last chest pops in 1 + 0.1 × 15 s after the dig opens and takes 0.5 s.
constexpr double kAllChestsReady = 3.0;

// Builds a dig's saved form by hand and works out its points from the open chests: sixteen chests
// of 10 with {0, 1, 2} open give 30. Nothing is validated, so the tests can also build states that
// a dig has to refuse.
FeatureState digState(std::vector<int> scores, std::vector<int> open, int factor)
{
    FeatureState state;
    int points = 0;
    // A chest index outside the list adds no points instead of reading past the end, which lets a
    // test pass {16}. A chest listed twice is counted twice.
    for (int chest : open) {
        if (chest >= 0 && static_cast<size_t>(chest) < scores.size()) points += scores[static_cast<size_t>(chest)];
    }
    // The lists are moved away only now, after the loop above has read them both.
    state.setList("scores", std::move(scores));
    state.setList("open", std::move(open));
    state.setInt("points", points);
    state.setInt("factor", factor);
    return state;
}

class TreasureHuntTest : public BonusTest {
protected:
    static TreasureGame* treasure() { return TreasureGame::getInst(); }
    static eng::SettingsStore& profile() { return eng::SettingsStore::current(); }
    // Fetched anew on each call, because opening a level replaces the view and outside level 3
    // there is none, so it returns null.
    static TreasureMapView* map() { return treasure()->getMapView(); }
    static std::string counterText() { return map()->getCounter()->getString(); }
    // The dig hangs in the screen's pop layer, not on the screen itself. Null means no dig is
    // there.
    static DigTreasureView* digOn(GameMainView* view)
    {
        return dynamic_cast<DigTreasureView*>(view->getPopLayer()->getChildByTag(DigTreasureView::kTag));
    }
    // Runs no frame after the touch, so a check that follows directly sees what the tap itself
    // did, before any animation moves.
    static void tap(const eng::Node* node) { eng::TouchDispatcher::instance().tap(centreOf(node)); }
    // Read from the chest's label because a dig's points are drawn at random, so tests cannot know
    // them beforehand.
    static float chestScore(DigTreasureView* dig, int chest)
    {
        return dig->getChest(chest)->getScoreLabel()->getValue();
    }

    /// Level 3 with nine fragments kept, the tenth won and landed: the dig is open.
    DigTreasureView* openDig(GameMainView*& view)
    {
        // The profile is written before the level opens, since the count is taken over at that
        // point.
        profile().setInt(SettingsKeys::kTreasureFragments, 9);
        view = openLevel(3);
        // An EXPECT, because ASSERT macros need a function that returns void. The caller must
        // check the returned pointer, which is null if no dig opened.
        EXPECT_TRUE(treasure()->collected());
        frames(framesFor(4.5) + 1);
        return digOn(view);
    }
};

// The board (158 points wide, its tab 34) tucks to its tab at the right edge and pulls out
// whole beside the reel frame, which it never covers; fragment 0's slot on it is (58, 343).
constexpr eng::Vec2 kTucked{1136.f - 34.f, 120.f};
// Tucked, the board starts at x = 1136 - 34 = 1102, so only its tab is on the screen. Pulled out,
// it starts at 1136 - 158 = 978 and ends exactly at the edge. The slide covers 124 points.
constexpr eng::Vec2 kPulledOut{1136.f - 158.f, 120.f};

// The timetable checked here, counted from the win: the map is out at 0.3 s, the fragment lands at
// 2.5 s, it settles and is counted at 3.5 s, and the map is back in its place at 4.8 s.
TEST_F(TreasureHuntTest, AFragmentFliesIntoItsSlotWhileTheMapSlidesOutAndBackAndTheProfileKeepsIt)
{
    GameMainView* view = openLevel(3);
    ASSERT_NE(map(), nullptr);
    EXPECT_EQ(map()->getParent(), view);
    EXPECT_EQ(map()->getPosition(), kTucked);
    EXPECT_EQ(counterText(), "0/10");

    // Taken before the win and compared as a difference, so plays counted earlier do not matter.
    const int32_t fragmentsBefore = PlayCounters::getInst()->count(EPlayedFeature::Fragments);
    audio->clear();
    ASSERT_TRUE(treasure()->collected());
    EXPECT_EQ(audio->effectNames(), std::vector<std::string>{"audio/map_out.mp3"});
    EXPECT_EQ(profile().getInt(SettingsKeys::kTreasureFragments), 1) << "saved before the flight";
    ZKImage* fragment = map()->getFragments()[0];
    EXPECT_TRUE(fragment->isVisible());
    EXPECT_FLOAT_EQ(fragment->getScale(), 2.f);
    // The fragment is a child of the moving map, so its place is compared in screen coordinates.
    // While the map goes 124 points to the left, the fragment's own position has to shift as far
    // to the right for it to seem still.
    const eng::Vec2 onScreen = map()->convertToWorldSpace(fragment->getPosition());
    EXPECT_EQ(onScreen, eng::Vec2(565.f, 120.f + 200.f)) << "near the screen's middle";

    frames(framesFor(0.3) + 1);
    EXPECT_EQ(map()->getPosition(), kPulledOut);
    EXPECT_EQ(map()->getSlideState(), EMapSlide::PulledOut);
    EXPECT_EQ(map()->convertToWorldSpace(fragment->getPosition()), onScreen) << "still while the map slid out";

    frames(framesFor(2.2)); // 2.5 s: the 0.5 s flight after 2 s of waiting
    EXPECT_EQ(audio->effectNames(), (std::vector<std::string>{"audio/map_out.mp3", "audio/map_fly.mp3"}));
    EXPECT_EQ(fragment->getPosition(), eng::Vec2(58.f, 343.f));
    EXPECT_FALSE(map()->getShadow()->isVisible());
    EXPECT_EQ(counterText(), "0/10") << "counted once it has settled";
    frames(framesFor(1.0));
    EXPECT_FLOAT_EQ(fragment->getScale(), 1.f);
    EXPECT_EQ(counterText(), "1/10");
    frames(framesFor(1.3)); // 4.8 s: a second's rest, then 0.3 s back
    EXPECT_EQ(map()->getPosition(), kTucked);
    EXPECT_EQ(map()->getSlideState(), EMapSlide::Tucked);

    // Another level and back: the map shows the fragment it kept.
    openLevel(2);
    // Leaving level 3 takes the map view away, while the count survives and fills the new view
    // below.
    EXPECT_EQ(map(), nullptr);
    openLevel(3);
    EXPECT_EQ(treasure()->getCurMapIndex(), 1);
    EXPECT_TRUE(map()->getFragments()[0]->isVisible());
    EXPECT_FALSE(map()->getFragments()[1]->isVisible());
    EXPECT_EQ(counterText(), "1/10");
    // Opening the level again shows the kept fragment without counting it as a new one.
    EXPECT_EQ(PlayCounters::getInst()->count(EPlayedFeature::Fragments), fragmentsBefore + 1);
}

TEST_F(TreasureHuntTest, TheTabPullsTheMapOutAndASpinPushesItBack)
{
    GameMainView* view = openLevel(3);
    eng::MenuItem* tab = map()->getTab();
    tap(tab);
    frames(framesFor(0.3) + 1);
    EXPECT_EQ(map()->getPosition(), kPulledOut);
    // Pulled out, the board stands right of the reel frame: its tab covers no reel.
    const eng::Node* frame = nullptr;
    // Looks among the screen's direct children for the sprite that draws the frame, going by its
    // texture's name; sprites without a texture are passed over.
    for (eng::Node* child : view->getChildren()) {
        auto* sprite = dynamic_cast<eng::Sprite*>(child);
        if (sprite && sprite->getTexture() && sprite->getTexture()->name() == "theme/3/background.png") frame = sprite;
    }
    ASSERT_NE(frame, nullptr);
    // The frame's right edge may touch the board's left edge at x = 978 but not go past it.
    EXPECT_LE(frame->getPositionX() + frame->getContentSize().width, map()->getPositionX());
    tap(tab);
    frames(framesFor(0.3) + 1);
    EXPECT_EQ(map()->getPosition(), kTucked);

    tap(tab);
    frames(framesFor(0.3) + 1);
    ASSERT_EQ(map()->getSlideState(), EMapSlide::PulledOut);
    tap(view->getBottomView()->getSpinBtn());
    // Checked before a frame has run: the tab is blocked within the tap that starts the spin, so
    // it cannot pull the map out again while the map slides back.
    EXPECT_FALSE(tab->isEnabled()) << "no tab while the reels fall";
    frames(framesFor(0.3) + 1);
    EXPECT_EQ(map()->getPosition(), kTucked);
    ASSERT_NE(frameWhen([view] { return view->getSlotMachine()->getState() == ESlotMachineIdle; }), 0);
    EXPECT_TRUE(tab->isEnabled()) << "the tab works again once the spin is over";

    // Unlocking the bars gives the tab back even when they were not locked.
    treasure()->onStartSpin();
    ASSERT_FALSE(view->isNotDisturb());
    ASSERT_FALSE(tab->isEnabled());
    // The bars are already unlocked, so this changes nothing about them. A shortcut that returned
    // early on an unchanged value would leave the tab blocked.
    view->setNotDisturb(false);
    EXPECT_TRUE(tab->isEnabled());
}

TEST_F(TreasureHuntTest, TheTenthFragmentTurnsIntoADigInOneStep)
{
    profile().setInt(SettingsKeys::kTreasureFragments, 9);
    GameMainView* view = openLevel(3);
    EXPECT_EQ(counterText(), "9/10");
    ASSERT_TRUE(treasure()->collected());
    // The first win has already raised the count to ten, even though its fragment is still in
    // flight.
    EXPECT_FALSE(treasure()->collected()) << "ten is the most";
    frames(framesFor(3.5) + 1);
    EXPECT_EQ(counterText(), "10/10");
    EXPECT_EQ(digOn(view), nullptr);
    // The landing changes only the counter on the map. The stored ten stays until there is a dig
    // to take its place, so leaving at this point still leads to a dig on the next visit.
    EXPECT_EQ(profile().getInt(SettingsKeys::kTreasureFragments), 10) << "kept until the dig opens";

    frames(framesFor(1.0));
    DigTreasureView* dig = digOn(view);
    ASSERT_NE(dig, nullptr) << "the map slid back and opened the dig";
    EXPECT_TRUE(dig->isVisible());
    EXPECT_EQ(counterText(), "0/10");
    for (ZKImage* fragment : map()->getFragments()) EXPECT_FALSE(fragment->isVisible());
    // The stored fragments are spent in the same step in which the dig's record appears, so the
    // ten fragments and the dig they paid for are not both on record.
    EXPECT_EQ(profile().getInt(SettingsKeys::kTreasureFragments), 0);
    const std::optional<SFeatureHold> kept = FeatureHold::findOpen(FeatureHold::kDig, 3);
    ASSERT_TRUE(kept) << "the dig is in the profile from its start";
    EXPECT_EQ(kept->held, 0.f);
    const std::vector<int> scores = kept->state.getList("scores");
    // The points are drawn and saved before a chest is opened, so coming back to the dig cannot
    // change what a closed chest hides.
    ASSERT_EQ(scores.size(), 16u) << "every chest's points are decided when the dig starts";
    for (int score : scores) EXPECT_TRUE(score >= 10 && score <= 40) << score;
    EXPECT_TRUE(kept->state.getList("open").empty());
    ASSERT_EQ(data()->getLevelData()->getBet(), kFirstBet);
    // The factor is saved with the dig as well: 500 / 30 is 16.67, cut to 16.
    EXPECT_EQ(kept->state.getNumber("factor"), kFirstBetFactor);
    EXPECT_EQ(dig->getFactorLabel()->getValue(), kFirstBetFactor);
    EXPECT_EQ(dig->getPointsLabel()->getValue(), 0.f);

    EXPECT_LT(dig->getPositionY(), -600.f) << "it rises from below the screen";
    frames(framesFor(0.5));
    EXPECT_EQ(dig->getPosition(), eng::Vec2(0.f, 0.f));
    // The labels must carry the saved points from the start, although the chests are still closed.
    for (int chest = 0; chest < DigTreasureView::kChestCount; ++chest)
        EXPECT_EQ(chestScore(dig, chest), scores[static_cast<size_t>(chest)]);
}

TEST_F(TreasureHuntTest, TenOpeningsPayThePointsTimesTheFactorOnceAndNothingElseOpens)
{
    GameMainView* view = nullptr;
    DigTreasureView* dig = openDig(view);
    ASSERT_NE(dig, nullptr);
    const double coinsBefore = user()->getCoins();
    const int32_t digsBefore = PlayCounters::getInst()->count(EPlayedFeature::Digs);

    frames(framesFor(0.5)); // in place, the chests still popping in
    // Half a second after the dig opened, the chests have not finished popping in, so a touch on
    // one has to be ignored.
    tap(dig->getChest(0));
    EXPECT_NE(dig->getChest(0)->getState(), EChestState::Open) << "a chest that is appearing does not open";
    frames(framesFor(kAllChestsReady));

    audio->clear();
    tap(dig->getChest(3));
    EXPECT_EQ(audio->effectNames(), (std::vector<std::string>{"sound/bonus_click.mp3", "audio/map_chest_click.mp3"}));
    const float first = chestScore(dig, 3);
    EXPECT_EQ(dig->getChest(3)->getState(), EChestState::Open);
    EXPECT_FALSE(dig->getChest(3)->getImage()->isVisible()) << "its points show";
    EXPECT_EQ(dig->getPointsLabel()->getValue(), first);
    // The prize shown is the points so far times the factor: a first chest of 25 points would show
    // 400.
    EXPECT_EQ(dig->getPrizeLabel()->getValue(), first * kFirstBetFactor);
    std::optional<SFeatureHold> kept = FeatureHold::findOpen(FeatureHold::kDig, 3);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->state.getList("open"), std::vector<int>{3}) << "saved at once";
    EXPECT_EQ(kept->held, first * kFirstBetFactor) << "held: what the points so far are worth";

    audio->clear();
    tap(dig->getChest(3)); // open already
    // An open chest swallows the tap without even a click sound, and neither the points nor the
    // record change.
    EXPECT_TRUE(audio->effectNames().empty());
    EXPECT_EQ(dig->getPointsLabel()->getValue(), first);
    EXPECT_EQ(FeatureHold::findOpen(FeatureHold::kDig, 3)->state.getList("open"), std::vector<int>{3});

    float points = first;
    // Chest 3 is open already, so chests 4 to 12 are the other nine and bring the openings to
    // exactly ten. No frame runs between the taps: each chest opens within its own.
    for (int chest = 4; chest < 13; ++chest) {
        tap(dig->getChest(chest));
        points += chestScore(dig, chest);
    }
    const float prize = points * kFirstBetFactor;
    EXPECT_EQ(audio->effectNames().back(), "audio/map_congratulation.mp3");
    // The coins arrive within the tenth tap, before the result or the banner has played, so the
    // payment does not hang on the animations finishing.
    EXPECT_FLOAT_EQ(user()->getCoins(), coinsBefore + prize) << "paid at the tenth opening";
    EXPECT_FALSE(FeatureHold::findOpen(FeatureHold::kDig, 3)) << "the record is closed with the payment";
    EXPECT_EQ(PlayCounters::getInst()->count(EPlayedFeature::Digs), digsBefore + 1);
    auto* result = dynamic_cast<TreasureResult*>(dig->getChildByTag(DigTreasureView::kResultTag));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getPrizeLabel()->getValue(), prize);

    // Chest 13 has never been opened, so it is the limit of ten that stops it and not its own
    // state.
    tap(dig->getChest(13)); // an eleventh
    EXPECT_NE(dig->getChest(13)->getState(), EChestState::Open);
    EXPECT_FLOAT_EQ(user()->getCoins(), coinsBefore + prize);

    // 3 s of showing the result and 0.5 s of sliding away.
    frames(framesFor(3.5) + 1);
    EXPECT_FALSE(dig->isVisible()) << "slid away 3 s after the tenth";
    frames(framesFor(0.5));
    auto* banner = dynamic_cast<CoinFlyLabel*>(view->getPopLayer()->getChildByTag(CoinFlyLabel::kTag));
    ASSERT_NE(banner, nullptr) << "the banner a second later";
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->getAmountLabel()->getValue(), prize);
    // The result goes and the chests are hidden, so the view keeps nothing of this dig on show.
    EXPECT_EQ(dig->getChildByTag(DigTreasureView::kResultTag), nullptr);
    EXPECT_FALSE(dig->getChest(0)->isVisible());
    frames(framesFor(6.0));
    // Waits until the banner has had its time, which would reveal a second payment made at its
    // end.
    EXPECT_FLOAT_EQ(user()->getCoins(), coinsBefore + prize) << "paid once";
}

TEST_F(TreasureHuntTest, ADigLeftOpenComesBackWithItsChestsOpenAndPaysOnce)
{
    // Bet 100 gives a factor of 3; ten chests of 10 points: 300 coins.
    FeatureHold::open(FeatureHold::kDig, 3, 90.f, digState(std::vector<int>(16, 10), {0, 1, 2}, 3));
    // Read before the level opens, so a payment made merely for coming back would show up in the
    // final sum.
    const double coinsBefore = user()->getCoins();
    GameMainView* view = openLevel(3);
    DigTreasureView* dig = digOn(view);
    // No frame has run since the level opened: the dig is there as soon as the screen is.
    ASSERT_NE(dig, nullptr) << "the dig comes back when level 3 opens";
    EXPECT_TRUE(view->isNotDisturb());
    EXPECT_FALSE(view->getBottomView()->getSpinBtn()->isEnable()) << "no spin under the dig";
    for (int chest = 0; chest < 3; ++chest) {
        EXPECT_EQ(dig->getChest(chest)->getState(), EChestState::Open);
        EXPECT_FALSE(dig->getChest(chest)->getImage()->isVisible());
    }
    // The factor comes from the saved dig; the bet of the level on show does not replace it.
    EXPECT_EQ(dig->getFactorLabel()->getValue(), 3.f);
    EXPECT_EQ(dig->getPointsLabel()->getValue(), 30.f);
    EXPECT_EQ(dig->getPrizeLabel()->getValue(), 90.f);

    // The dig plays its entrance again when it comes back, so the closed chests cannot be opened
    // before this wait is over.
    frames(framesFor(kAllChestsReady) + 1);
    tap(dig->getChest(0));
    EXPECT_EQ(dig->getPointsLabel()->getValue(), 30.f) << "an open chest stays as it is";
    // Seven more chests join the three restored ones: 30 + 7 × 10 = 100 points, times 3 makes 300.
    // The 90 held so far is part of that sum and not paid on top.
    for (int chest = 3; chest < 10; ++chest) tap(dig->getChest(chest));
    EXPECT_FLOAT_EQ(user()->getCoins(), coinsBefore + 300.f);
    EXPECT_FALSE(FeatureHold::findOpen(FeatureHold::kDig, 3));
    frames(framesFor(3.5) + 1);
    EXPECT_FALSE(view->isNotDisturb()) << "the bars come back once the dig has gone";
    EXPECT_TRUE(view->getBottomView()->getSpinBtn()->isEnable());

    // The record was closed with the payment, so a further visit finds no dig and pays nothing.
    GameMainView* again = openLevel(3);
    EXPECT_EQ(digOn(again), nullptr) << "nothing to take up";
    EXPECT_FLOAT_EQ(user()->getCoins(), coinsBefore + 300.f);
}

// Covers a level left between the tenth win and the opening of the dig. Opening the level has to
// do the whole exchange at once: the fragments go to 0, the record appears and the bars are
// locked.
TEST_F(TreasureHuntTest, TenFragmentsWhoseDigNeverOpenedOpenItOnTheNextVisit)
{
    profile().setInt(SettingsKeys::kTreasureFragments, 10);
    GameMainView* view = openLevel(3);
    DigTreasureView* dig = digOn(view);
    ASSERT_NE(dig, nullptr);
    EXPECT_TRUE(dig->isVisible());
    EXPECT_TRUE(FeatureHold::findOpen(FeatureHold::kDig, 3));
    EXPECT_EQ(profile().getInt(SettingsKeys::kTreasureFragments), 0);
    EXPECT_TRUE(view->isNotDisturb());
}

TEST(TreasureDig, TheFactorIsTheBetOverThirtyTruncated)
{
    // The edges of the rule: 29.9 is still 0, 30 is 1 and 59 is still 1. A negative bet gives 0
    // and not -2. NaN has to be caught before the conversion, since turning it into an int is
    // undefined.
    const std::pair<float, int> cases[] = {{0.f, 0}, {29.9f, 0}, {30.f, 1}, {59.f, 1}, {100.f, 3},
                                           {500.f, 16}, {-60.f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& [bet, factor] : cases) EXPECT_EQ(TreasureDig::factorOf(bet), factor) << bet;
}

TEST(TreasureDig, EachChestOpensOnceAndOnlyTenOpen)
{
    TreasureDig dig;
    std::vector<int> scores(16);
    // Every chest gets its own value, 10, 12, up to 40, so a wrong sum would show that the wrong
    // chests were counted.
    for (int i = 0; i < 16; ++i) scores[static_cast<size_t>(i)] = 10 + 2 * i;
    ASSERT_TRUE(dig.load(digState(scores, {}, 2)));
    EXPECT_FALSE(dig.open(-1));
    EXPECT_FALSE(dig.open(16));
    EXPECT_TRUE(dig.open(5));
    EXPECT_FALSE(dig.open(5));
    // Nine more after chest 5, the last of them being the tenth opening.
    for (int chest = 6; chest < 15; ++chest) EXPECT_TRUE(dig.open(chest));
    EXPECT_TRUE(dig.isOver());
    // Chest 0 is still closed; the dig refuses it because ten are open.
    EXPECT_FALSE(dig.open(0));
    // Chests 5 to 14 hide 20, 22, ..., 38: 290 points, 580 coins at factor 2.
    EXPECT_EQ(dig.getPoints(), 290);
    EXPECT_EQ(dig.getPrize(), 580);

    // A finished dig must survive being saved and loaded: the prize and the fact that it is over
    // both have to follow from the saved state alone.
    FeatureState saved;
    dig.save(saved);
    TreasureDig again;
    ASSERT_TRUE(again.load(saved));
    EXPECT_EQ(again.getPrize(), 580);
    EXPECT_TRUE(again.isOver());
}

TEST(TreasureDig, ADealDrawsEveryChestFromTenToForty)
{
    GameRandom::seed(77);
    TreasureDig dig;
    std::array<int, 31> seen{};
    // 400 deals of 16 chests are 6400 draws over 31 values, about 206 for each, so a value that
    // never comes up points to the range being wrong and not to bad luck.
    for (int deal = 0; deal < 400; ++deal) {
        dig.deal(1);
        for (int chest = 0; chest < 16; ++chest) {
            const int score = dig.scoreOf(chest);
            // An ASSERT and not an EXPECT, because the score indexes the array on the next line
            // and a value outside 10 to 40 would go past its ends.
            ASSERT_TRUE(score >= 10 && score <= 40) << score;
            seen[static_cast<size_t>(score - 10)] += 1;
        }
    }
    for (int count : seen) EXPECT_GT(count, 0) << "every value from 10 to 40 comes up";
}

TEST(TreasureDig, AStateThatIsNoDigIsRefusedAndChangesNothing)
{
    const std::vector<int> tens(16, 10);
    std::vector<int> low = tens;
    low[4] = 9;
    std::vector<int> high = tens;
    high[4] = 41;
    // Each state but the last breaks a single rule and is otherwise well formed, with values that
    // lie just past the limit: 9 and 41 points, chest 16, eleven openings. The last one has no
    // entries at all.
    const std::pair<const char*, FeatureState> cases[] = {
        {"fifteen chests", digState(std::vector<int>(15, 10), {}, 1)},
        {"points below 10", digState(low, {}, 1)},
        {"points above 40", digState(high, {}, 1)},
        {"a chest open twice", digState(tens, {2, 2}, 1)},
        {"a chest past the last", digState(tens, {16}, 1)},
        {"eleven open", digState(tens, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1)},
        {"a negative factor", digState(tens, {}, -1)},
        {"nothing", FeatureState()},
    };
    for (const auto& [what, state] : cases) {
        TreasureDig dig;
        // Starts each case from a known dig, chest 1 open with 20 points at factor 5, worth 100. A
        // load that wrote any of these values before it had checked the whole state could change
        // that prize.
        ASSERT_TRUE(dig.load(digState(std::vector<int>(16, 20), {1}, 5)));
        EXPECT_FALSE(dig.load(state)) << what;
        EXPECT_EQ(dig.getPrize(), 100) << what << ": the dig before stays";
    }
}

} // namespace
