// TreasureChest: one chest of the dig, a menu item as big as its picture. The points it
// hides are a label under the closed chest; opening it hides the picture, so the points
// show. It pops in after a delay set by its tag (the chest's index), then takes taps.
//
// Ownership: an item of the dig's menu; its label and picture are its children.
#pragma once

#include "engine/input/MenuItem.h"

#include <cstdint>

class ZKImage;
class ZKLabelNumber;

enum class EChestState : int {
    Appearing = 0, ///< disabled, points hidden, picture popping in
    Ready = 1,     ///< closed and tappable
    Open = 2,      ///< picture hidden (the points show), disabled
    Built = 3,     ///< just made
};

class TreasureChest : public eng::MenuItem {
public:
    /// Seconds before the first chest pops in, and between two chests.
    static constexpr float kFirstDelay = 1.f;
    static constexpr float kStagger = 0.1f;
    static constexpr float kPopSeconds = 0.5f;

    /// Hands the chest to the autorelease pool and builds the points label and the picture
    /// over it; a tap calls `target`'s `selector` with the chest.
    void createView(eng::Ref* target, eng::MenuHandler selector);
    void setScore(int32_t points);
    int32_t getScore() const { return score; }
    /// Appearing: pops in after 1 + 0.1 × tag s, then Ready. Ready: enabled. Open: a ready
    /// chest opens with its sound; any chest is disabled. Built: only stored.
    void setState(EChestState newState);
    EChestState getState() const { return state; }
    /// The pop-in is over: the chest takes taps, its points wait under the picture.
    void onReady();
    /// Shows the chest already open, at once and silently (a dig taken up again).
    void showOpen();

    ZKLabelNumber* getScoreLabel() const { return scoreLabel; }
    ZKImage* getImage() const { return image; }

private:
    ZKLabelNumber* scoreLabel = nullptr; // child
    ZKImage* image = nullptr;            // child
    int32_t score = 0;
    EChestState state = EChestState::Built;
};
