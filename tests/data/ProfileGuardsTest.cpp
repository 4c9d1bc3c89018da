// What the profile refuses and repairs: changes that are not numbers, stored balances that
// are no balances, and changes that belong together landing whole on a failing disk.
#include "DataFixture.h"

#include "FaultyVfs.h"
#include "data/SettingsKeys.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

namespace {

using ProfileGuards = DataFixture;

TEST_F(ProfileGuards, ChangesThatAreNotFiniteNumbersAreRefusedAndTouchNothing)
{
    const float notFinite[] = {NAN, INFINITY, -INFINITY};
    const StatisticsData* statistics = data()->getStatisticsData();
    for (float delta : notFinite) {
        EXPECT_FALSE(user()->addCoins(delta, ECoinSource::GameWin)) << delta;
        EXPECT_FALSE(user()->addCoins(delta, ECoinSource::Reward)) << delta;
        EXPECT_FALSE(user()->addGems(delta)) << delta;
        EXPECT_FALSE(user()->addExp(delta)) << delta;
    }
    EXPECT_EQ(user()->getCoins(), 200000.0f);
    EXPECT_EQ(user()->getGems(), 20.0f);
    EXPECT_EQ(user()->getCurEXP(), 0.0f);
    EXPECT_EQ(user()->getLV(), 1);
    EXPECT_EQ(statistics->getOriginCapital(), 200000.0f);
    EXPECT_EQ(statistics->getWinCaptital(), 0.0f);
    for (const char* key : {"coin", "gem", "exp", "originCapital", "winCaptital"})
        EXPECT_TRUE(std::isfinite(store().getFloat(key))) << key;
    EXPECT_EQ(store().getFloat("gem"), 20.0f);
    EXPECT_TRUE(events.names.empty()) << events.names.front();

    // Finite, but past what a balance may hold: the gems stop at the limit.
    constexpr double kLargest = std::numeric_limits<double>::max();
    ASSERT_TRUE(user()->addGems(kLargest));
    EXPECT_TRUE(user()->addGems(kLargest));
    EXPECT_EQ(user()->getGems(), UserInfo::kBalanceLimit);
    EXPECT_EQ(store().getDouble("gem"), UserInfo::kBalanceLimit);
}

TEST_F(ProfileGuards, StoredValuesThatAreNoBalancesLoadAsZeroAndLargeOnesAtTheLimit)
{
    store().setFloat(SettingsKeys::kCoin, -250.0f);
    store().setDouble(SettingsKeys::kGem, INFINITY);
    store().setString(SettingsKeys::kExp, "nan");
    store().setDouble(SettingsKeys::kLevel, 1e300);
    data()->initData();
    EXPECT_EQ(user()->getCoins(), 0.0);
    EXPECT_EQ(user()->getGems(), 0.0);
    EXPECT_EQ(user()->getCurEXP(), 0.0);
    EXPECT_EQ(user()->getLV(), UserInfo::kHighestLevel);

    // A balance beyond the limit reads as the limit, a number the game can show and spend.
    store().setDouble(SettingsKeys::kCoin, 1e300);
    data()->initData();
    EXPECT_EQ(user()->getCoins(), UserInfo::kBalanceLimit);
    EXPECT_TRUE(user()->addCoins(-1000.0, ECoinSource::Stake));
}

// The two keys a change writes, read back from the file.
struct KeyPair {
    std::string first, second;
    bool operator==(const KeyPair&) const = default;
};

TEST_F(ProfileGuards, ValuesThatChangeTogetherLandTogetherOnAFailingDisk)
{
    struct Change {
        const char* name;
        const char* firstKey;
        const char* secondKey;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"a win and its statistic", "coin", "winCaptital", [] { user()->addCoins(500.0f, ECoinSource::GameWin); }},
        // Counted as won capital first, then both statistics reset: three saves before.
        {"a refused change and the reset statistics", "originCapital", "winCaptital",
         [] { user()->addCoins(-1e7f, ECoinSource::GameWin); }},
        {"a level and the experience left", "lv", "exp",
         [] { user()->addExp(data()->getCommonData()->getLevelUpNeedExp(2) + 5.0f); }},
    };
    FaultyVfs vfs;
    auto fileHolds = [&](const Change& change) {
        std::string whyNot;
        std::unique_ptr<eng::SettingsStore> file = eng::SettingsStore::openForReading(profilePath(), {}, whyNot);
        if (!file) return KeyPair{"unreadable: " + whyNot, ""};
        return KeyPair{file->getString(change.firstKey), file->getString(change.secondKey)};
    };
    // Each run starts from a fresh install, on a connection through the faulty disk.
    auto freshProfile = [&] {
        eng::SettingsStore::setCurrent(eng::SettingsStore::createInMemory());
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directory(dir.path());
        eng::SettingsStore::setCurrent(eng::SettingsStore::openFile(profilePath()));
        data()->initData();
    };
    for (const Change& change : changes) {
        freshProfile();
        const KeyPair before = fileHolds(change);
        change.make();
        const KeyPair after = fileHolds(change);
        ASSERT_FALSE(before == after) << change.name;

        freshProfile();
        vfs.failNth(FaultyVfs::Operation::Write, 1 << 30, SQLITE_FULL);
        change.make();
        const int writes = vfs.seen();
        for (int nth = 1; nth <= writes; ++nth) {
            freshProfile();
            // Full from that write on, also while the store closes.
            vfs.failNth(FaultyVfs::Operation::Write, nth, SQLITE_FULL, FaultyVfs::Persistence::FromThenOn);
            change.make();
            eng::SettingsStore::setCurrent(eng::SettingsStore::createInMemory());
            vfs.disarm();
            const KeyPair onDisk = fileHolds(change);
            EXPECT_TRUE(onDisk == before || onDisk == after)
                << change.name << ", write " << nth << ": " << onDisk.first << " / " << onDisk.second;
        }
        vfs.disarm();
    }
    eng::SettingsStore::setCurrent(eng::SettingsStore::createInMemory());
}

} // namespace
