// Whether a picture is a real frame of the game: the design size, many colours, and
// neither mostly black nor grey. A frame that drew nothing (black), only a clear colour, a
// dimmed blank, or one picture stretched flat fails; every screen of the game passes with
// a wide margin (its darkest, level 5, has ~700 colours in the grid and a third black).
#pragma once

#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

namespace realframe {

constexpr int kWidth = 1136;
constexpr int kHeight = 640;
constexpr int kGrid = 16;           // one pixel in 16 × 16 is looked at: 71 × 40 samples
constexpr size_t kFewestColours = 100;
constexpr double kMostDark = 0.6;   // share of samples whose every channel is below 16
constexpr double kFewestVivid = 0.05; // share whose channels differ by more than 40

/// A real frame of the game, or the reason it is not.
inline ::testing::AssertionResult isRealFrame(const eng::Image& picture)
{
    if (picture.width != kWidth || picture.height != kHeight) {
        return ::testing::AssertionFailure() << "the picture is " << picture.width << " x " << picture.height;
    }
    std::set<std::tuple<uint8_t, uint8_t, uint8_t>> colours;
    int samples = 0, dark = 0, vivid = 0;
    for (int y = 0; y < picture.height; y += kGrid) {
        for (int x = 0; x < picture.width; x += kGrid) {
            const eng::Color4B p = picture.pixel(x, y);
            const uint8_t high = std::max({p.r, p.g, p.b});
            const uint8_t low = std::min({p.r, p.g, p.b});
            colours.insert({p.r, p.g, p.b});
            ++samples;
            dark += high < 16 ? 1 : 0;
            vivid += high - low > 40 ? 1 : 0;
        }
    }
    if (colours.size() < kFewestColours) {
        return ::testing::AssertionFailure() << "only " << colours.size() << " colours";
    }
    if (dark > kMostDark * samples) return ::testing::AssertionFailure() << dark << " of " << samples << " samples black";
    if (vivid < kFewestVivid * samples) {
        return ::testing::AssertionFailure() << "only " << vivid << " of " << samples << " samples coloured";
    }
    return ::testing::AssertionSuccess();
}

} // namespace realframe
