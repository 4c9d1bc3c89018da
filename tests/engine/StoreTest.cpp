/*
 * Exercises SettingsStore through its public calls, on a store kept in a file inside a temporary
 * folder and, where the two must agree, on one held in memory. The persistence cases write through
 * one store, drop it or kill its process, and open the same path again, so the second store can
 * only answer from the file. The backend cases run the same writes and expectations over both
 * stores in one loop. The remaining cases open paths holding garbage, a folder or nothing, and
 * check both the answer and what is left on disk.
 */
#include "engine/store/SettingsStore.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using eng::SettingsStore;

TEST(SettingsStore, TypedValuesSurviveReopen)
{
    TempDir dir;
    const std::string path = dir.file("profile.db");
    {
        // The inner scope destroys this store before the path is opened again, so the reads below
        // cannot be served from values the first object still holds.
        auto store = SettingsStore::openFile(path);
        ASSERT_TRUE(store);
        store->setInt("lv", 7);
        store->setFloat("coin", 200000.5f);
        // 0.1 has no exact binary form, so the equality check below holds only if the same double
        // comes back; a detour through float would return about 0.1000000015.
        store->setDouble("precise", 0.1);
        store->setBool("sound", true);
        // The quotes and the semicolon would end or split a statement built by pasting the text
        // in, so the value has to come back character for character.
        store->setString("name", "it's \"quoted\"; DROP TABLE settings;");
        store->setInt("lv", 8); // an upsert, not a second row
        store->flush();
    }
    auto store = SettingsStore::openFile(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInt("lv"), 8);
    EXPECT_EQ(store->getFloat("coin"), 200000.5f);
    EXPECT_EQ(store->getDouble("precise"), 0.1);
    EXPECT_TRUE(store->getBool("sound"));
    EXPECT_EQ(store->getString("name"), "it's \"quoted\"; DROP TABLE settings;");
    // A missing key gives the caller's fallback, or zero when none is passed, and asking for it
    // does not create it, as the has() check after these reads shows.
    EXPECT_EQ(store->getInt("missing", -3), -3);
    EXPECT_EQ(store->getFloat("missing"), 0.0f);
    EXPECT_FALSE(store->has("missing"));
}

TEST(SettingsStore, ConversionsBetweenTypesMatchAcrossBackends)
{
    TempDir dir;
    auto disk = SettingsStore::openFile(dir.file("a.db"));
    auto memory = SettingsStore::createInMemory();
    for (SettingsStore* store : {disk.get(), memory.get()}) {
        store->setFloat("f", 2.75f);
        store->setString("s", "42");
        // The fraction is cut off, not rounded: 2.75 reads as 2, where rounding would give 3.
        EXPECT_EQ(store->getInt("f"), 2);
        EXPECT_EQ(store->getInt("s"), 42);
        EXPECT_EQ(store->getFloat("s"), 42.0f);
    }
}

TEST(SettingsStore, ValuesBeyondATypesRangeReadAsItsNearestValue)
{
    TempDir dir;
    auto disk = SettingsStore::openFile(dir.file("range.db"));
    auto memory = SettingsStore::createInMemory();
    constexpr int kIntMax = std::numeric_limits<int>::max();
    constexpr int kIntMin = std::numeric_limits<int>::min();
    constexpr float kFloatMax = std::numeric_limits<float>::max();
    for (SettingsStore* store : {disk.get(), memory.get()}) {
        struct Case {
            const char* key;
            int asInt;
            float asFloat;
        };
        // A finite double too large for float reads as the largest finite float, while a stored
        // infinity stays infinite as a float; as an int both end at the limit on their side.
        store->setDouble("huge", 1e300);
        store->setDouble("tiny", -1e300);
        store->setDouble("inf", INFINITY);
        store->setDouble("-inf", -INFINITY);
        store->setString("long digits", "123456789012345678901234567890");
        store->setString("-long digits", "-123456789012345678901234567890");
        store->setDouble("past int", 3e9);
        // 2147483647 is the largest int and fits a double exactly, but it needs 31 bits and a
        // float has 24, so getFloat gives 2147483648, one past what an int can hold.
        store->setDouble("just inside", 2147483647.0);
        for (Case c : {Case{"huge", kIntMax, kFloatMax}, {"tiny", kIntMin, -kFloatMax}, {"inf", kIntMax, INFINITY},
                       {"-inf", kIntMin, -INFINITY}, {"long digits", kIntMax, 1.2345679e29f},
                       {"-long digits", kIntMin, -1.2345679e29f}, {"past int", kIntMax, 3e9f},
                       {"just inside", kIntMax, 2147483648.0f}}) {
            EXPECT_EQ(store->getInt(c.key), c.asInt) << c.key;
            EXPECT_EQ(store->getFloat(c.key), c.asFloat) << c.key;
        }
    }
    // SQLite keeps no NaN (it stores NULL), the memory store does: as an int it reads 0.
    memory->setDouble("nan", NAN);
    EXPECT_EQ(memory->getInt("nan"), 0);
    // NaN compares unequal to 0, so a plain "value != 0" test would read it as true.
    EXPECT_FALSE(memory->getBool("nan"));
}

