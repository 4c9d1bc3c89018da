// The simulator's store against the in-memory store: after the same writes, by text and by
// SettingKey, of every kind and over every kind, on enough keys to grow its table, every
// typed read of every key gives what the in-memory store gives.
#include "SimStore.h"

#include "engine/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using eng::SettingKey;
using eng::SettingsStore;

// Keys the hash and the probe must keep apart: the profile's own, ones that differ only in
// their middle or last byte, of equal length, empty, and long.
std::vector<std::string> keysToTell()
{
    std::vector<std::string> keys = {"coin",          "gem",           "exp",          "lv",
                                     "meter_staked",  "meter_won",     "meter_gifts",  "originCapital",
                                     "winCaptital",   "level_state_1", "level_state_2", "abcdefgh",
                                     "abcdefgi",      "abcXefgh",      "",             "a key longer than any the game writes"};
    // Enough more that the table of 128 slots has to grow twice.
    for (int i = 0; i < 200; ++i) keys.push_back("filler_" + std::to_string(i));
    return keys;
}

using Write = std::function<void(SettingsStore&, const std::string&, int)>;

// Writes of every kind by text and by key; applied in turn, each key is overwritten with
// values of other kinds.
const Write kWrites[] = {
    [](SettingsStore& store, const std::string& key, int n) { store.setInt(key, n * 7 - 50); },
    [](SettingsStore& store, const std::string& key, int n) { store.setFloat(SettingKey(key), 0.5f * n + 0.25f); },
    [](SettingsStore& store, const std::string& key, int n) { store.setString(key, std::to_string(n) + ".75"); },
    [](SettingsStore& store, const std::string& key, int n) { store.setDouble(SettingKey(key), 1e10 * n + 0.1); },
    [](SettingsStore& store, const std::string& key, int n) { store.setBool(key, n % 2 == 0); },
    [](SettingsStore& store, const std::string& key, int n) { store.setInt(SettingKey(key), -n); },
    [](SettingsStore& store, const std::string& key, int n) { store.setDouble(key, -0.125 * n); },
};

void expectSameReads(const SettingsStore& sim, const SettingsStore& memory, const std::string& key, const std::string& when)
{
    const SettingKey byKey(key);
    EXPECT_EQ(sim.has(key), memory.has(key)) << key << when;
    EXPECT_EQ(sim.getInt(key, -9), memory.getInt(key, -9)) << key << when;
    EXPECT_EQ(sim.getInt(byKey, -9), memory.getInt(key, -9)) << key << when;
    EXPECT_EQ(sim.getFloat(key, -9.5f), memory.getFloat(key, -9.5f)) << key << when;
    EXPECT_EQ(sim.getFloat(byKey, -9.5f), memory.getFloat(key, -9.5f)) << key << when;
    EXPECT_EQ(sim.getDouble(key, -9.5), memory.getDouble(key, -9.5)) << key << when;
    EXPECT_EQ(sim.getDouble(byKey, -9.5), memory.getDouble(key, -9.5)) << key << when;
    EXPECT_EQ(sim.getBool(key, true), memory.getBool(key, true)) << key << when;
    EXPECT_EQ(sim.getString(key, "none"), memory.getString(key, "none")) << key << when;
}

} // namespace

TEST(SimStore, ReadsBackEveryWriteAsTheInMemoryStoreDoes)
{
    SimStore sim;
    const std::unique_ptr<SettingsStore> memory = SettingsStore::createInMemory();
    const std::vector<std::string> keys = keysToTell();
    for (const std::string& key : keys) expectSameReads(sim, *memory, key, " before any write");
    int round = 0;
    for (const Write& write : kWrites) {
        ++round;
        for (size_t i = 0; i < keys.size(); ++i) {
            // Every other key skips a round, so kinds meet each other in every order.
            if ((i + static_cast<size_t>(round)) % 2 == 0) continue;
            write(sim, keys[i], static_cast<int>(i) + round);
            write(*memory, keys[i], static_cast<int>(i) + round);
        }
        for (const std::string& key : keys) expectSameReads(sim, *memory, key, " after round " + std::to_string(round));
    }
    EXPECT_FALSE(sim.has("never written"));
}
