// GameSlotItem: one reel of the slot machine, a column of GameSlotIcon children that
// either spins (normal levels: the icons run down, wrap to the top when they leave the
// window and show the decided symbols on their last lap) or drops its symbols out and new
// ones in (falling levels and level 5). The reel never creates an icon after it was built.
// SlotItemSpinParam carries one reel's start order through the machine's start sequence.
#pragma once

#include "engine/scene/Node.h"

#include <cstdint>
#include <deque>

class GameSlotIcon;
class GameSlotItem;
class GameSlotMachine;

/// One reel's start order: how long it spins and which grid column it shows.
class SlotItemSpinParam : public eng::Ref {
public:
    /// An autoreleased order.
    static SlotItemSpinParam* create(float duration, GameSlotItem* item, int column);

    float duration = 0.0f;
    GameSlotItem* item = nullptr; // the reel, a child of the machine
    int column = 0;

private:
    SlotItemSpinParam() = default;
};

class GameSlotItem : public eng::Node {
public:
    /// Reel states.
    enum EItemState : int {
        EItemIdle = 0,
        EItemReady = 1,         ///< a spin was ordered and has not started yet
        EItemSpinning = 2,
        EItemStopping = 3,
        EItemStoppingShown = 4, ///< stopping, the decided symbols applied (normal levels)
    };
    /// Shortest spin a reel is given, in seconds.
    static constexpr float kMinSpinTime = 0.1f;

    /// Hands the reel to the autorelease pool and creates its icons: `rows` + 1 on normal
    /// levels (one waits above the window), `rows` on falling levels and level 5. `height`
    /// is the reel window's height; `owner` is told when the reel comes to rest.
    void createView(int rows, float height, GameSlotMachine* owner);
    /// Places the icons at rest and starts the per-frame icon check.
    void createByData();

    void setReadySpinState() { state = EItemReady; }
    int getState() const { return state; }
    /// Icon `index` in queue order (top first at rest), or null past the end.
    GameSlotIcon* getIcon(int index) const;
    int getIconCount() const { return static_cast<int>(icons.size()); }
    /// Copies `n` symbol kinds, row 0 first, into the targets.
    void setSpinData(const uint8_t* bytes, int n);
    float getViewHeight() const { return viewHeight; }

    /// Starts a normal spin of `duration` seconds (at least kMinSpinTime) towards `bytes`.
    void spin(const uint8_t* bytes, int n, float duration);
    /// Runs every icon, at the reel's speed, to its place at rest, then dips once.
    void stopSpin();
    /// Drops the shown symbols out; new ones `bytes` drop in after `duration`.
    void fallSpin(const uint8_t* bytes, int n, float duration);
    /// Stops every icon's highlight.
    void stopAllEffect();
    /// Orders the icon queue by descending y, so that it is top first again.
    void resortByY();
    /// Queues the level's reel-stop sound (level 5's landing).
    void playReelStopSound();

    /// The icon check, every frame (normal levels but 5): icons that left the window
    /// wrap to the top; while stopping, the wrapped icons take the decided symbols.
    void update(float dt) override;

private:
    /// Icon i at (0, (count − 1 − i) × rowStep): the queue top first.
    void placeIconsAtRest();
    /// End of a spin's run: the stop begins.
    void onSpinEnd();
    /// The new symbols drop in from above.
    void onFallSpinEnd();
    /// The reel is at rest.
    void onSpinOver();
    void playLevelSound(const char* name);

    std::deque<GameSlotIcon*> icons; // children
    float viewHeight = 0.0f;
    float rowStep = 0.0f;
    std::deque<uint8_t> targets;
    int state = EItemIdle;
    float bottomLine = 0.0f;
    GameSlotMachine* machine = nullptr; // the owning machine
    int restingIcons = 0;               // icons that finished the current stop
    float speed = 0.0f;                 // points per second
    int level = 0;
    bool dropsSymbols = false;          // falling levels and level 5: no extra icon, no wrap
};
