// The simulated player's profile store. Start-up goes through an ordinary in-memory store:
// the first-run defaults are installed and the game's objects (UserInfo, StatisticsData,
// LevelData) read them. From then on those objects hold the profile and nothing reads it
// back, so the value writes of every spin (coins, experience, capitals) are dropped
// instead of being kept in a map no one reads: that write-through cost a tenth of a spin.
// A read during play would see stale values; it is remembered, and the run fails on it.
#pragma once

#include "engine/store/MemorySettingsStore.h"

class SimStore : public eng::MemorySettingsStore {
public:
    /// From now on value writes are dropped and reads are faults.
    void startPlay() { playing = true; }
    /// The first key read during play, or empty.
    const std::string& keyReadDuringPlay() const { return readDuringPlay; }

    int getInt(const std::string& key, int fallback) const override;
    float getFloat(const std::string& key, float fallback) const override;
    double getDouble(const std::string& key, double fallback) const override;
    bool getBool(const std::string& key, bool fallback) const override;
    std::string getString(const std::string& key, const std::string& fallback) const override;
    bool has(const std::string& key) const override;

    void setInt(const std::string& key, int value) override;
    void setFloat(const std::string& key, float value) override;

protected:
    void put(const std::string& key, eng::SettingValue value) override;

private:
    void noteRead(const std::string& key) const;

    bool playing = false;
    mutable std::string readDuringPlay;
};