TEST(SettingsStore, WriteSurvivesKillRightAfterTheCall)
{
    TempDir dir;
    const std::string path = dir.file("killed.db");
    int ready[2];
    // The pipe is made before the fork so that both processes share it; its one byte tells the
    // parent that the write call has returned.
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child neither flushes nor destroys its store, so only what setFloat itself has
        // handed over by the time it returns can be found later.
        auto store = SettingsStore::openFile(path);
        store->setFloat("coin", 12345.0f);
        char done = 1;
        (void)!::write(ready[1], &done, 1);
        ::pause();
        ::_exit(0);
    }
    char done = 0;
    // Blocks until the child has written its byte; killing it earlier could hit the middle of the
    // write and prove nothing.
    ASSERT_EQ(::read(ready[0], &done, 1), 1);
    ::kill(child, SIGKILL);
    // Waiting for the child makes sure that it is gone, with its open files and locks, before the
    // same file is opened here.
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);

    auto store = SettingsStore::openFile(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getFloat("coin"), 12345.0f);
}

TEST(SettingsStore, CorruptFileIsMovedAsideAndReplaced)
{
    TempDir dir;
    const std::string path = dir.file("profile.db");
    {
        std::ofstream garbage(path, std::ios::binary);
        // 23 characters written 200 times make 4600 bytes of plain text, which lack the header an
        // SQLite file begins with.
        for (int i = 0; i < 200; ++i) garbage << "this is not a database ";
    }
    auto store = SettingsStore::openFile(path);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->has("coin"));
    store->setInt("lv", 3);
    EXPECT_EQ(store->getInt("lv"), 3);

    bool movedAside = false;
    // The name goes on after "corrupt-", so only the beginning is compared: rfind with position 0
    // can match nowhere else.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (entry.path().filename().string().rfind("profile.db.corrupt-", 0) == 0) movedAside = true;
    EXPECT_TRUE(movedAside);

    // Closing the replacement first makes the reopened store prove that the new file is a working
    // database on disk.
    store.reset();
    auto reopened = SettingsStore::openFile(path);
    EXPECT_EQ(reopened->getInt("lv"), 3);
}

TEST(SettingsStore, PathsThatCannotHoldAStoreGiveNoStoreAndAreLeftAlone)
{
    EXPECT_EQ(SettingsStore::openFile("/nonexistent-folder/profile.db"), nullptr);

    TempDir dir;
    const std::string folder = dir.file("profile.db");
    std::filesystem::create_directory(folder);
    std::ofstream(folder + "/keep.txt") << "mine";
    EXPECT_EQ(SettingsStore::openFile(folder), nullptr);
    EXPECT_TRUE(std::filesystem::exists(folder + "/keep.txt")) << "a folder is never moved aside";
    // One entry means that the folder itself is all there is: no renamed copy and no file was put
    // beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

} // namespace

TEST(SettingsStore, AKeyWithItsHashReadsAndWritesWhatItsTextDoes)
{
    static constexpr eng::SettingKey kCoin("coin");
    static_assert(kCoin.hash() == eng::SettingKey::hashOf("coin"), "a constant's hash is the text's");
    TempDir dir;
    auto disk = SettingsStore::openFile(dir.file("keys.db"));
    auto memory = SettingsStore::createInMemory();
    ASSERT_TRUE(disk);
    for (SettingsStore* store : {disk.get(), memory.get()}) {
        // Each value is written one way and read the other, by key and by plain text, so a key
        // that led to a different entry than its text would fail here. 1250.5 is exact in float
        // and double alike, which lets both reads compare for equality.
        store->setFloat(kCoin, 1250.5f);
        EXPECT_EQ(store->getFloat("coin"), 1250.5f);
        EXPECT_EQ(store->getDouble(kCoin), 1250.5);
        store->setInt("lv", 12);
        const std::string level = "lv";
        EXPECT_EQ(store->getInt(eng::SettingKey(level)), 12) << "a key made from text at run time";
        store->setDouble(eng::SettingKey("meter_won"), 0.25);
        EXPECT_EQ(store->getDouble("meter_won"), 0.25);
        EXPECT_EQ(store->getInt(eng::SettingKey("missing"), -4), -4);
        EXPECT_EQ(store->getFloat(eng::SettingKey("missing"), 2.5f), 2.5f);
        EXPECT_FALSE(store->has("missing"));
    }
    disk.reset();
    auto reopened = SettingsStore::openFile(dir.file("keys.db"));
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->getFloat(kCoin), 1250.5f) << "a set by key reaches the file";
}
