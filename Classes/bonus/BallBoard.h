// BallBoard: the physics of the ball bonus game, on Box2D. A board the size of the screen
// (32 points to the metre, gravity 18 m/s² downwards) with walls at its sides and a ceiling,
// 34 round pegs in five rows and four dividers between the five prize slots along the bottom
// edge. Balls dropped from the top bounce down through the pegs; a ball that has left
// through the bottom has landed in the slot under it. A ball that makes no progress
// downwards (resting on top of a peg, a divider or another ball) is nudged towards the middle
// after a second, and after two it counts as landed in the slot under it.
//
// The board steps in fixed 1/60 s steps whatever the frame time, so the same drops with the
// same bounciness give the same slots every time. It knows nothing of pictures: the game's
// view ties sprites to its bodies, and the simulator drops balls on it directly.
#pragma once

#include "engine/base/Geometry.h"

#include <array>
#include <memory>
#include <vector>

class b2Body;
class b2World;

class BallBoard {
public:
    static constexpr float kPointsPerMetre = 32.f;
    static constexpr float kStepSeconds = 1.f / 60.f;
    static constexpr int kSlotCount = 5;
    static constexpr int kPegCount = 34;
    /// Frames without progress downwards after which a ball counts as landed where it is.
    static constexpr int kStuckFrames = 120;
    /// Frames without progress after which a resting ball is nudged.
    static constexpr int kNudgeFrames = 60;

    /// What a landed ball left behind: its slot and where it was.
    struct Landing {
        int slot = 0;
        eng::Vec2 at;
        void* owner = nullptr; ///< what the ball was dropped with (the game's sprite)
    };

    /// An empty board of `width` × `height` points (the design screen) with its walls.
    BallBoard(float width, float height);
    ~BallBoard();
    BallBoard(const BallBoard&) = delete;
    BallBoard& operator=(const BallBoard&) = delete;

    /// The centre of peg `index` (0 to 33), in points.
    static eng::Vec2 pegPosition(int index);
    /// Peg 30 to 33 stand between the slots and are not drawn.
    static bool isDivider(int index) { return index >= 30; }
    /// The prize slot under `x` (fifths of the screen's width).
    int slotOf(float x) const;
    /// The middle of slot `slot` along the bottom edge.
    float slotCentre(int slot) const;

    /// A static round peg of `radius` points at `at`; `owner` travels with it.
    b2Body* addPeg(const eng::Vec2& at, float radius, void* owner);
    /// The bounciness of the next ball the player drops: 0.40 to 0.70 in hundredths, equally
    /// likely, from one draw of the game's generator.
    static float drawRestitution();
    /// A ball of `radius` points dropped at `x` below the ceiling, with `restitution`.
    b2Body* dropBall(float x, float radius, float restitution, void* owner);
    /// Advances the board by `dt` seconds of game time, in whole fixed steps.
    void advance(float dt);
    /// Takes the next landed ball off the board (at most one a call, oldest first), or
    /// returns false when none has landed.
    bool takeLanding(Landing& landing);

    /// Balls still on the board (not landed).
    int ballCount() const { return static_cast<int>(balls.size()); }
    /// The position of `body` in points.
    static eng::Vec2 positionOf(const b2Body* body);
    /// The highest speed a ball has reached so far, in points per second.
    float fastestBall() const { return fastest; }
    float getWidth() const { return width; }

private:
    struct Ball {
        b2Body* body;
        void* owner;
        float lowestY;  // the lowest the ball has been, in points
        int stillFrames;
    };

    void addWalls();
    /// A circle body: a ball when `moving`, else a peg.
    b2Body* addCircle(bool moving, const eng::Vec2& at, float radius, float restitution, void* owner);
    void stepOnce();

    std::unique_ptr<b2World> world;
    std::vector<Ball> balls;
    float width;
    float height;
    float pending = 0.f;
    float fastest = 0.f;
};
