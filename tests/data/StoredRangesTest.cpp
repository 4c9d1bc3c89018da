// No value from the profile file is trusted past its range: numbers written into the file
// behind the game's back (too large, negative, text, NULL) load clamped or as their
// fallback with a log line naming the key, and journal records worth more than the balance
// limit pay no more than it.
#include "DataFixture.h"

#include "data/ProfileValues.h"
#include "data/SettingsKeys.h"
#include "widgets/ZKNumberFormat.h"

#include "engine/base/Log.h"

#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double kLimit = 2e9;

class StoredRangesTest : public DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        eng::setLogSink([this](eng::LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override
    {
        eng::setLogSink({});
        DataFixture::TearDown();
    }

    /// Runs `sql` on the closed profile file with SQLite itself, then opens it as a start does.
    void editFileAndReopen(const std::string& sql)
    {
        eng::SettingsStore::setCurrent(eng::SettingsStore::createInMemory());
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(profilePath().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
        log.clear();
        std::unique_ptr<eng::SettingsStore> profile = eng::SettingsStore::openFile(profilePath());
        ASSERT_TRUE(profile);
        eng::SettingsStore::setCurrent(std::move(profile));
        data()->initData();
    }
    bool logged(const std::string& fragment) const
    {
        for (const std::string& line : log) {
            if (line.find(fragment) != std::string::npos) return true;
        }
        return false;
    }
    static double meter(ECoinMeter which) { return CoinMeters::read()[static_cast<size_t>(which)]; }

    std::vector<std::string> log;
};

TEST_F(StoredRangesTest, EveryStoredNumberLoadsWithinItsRangeWithALogLine)
{
    struct Case {
        const char* key;
        const char* stored; ///< as SQL writes it
        std::function<double()> loaded;
        double expected;
        const char* logLine;
    };
    const Case cases[] = {
        {"lv", "99999999999", [] { return user()->getLV(); }, 100000, "\"lv\" holds 1e+11, outside 1 to 100000; it loads as 100000"},
        {"lv", "-3", [] { return user()->getLV(); }, 1, "\"lv\" holds -3, outside 1 to 100000; it loads as 1"},
        {"coin", "1e308", [] { return user()->getCoins(); }, kLimit, "\"coin\" holds 1e+308, outside 0 to 2e+09; it loads as 2e+09"},
        {"coin", "1e10", [] { return user()->getCoins(); }, kLimit, "\"coin\" holds 1e+10, outside 0 to 2e+09"},
        {"coin", "'abc'", [] { return user()->getCoins(); }, 0, "\"coin\" holds \"abc\", not a number; it loads as 0"},
        {"coin", "NULL", [] { return user()->getCoins(); }, 0, "\"coin\" is missing; it loads as 0"},
        {"coin", "'12.5'", [] { return user()->getCoins(); }, 12.5, nullptr},
        {"gem", "-5", [] { return user()->getGems(); }, 0, "\"gem\" holds -5, outside 0 to 2e+09; it loads as 0"},
        {"exp", "1e300", [] { return user()->getCurEXP(); }, 1e12, "\"exp\" holds 1e+300"},
        {"rate_state", "9", [] { return user()->getRateState(); }, 4, "\"rate_state\" holds 9, outside 0 to 4"},
        {"ads", "7", [] { return user()->getNeedShowAds(); }, 0, "\"ads\" holds 7, outside -1 to 0"},
        {"cur_bet_index", "50", [] { return user()->getCurrentBetIndex(); }, 10, "\"cur_bet_index\" holds 50, outside 0 to 10"},
        {"boost", "7", [] { return data()->getLevelData()->getBoost(); }, 5, "\"boost\" holds 7, outside 1 to 5"},
        {"originCapital", "-1", [] { return data()->getStatisticsData()->getOriginCapital(); }, 0,
         "\"originCapital\" holds -1, outside 0 to 1e+15"},
        {"winCaptital", "'x'", [] { return data()->getStatisticsData()->getWinCaptital(); }, 0,
         "\"winCaptital\" holds \"x\", not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored);
        editFileAndReopen("INSERT OR REPLACE INTO settings(key, value) VALUES('" + std::string(c.key) + "', " + c.stored + ");");
        EXPECT_EQ(c.loaded(), c.expected);
        if (c.logLine) {
            EXPECT_TRUE(logged(c.logLine)) << "no line \"" << c.logLine << "\"";
        } else {
            EXPECT_TRUE(log.empty()) << log.front();
        }
        // The restored first-run value for the next row.
        editFileAndReopen("DELETE FROM settings; DELETE FROM journal; DELETE FROM sqlite_sequence;");
        ASSERT_EQ(user()->getCoins(), 200000.0);
    }
    // A balance at the limit shows as the whole number it is, never as a wrapped one.
    editFileAndReopen("UPDATE settings SET value = 1e308 WHERE key = 'coin';");
    EXPECT_EQ(wholeCoins(user()->getCoins()), 2000000000LL);
}

// A forged open double-up record of 1e15 coins and a decided spin worth 1e12: the start-up
// settlement pays them, but never past the limit; what passed it is booked as capped.
TEST_F(StoredRangesTest, JournalRecordsPastTheLimitPayNoMoreThanIt)
{
    const std::string spin =
        R"({"v":1,"level":1,"bet":500,"boost":1,"gems":0,"lines":50,"use":"coins","holder":0,"time":0,)"
        R"("rng":"000000000000","paid":0,"refunded":false,"recovered":false,)"
        R"("steps":[{"rows":4,"cols":5,"grid":"12345123451234512345","lines":[],"win":1e12}]})";
    editFileAndReopen("INSERT INTO journal(kind, settled, body) VALUES('spin', 0, '" + spin +
                      "'), ('double-up', 0, '{\"level\":1,\"held\":1e15,\"state\":{}}');");
    EXPECT_TRUE(logged("journal: spin record 1 holds 1e+12 coins as a step's win, past the balance limit; they count as 2e+09"));
    EXPECT_TRUE(logged("journal: double-up record 2 holds 1e+15 coins as its held coins, past the balance limit"));
    EXPECT_EQ(user()->getCoins(), kLimit);
    EXPECT_TRUE(store().openRecords().empty()) << "both are settled, paid once";
    // 200000 + 2e9 + 2e9 offered, 2e9 held: the rest is capped.
    EXPECT_EQ(meter(ECoinMeter::Won), kLimit);
    EXPECT_EQ(meter(ECoinMeter::Features), kLimit);
    EXPECT_EQ(meter(ECoinMeter::Capped), kLimit + 200000.0);
    EXPECT_EQ(data()->getRecoveryReport().coinsToBalance, kLimit - 200000.0) << "the notice tells what was paid";

    // Reopened, nothing is paid again.
    editFileAndReopen("");
    EXPECT_EQ(user()->getCoins(), kLimit);
    EXPECT_EQ(meter(ECoinMeter::Capped), kLimit + 200000.0);
}

} // namespace
