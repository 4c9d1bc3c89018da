// "need_tj" and "need_ads": the once-per-install decision (stable, decided again once the
// stored answer is cleared) on a generator of its own, and the ads flag that the first
// credited purchase turns off.
#include "GameHarness.h"

#include "core/JavaMessages.h"
#include "core/NeedTjDecision.h"
#include "data/DataCenter.h"
#include "data/SettingsKeys.h"

#include "engine/base/Clock.h"
#include "engine/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A clock time whose 6th draw after seeding is above 0.7 and whose 7th is not (found with
// the C library's own srand48 / lrand48).
constexpr long kClockTime = 1700000005;

// The C library's draw number `n` (1 = first) after srand48(seed), scaled into [0, 1).
double libcDraw(long seed, int n)
{
    ::srand48(seed);
    long value = 0;
    for (int i = 0; i < n; ++i) value = ::lrand48();
    return static_cast<double>(value) / 2147483648.0;
}

class NeedTj : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::SettingsStore::setCurrent(eng::SettingsStore::createInMemory());
        eng::Clock::setNow(kClockTime);
    }
    void TearDown() override { eng::Clock::clear(); }

    static int stored() { return eng::SettingsStore::current().getInt(SettingsKeys::kTapjoy); }
};

TEST_F(NeedTj, DecidesOnceFromItsOwnGeneratorAndAgainOnlyWhenCleared)
{
    const double first = libcDraw(kClockTime, 6);
    const double again = libcDraw(kClockTime, 7);
    ASSERT_GT(first, 0.7);
    ASSERT_LE(again, 0.7);

    NeedTjDecision decision;
    EXPECT_TRUE(decision.need());
    EXPECT_EQ(stored(), 1);
    EXPECT_TRUE(decision.need()) << "the answer of an install never changes";
    EXPECT_EQ(stored(), 1);

    eng::SettingsStore::current().setInt(SettingsKeys::kTapjoy, 0);
    EXPECT_FALSE(decision.need()) << "cleared, the next draw decides";
    EXPECT_EQ(stored(), -1);
    EXPECT_FALSE(decision.need());
}

TEST_F(NeedTj, TheGamesGeneratorIsNeitherReseededNorAdvanced)
{
    const double expected = libcDraw(42, 1);
    ::srand48(42);
    NeedTjDecision decision;
    decision.need();
    decision.need();
    EXPECT_EQ(static_cast<double>(::lrand48()) / 2147483648.0, expected);
}

TEST(NeedAds, IsZeroUntilAPurchaseIsCreditedThenMinusOneForGood)
{
    {
        GameHarness game;
        ASSERT_TRUE(game.waitForGameScreen());
        EXPECT_EQ(callNativeMessage(R"({"msg_type":"need_ads"})"), R"({"ret":false,"need_show":0})");
        callNativeMessage(R"({"msg_type":"add_gems","gems":-3})");
        callNativeMessage(R"({"msg_type":"add_coins","coins":0})");
        EXPECT_EQ(callNativeMessage(R"({"msg_type":"need_ads"})"), R"({"ret":false,"need_show":0})")
            << "a refused credit is no purchase";
        callNativeMessage(R"({"msg_type":"add_gems","gems":6})");
        EXPECT_EQ(callNativeMessage(R"({"msg_type":"need_ads"})"), R"({"ret":false,"need_show":-1})");
        EXPECT_EQ(game.profile().getInt(SettingsKeys::kAds), -1);
    }
}

} // namespace
