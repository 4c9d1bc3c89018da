// The player's profile: first-run values, write-through to the store, and the rules of
// coin, gem and experience changes with the events they post.
#include "DataFixture.h"

#include "data/SettingsKeys.h"

#include "engine/audio/AudioEngine.h"

#include <cmath>

namespace {

using ProfileTest = DataFixture;

// Presence is checked apart from the value, because reading back a zero alone would not prove that
// the key was written.
TEST_F(ProfileTest, FreshInstallWritesEveryFirstRunValue)
{
    struct IntKey {
        const char* key;
        int value;
    };
    // The first element names its type so that the list's element type can be deduced; the bare
    // braces after it then convert to the same type.
    for (IntKey k : {IntKey{"isFirstGame", 1}, {"lv", 1}, {"ads", 0}, {"rate_state", 0}, {"levelState1", 2},
                     {"levelState2", 1}, {"levelState3", 1}, {"levelState4", 1}, {"levelState5", 1},
                     {"HourBonusTime", 1}}) {
        EXPECT_TRUE(store().has(k.key)) << k.key;
        EXPECT_EQ(store().getInt(k.key), k.value) << k.key;
    }
    struct FloatKey {
        const char* key;
        float value;
    };
    for (FloatKey k : {FloatKey{"coin", 200000.0f}, {"gem", 20.0f}, {"exp", 0.0f}, {"last_bet", 0.0f},
                       {"originCapital", 200000.0f}, {"winCaptital", 0.0f}, {"EffectVolume", 1.0f},
                       {"BGMVolume", 1.0f}}) {
        EXPECT_TRUE(store().has(k.key)) << k.key;
        EXPECT_EQ(store().getFloat(k.key), k.value) << k.key;
    }
    // The bet index is the exception: a first run leaves the key out, and the getter still answers
    // 0.
    EXPECT_FALSE(store().has("cur_bet_index"));

    EXPECT_EQ(user()->getCoins(), 200000.0f);
    EXPECT_EQ(user()->getGems(), 20.0f);
    EXPECT_EQ(user()->getLV(), 1);
    EXPECT_EQ(user()->getCurEXP(), 0.0f);
    EXPECT_EQ(user()->getCurrentBetIndex(), 0);
    EXPECT_EQ(data()->getStatisticsData()->getOriginCapital(), 200000.0f);
    EXPECT_EQ(data()->getStatisticsData()->getWinCaptital(), 0.0f);
    // The five levelState keys are in the store by now, yet the list in CommonData stays empty
    // after a first run.
    EXPECT_TRUE(data()->getCommonData()->getLevelStates().empty());
}

TEST_F(ProfileTest, LaterRunsKeepTheProfileAndApplyTheStoredVolumes)
{
    // 200000 - 1000 = 199000 differs from the first-run balance, so a later run that wrote the
    // defaults again would show up below.
    ASSERT_TRUE(user()->addCoins(-1000.0f, ECoinSource::Stake));
    // The volumes go into the store only, past the audio engine, so it is initData() that has to
    // carry them over.
    store().setFloat(SettingsKeys::kEffectVolume, 0.0f);
    store().setFloat(SettingsKeys::kBgmVolume, 0.0f);
    // The game closes its profile; a later run opens it.
    eng::SettingsStore::setCurrent(eng::SettingsStore::createInMemory());
    eng::SettingsStore::setCurrent(eng::SettingsStore::openFile(profilePath()));

    data()->initData();
    EXPECT_EQ(user()->getCoins(), 199000.0f);
    EXPECT_EQ(eng::AudioEngine::instance().effectsVolume(), 0.0f);
    EXPECT_EQ(eng::AudioEngine::instance().backgroundMusicVolume(), 0.0f);

    // A second pass with the opposite value: one value alone might match what the engine already
    // held.
    store().setFloat(SettingsKeys::kEffectVolume, 1.0f);
    store().setFloat(SettingsKeys::kBgmVolume, 1.0f);
    data()->initData();
    EXPECT_EQ(eng::AudioEngine::instance().effectsVolume(), 1.0f);
    EXPECT_EQ(eng::AudioEngine::instance().backgroundMusicVolume(), 1.0f);
}

TEST_F(ProfileTest, EveryChangeIsOnDiskAtOnce)
{
    // A single call changes two keys here: coins go to 200000 + 500 and the won capital to 0 +
    // 500.
    user()->addCoins(500.0f, ECoinSource::GameWin);
    user()->addGems(-5.0f);
    user()->setCurrentBetIndex(2);
    user()->setNeedShowAds(-1);
    user()->setRateState(3);
    // Level 2 needs 20000, so 25000 raises the level once and leaves 5000; both keys must reach
    // the file.
    user()->addExp(25000.0f);

    // A report reading the same file while the game holds it sees everything without any
    // save at exit.
    std::string whyNot;
    std::unique_ptr<eng::SettingsStore> disk = eng::SettingsStore::openForReading(profilePath(), {}, whyNot);
    // Stops the test with the reason when the file cannot be opened, before the pointer is used
    // below.
    ASSERT_TRUE(disk) << whyNot;
    EXPECT_EQ(disk->getFloat("coin"), 200500.0f);
    EXPECT_EQ(disk->getFloat("winCaptital"), 500.0f);
    EXPECT_EQ(disk->getFloat("gem"), 15.0f);
    EXPECT_EQ(disk->getInt("cur_bet_index"), 2);
    EXPECT_EQ(disk->getInt("ads"), -1);
    EXPECT_EQ(disk->getInt("rate_state"), 3);
    EXPECT_EQ(disk->getInt("lv"), 2);
    EXPECT_EQ(disk->getFloat("exp"), 5000.0f);
}

TEST_F(ProfileTest, CoinSourcesFeedTheirStatistic)
{
    struct Case {
        ECoinSource source;
        float originAfter;
        float wonAfter;
    };
    // Every row adds the same positive 1000, even for Stake, so only the source decides which
    // statistic moves. Capital and Reward raise the origin capital from 200000 to 201000, Winnings
    // and GameWin raise the won capital from 0 to 1000, and Stake and Gift change the balance
    // alone.
    for (Case c : {Case{ECoinSource::Capital, 201000.0f, 0.0f}, {ECoinSource::Stake, 200000.0f, 0.0f},
                   {ECoinSource::Winnings, 200000.0f, 1000.0f}, {ECoinSource::GameWin, 200000.0f, 1000.0f},
                   {ECoinSource::Reward, 201000.0f, 0.0f}, {ECoinSource::Gift, 200000.0f, 0.0f}}) {
        // An empty store for each row makes initData() start again from the first-run values;
        // otherwise the thousands of earlier rows would add up.
        eng::SettingsStore::setCurrent(eng::SettingsStore::createInMemory());
        data()->initData();
        // Drops what was posted before the change, so that the count below belongs to this row's
        // addCoins().
        events.names.clear();
        EXPECT_TRUE(user()->addCoins(1000.0f, c.source));
        const StatisticsData* statistics = data()->getStatisticsData();
        EXPECT_EQ(statistics->getOriginCapital(), c.originAfter) << static_cast<int>(c.source);
        EXPECT_EQ(statistics->getWinCaptital(), c.wonAfter) << static_cast<int>(c.source);
        EXPECT_EQ(store().getFloat("originCapital"), c.originAfter);
        EXPECT_EQ(store().getFloat("winCaptital"), c.wonAfter);
        EXPECT_EQ(user()->getCoins(), 201000.0f);
        EXPECT_EQ(events.count("coin_changed"), 1);
    }
}

TEST_F(ProfileTest, RefusedCoinChangeResetsTheStatisticsButStillSavesAndPosts)
{
    // Makes both statistics non-zero, 200000 and 3000, so that their reset can be seen.
    user()->addCoins(3000.0f, ECoinSource::GameWin);
    store().setFloat("coin", -1.0f); // proves "coin" is written again on refusal
    events.names.clear();

    // 203000 - 500000 would fall below zero, so the balance stays at 203000. Both statistics drop
    // to 0, the origin capital too: it does not return to its first-run 200000. The false result
    // therefore does not mean that nothing changed.
    EXPECT_FALSE(user()->addCoins(-500000.0f, ECoinSource::GameWin));
    EXPECT_EQ(user()->getCoins(), 203000.0f);
    EXPECT_EQ(store().getFloat("coin"), 203000.0f);
    EXPECT_EQ(data()->getStatisticsData()->getOriginCapital(), 0.0f);
    EXPECT_EQ(data()->getStatisticsData()->getWinCaptital(), 0.0f);
    EXPECT_EQ(store().getFloat("originCapital"), 0.0f);
    EXPECT_EQ(store().getFloat("winCaptital"), 0.0f);
    EXPECT_EQ(events.count("coin_changed"), 1);

    // Spending the whole balance is allowed.
    EXPECT_TRUE(user()->addCoins(-203000.0f, ECoinSource::Stake));
    EXPECT_EQ(user()->getCoins(), 0.0f);
}

// The quotient is won capital over origin capital: 50000 / 200000 = 0.25. After onInsolvent() both
// are 0, and 0 / 0 gives NaN; one more coin won makes it 1 / 0, infinity. Code that uses the
// result has to expect both.
TEST_F(ProfileTest, WinMultiIsAPlainFloatDivision)
{
    StatisticsData* statistics = data()->getStatisticsData();
    statistics->addCapital(50000.0f);
    EXPECT_FLOAT_EQ(statistics->getWinMulti(), 0.25f);
    statistics->onInsolvent();
    EXPECT_TRUE(std::isnan(statistics->getWinMulti()));
    statistics->addCapital(1.0f);
    EXPECT_TRUE(std::isinf(statistics->getWinMulti()));
}

TEST_F(ProfileTest, GemsAreNeverOverdrawn)
{
    EXPECT_TRUE(user()->addGems(-20.0f));
    EXPECT_EQ(user()->getGems(), 0.0f);
    EXPECT_EQ(events.count("gems_changed"), 1);

    // Unlike a refused coin change, a refused gem change posts no event: the count stays at the
    // one from the accepted change.
    EXPECT_FALSE(user()->addGems(-1.0f));
    EXPECT_EQ(user()->getGems(), 0.0f);
    EXPECT_EQ(store().getFloat("gem"), 0.0f);
    EXPECT_EQ(events.count("gems_changed"), 1);
}

TEST_F(ProfileTest, ExperienceRaisesLevelsAndKeepsTheRest)
{
    // The needs come from the loaded table, so the steps below follow it when its numbers change.
    // Each need counts from the level before, not from the start of the game.
    const CommonData* common = data()->getCommonData();
    const float toLevel2 = common->getLevelUpNeedExp(2);
    const float toLevel3 = common->getLevelUpNeedExp(3);
    const float toLevel4 = common->getLevelUpNeedExp(4);

    // False means that no level was gained, not that the experience was refused: it is kept, one
    // short of the need.
    EXPECT_FALSE(user()->addExp(toLevel2 - 1.0f));
    EXPECT_EQ(user()->getLV(), 1);
    EXPECT_EQ(user()->getCurEXP(), toLevel2 - 1.0f);

    // Exactly the remaining need: one level up, nothing carried over.
    EXPECT_TRUE(user()->addExp(1.0f));
    EXPECT_EQ(user()->getLV(), 2);
    EXPECT_EQ(user()->getCurEXP(), 0.0f);
    EXPECT_EQ(events.count("lv++"), 1);

    // Worth two levels and a bit: both levels in one call, one event per level.
    EXPECT_TRUE(user()->addExp(toLevel3 + toLevel4 + 7.0f));
    EXPECT_EQ(user()->getLV(), 4);
    EXPECT_EQ(user()->getCurEXP(), 7.0f);
    // One event from the step to level 2 and two from this call.
    EXPECT_EQ(events.count("lv++"), 3);
    EXPECT_EQ(store().getInt("lv"), 4);
    EXPECT_EQ(store().getFloat("exp"), 7.0f);

    // Zero and negative amounts leave the experience as it was, so it can never be taken away
    // through addExp().
    EXPECT_FALSE(user()->addExp(0.0f));
    EXPECT_FALSE(user()->addExp(-5.0f));
    EXPECT_EQ(user()->getCurEXP(), 7.0f);
}

TEST_F(ProfileTest, ExperienceWithoutALevelTableNeverLevelsForever)
{
    // An empty directory as the only search path leaves loadData() without a level-up table to
    // read.
    TempDir empty;
    eng::FileUtils::instance().setSearchPaths({empty.path()});
    data()->getCommonData()->loadData();

    // Were a missing need taken as zero, any amount would pay for the next level, and the one
    // after it, without end. The experience is kept and the level stays.
    EXPECT_FALSE(user()->addExp(100.0f));
    EXPECT_EQ(user()->getLV(), 1);
    EXPECT_EQ(user()->getCurEXP(), 100.0f);
    // Infinity is the other endless case: taking a finite need from it leaves infinity. It is
    // refused.
    EXPECT_FALSE(user()->addExp(INFINITY));
    EXPECT_EQ(user()->getLV(), 1);
}

} // namespace
