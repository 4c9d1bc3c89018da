// TreasureDig: the rules of level 3's chest dig, apart from its pictures. Sixteen chests
// each hide the points of FeatureConfig.csv (10 to 40 as shipped), dealt once when the dig starts; the player opens ten of them,
// one at a time, each at most once; the prize is the points found times the bet factor
// (the bet when the dig started, divided by 30 and truncated).
//
// The whole dig fits in a FeatureState, so a dig cut short by leaving or a kill comes back
// with the same hidden points, the same chests open and the same factor: it cannot be
// dealt again.
#pragma once

#include <array>
#include <cstdint>

class FeatureState;

class TreasureDig {
public:
    static constexpr int kChestCount = 16;
    static constexpr int kOpenings = 10;
    /// The points a chest may hide: lowest to highest of FeatureConfig.csv (10 to 40 as shipped).
    static int32_t lowestPoints();
    static int32_t highestPoints();
    /// Coins of bet per point of factor.
    static constexpr int32_t kBetPerFactor = 30;

    /// The factor of a dig played at `bet`: bet ÷ 30, truncated; 0 below 30.
    static int32_t factorOf(float bet);

    /// A new dig at `factor`: every chest closed, its points drawn from the game's generator
    /// in chest order (lowest to highest points, equally likely).
    void deal(int32_t factor);
    /// Opens `chest`: false (nothing changes) for a chest out of range, one already open,
    /// or when the ten openings are used up.
    bool open(int chest);

    int32_t scoreOf(int chest) const;
    bool isOpen(int chest) const;
    int32_t getFactor() const { return factor; }
    int32_t getPoints() const { return points; }
    int32_t getPrize() const { return points * factor; }
    int getOpened() const { return opened; }
    /// All ten openings made.
    bool isOver() const { return opened >= kOpenings; }

    /// Writes the dig into `state`: "scores" (16), "open" (the chests opened, in order),
    /// "points" and "factor".
    void save(FeatureState& state) const;
    /// Reads a dig written by save(); false (this dig unchanged) for a state that is not
    /// one: scores missing or out of range, a chest listed twice or out of range, more than
    /// ten opened, a negative factor. The points are counted again from the open chests.
    bool load(const FeatureState& state);

private:
    std::array<int32_t, kChestCount> scores{};
    std::array<bool, kChestCount> openFlags{};
    std::array<int8_t, kChestCount> openOrder{};
    int32_t factor = 0;
    int32_t points = 0;
    int opened = 0;
};
