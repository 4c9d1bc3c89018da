// The hour bonus on the game screen with a pinned clock: collectable on a fresh profile,
// counting down an hour after a collection, the device clock set back or moved on while
// the game was away, and the one key the game screen and the level map share.
#include "LobbyFixture.h"

#include "base/PlayCounters.h"
#include "data/CoinMeters.h"
#include "EventRecorder.h"
#include "data/SettingsKeys.h"
#include "dialogs/HourBonus.h"
#include "dialogs/MainMenuHourBonus.h"
#include "widgets/ZKAtlasNumber.h"

namespace lobbytest {
namespace {

// Level 1's gift: 1000 coins a player level plus 10000.
constexpr float kLevelOneGift = 11000.f;
constexpr int kHour = 3600;

class HourBonusTest : public LobbyTest {
protected:
    MainMenuHourBonus& widget() const { return *screen().getHourBonus(); }
    bool collectable() const { return widget().getCollectButton()->isVisibleInHierarchy(); }
    bool counting() const { return widget().getTimeLabel()->isVisibleInHierarchy(); }
    long long storedStart() const { return profile().getInt(SettingsKeys::kHourBonusTime); }

    /// Boots on a profile whose hour started at `start`.
    void bootWithStart(long long start)
    {
        GameHarness::Options options;
        options.profilePath = dir.file("profile.db");
        boot(options); // the first-run values
        game.reset();
        eng::SettingsStore::openFile(options.profilePath)->setInt(SettingsKeys::kHourBonusTime, static_cast<int>(start));
        boot(options);
    }

