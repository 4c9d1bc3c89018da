// First-run defaults of the player's profile, and the start-of-run settings taken from it.
#pragma once

class OriginData {
public:
    /// The coins and gems of a new profile.
    static constexpr float kStartingCoins = 200000.0f;
    static constexpr float kStartingGems = 20.0f;

    /// Installs the defaults on the very first run, then applies the stored effect and
    /// music volumes to the audio engine (every run).
    static void initData();
    /// Writes every first-run value into the store and flushes it.
    static void installOriginData();
};
