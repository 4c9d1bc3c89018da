// The treasure map's board, as both its picture (assetgen) and the view that places the
// fragments, the counter and the tab on it read it, so a slot drawn on the board and the
// fragment that lands in it can never part. The board is narrow enough that, pulled out, it
// stands right of the reel frame: its tab never covers a reel. Plain constants: no engine
// types here. Positions are in the board's points, origin bottom left.
#pragma once

#include <array>

namespace TreasureMapLayout {

inline constexpr float kBoardWidth = 158.f;
inline constexpr float kBoardHeight = 400.f;
/// The tab on the board's left edge: the strip that shows while the map is tucked.
inline constexpr float kTabWidth = 34.f;
inline constexpr float kTabHeight = 60.f;
inline constexpr float kTabCentreY = 222.f;
/// The parchment right of the tab.
inline constexpr float kParchmentLeft = 28.f;
inline constexpr float kParchmentCentreX = (kParchmentLeft + kBoardWidth - 4.f) / 2.f;
/// The counter's inset ("3/10").
inline constexpr float kCounterX = kParchmentCentreX;
inline constexpr float kCounterY = 100.f;

struct SSlot {
    float x;
    float y;
};

/// Where each of the ten fragments rests.
inline constexpr std::array<SSlot, 10> kSlots = {{
    {58.f, 343.f}, {94.f, 342.f}, {130.f, 334.f}, {128.f, 244.f}, {106.f, 163.f},
    {61.f, 150.f}, {54.f, 207.f}, {54.f, 277.f}, {89.f, 213.f}, {98.f, 287.f},
}};

/// The board's x on a screen `screenWidth` wide: tucked (only the tab shows) and pulled out
/// (the whole board at the right edge).
constexpr float tuckedX(float screenWidth)
{
    return screenWidth - kTabWidth;
}
constexpr float pulledOutX(float screenWidth)
{
    return screenWidth - kBoardWidth;
}

} // namespace TreasureMapLayout