    TempDir dir;
};

TEST_F(HourBonusTest, AFreshProfileCollectsAtOnceAndTheNextHourCountsDown)
{
    boot();
    EXPECT_EQ(widget().getPosition(), eng::Vec2(568.f, 605.f));
    ASSERT_TRUE(collectable()) << "the first-run start lies far in the past";
    EXPECT_FALSE(counting());
    testsupport::EventRecorder events({"hour_bonus_coins"});
    const double coins = user()->getCoins();
    const double giftsBefore = CoinMeters::read()[static_cast<size_t>(ECoinMeter::Gifts)];

    tap(*widget().getCollectButton());
    EXPECT_FLOAT_EQ(user()->getCoins(), coins + kLevelOneGift);
    EXPECT_DOUBLE_EQ(CoinMeters::read()[static_cast<size_t>(ECoinMeter::Gifts)], giftsBefore + kLevelOneGift);
    EXPECT_EQ(storedStart(), kNow);
    EXPECT_EQ(PlayCounters::getInst()->count(EPlayedFeature::HourBonuses), 1);
    EXPECT_EQ(events.names.size(), 1u) << "the screen flies the coins in";
    EXPECT_FALSE(collectable());
    EXPECT_TRUE(counting());
    EXPECT_NEAR(widget().getTimeLabel()->getValue(), kHour, 1.0);

    // The label rolls down on game time; the button is back when the hour is over.
    eng::Clock::advance(kHour);
    game->advance(kHour - 1.0);
    EXPECT_FALSE(collectable());
    game->advance(1.5);
    EXPECT_TRUE(collectable());
    tap(*widget().getCollectButton());
    EXPECT_FLOAT_EQ(user()->getCoins(), coins + 2 * kLevelOneGift);
}

// The gift at several player levels, worked out by hand as 1000 coins a level plus 10000:
// at level 1 a gift with the two numbers swapped would agree, at the others not.
TEST_F(HourBonusTest, TheGiftIsAThousandCoinsAPlayerLevelPlusTenThousand)
{
    const std::pair<int, float> gifts[] = {{1, 11000.f}, {2, 12000.f}, {9, 19000.f}, {37, 47000.f}, {50, 60000.f}};
    for (const auto& [level, gift] : gifts) {
        SCOPED_TRACE(level);
        TempDir levelDir;
        GameHarness::Options options;
        options.profilePath = levelDir.file("profile.db");
        boot(options); // the first-run values
        game.reset();
        eng::SettingsStore::openFile(options.profilePath)->setInt(SettingsKeys::kLevel, level);
        boot(options);
        ASSERT_EQ(user()->getLV(), level);
        ASSERT_TRUE(collectable());
        const double coins = user()->getCoins();
        tap(*widget().getCollectButton());
        EXPECT_FLOAT_EQ(user()->getCoins(), coins + gift);
    }
}

struct StartCase {
    const char* name;
    long long stored;     ///< "HourBonusTime" before
    int remaining;        ///< seconds the widget counts, 0 for collectable
    long long storedAfter;
};

void PrintTo(const StartCase& c, std::ostream* out)
{
    *out << c.name;
}

class HourBonusStart : public HourBonusTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(HourBonusStart, TheStoredStartDecidesWhatTheWidgetShows)
{
    const StartCase& c = GetParam();
    boot();
    profile().setInt(SettingsKeys::kHourBonusTime, static_cast<int>(c.stored));
    widget().executeTime(static_cast<int>(kNow));
    EXPECT_EQ(collectable(), c.remaining == 0);
    EXPECT_EQ(counting(), c.remaining > 0);
    if (c.remaining > 0) {
        EXPECT_NEAR(widget().getTimeLabel()->getValue(), c.remaining, 0.5);
    }
    EXPECT_EQ(storedStart(), c.storedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HourBonusStart,
    ::testing::Values(StartCase{"FirstRun", 1, 0, 1},
                      StartCase{"NotStartedStartsAFullHourNow", 0, kHour, kNow},
                      StartCase{"ExactlyAnHourAgoIsOver", kNow - kHour, 0, kNow - kHour},
                      StartCase{"OneSecondLeft", kNow - kHour + 1, 1, kNow - kHour + 1},
                      StartCase{"StartedInTheFutureCountsFromNow", kNow + 7 * kHour, kHour, kNow}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST_F(HourBonusTest, AClockSetBackNeitherPaysTwiceNorLocksOutForMoreThanAnHour)
{
    boot();
    tap(*widget().getCollectButton());
    const double afterFirst = user()->getCoins();

    // The player sets the device two hours back and comes back to the game.
    eng::Clock::setNow(kNow - 2 * kHour);
    game->background();
    game->foreground();
    game->frames(1);
    EXPECT_FALSE(collectable());
    EXPECT_NEAR(widget().getTimeLabel()->getValue(), kHour, 1.0) << "an hour from the moment the clock went back";
    EXPECT_FLOAT_EQ(HourBonus::collect(kNow - 2 * kHour), 0.f);

    eng::Clock::advance(kHour);
    game->advance(kHour + 0.5);
    ASSERT_TRUE(collectable());
    tap(*widget().getCollectButton());
    EXPECT_FLOAT_EQ(user()->getCoins(), afterFirst + kLevelOneGift);
    EXPECT_FLOAT_EQ(HourBonus::collect(eng::Clock::now()), 0.f) << "one gift an hour";
    EXPECT_FLOAT_EQ(user()->getCoins(), afterFirst + kLevelOneGift);
}

TEST_F(HourBonusTest, AClockMovedOnWhileAwayMakesTheBonusCollectableOnReturn)
{
    bootWithStart(kNow);
    ASSERT_TRUE(counting());
    game->background();
    eng::Clock::advance(2 * kHour);
    game->foreground();
    game->frames(1);
    EXPECT_TRUE(collectable());
}

TEST_F(HourBonusTest, TheMapsWidgetAndTheGameScreensShareOneHour)
{
    boot();
    // A second widget as the level map shows it, collected there.
    auto* onMap = new MainMenuHourBonus();
    onMap->createView();
    onMap->setPosition(MainMenuHourBonus::kMapX, MainMenuHourBonus::kMapY);
    screen().getPopLayer()->addChild(onMap);
    game->frames(1);
    ASSERT_TRUE(onMap->getCollectButton()->isVisibleInHierarchy());
    const double coins = user()->getCoins();
    tap(*onMap->getCollectButton());
    EXPECT_FLOAT_EQ(user()->getCoins(), coins + kLevelOneGift);

    eng::Clock::advance(600);
    widget().refreshTime();
    EXPECT_TRUE(counting()) << "the game screen's widget reads the hour the map started";
    EXPECT_NEAR(widget().getTimeLabel()->getValue(), kHour - 600, 1.0);
    // Its button, had it still shown, pays nothing within the hour.
    widget().onClick(widget().getCollectButton());
    EXPECT_FLOAT_EQ(user()->getCoins(), coins + kLevelOneGift);
}

} // namespace
} // namespace lobbytest
