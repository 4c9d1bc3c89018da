// RigidSprite: a picture tied to a round body of the ball game's board: a peg (static) or a
// ball (dynamic). The body's radius is half the picture's width; the sprite follows its
// body as the board steps.
//
// Ownership: the sprite belongs to the node tree; the body to the board, which destroys a
// ball's body when the ball lands (the sprite then has none).
#pragma once

#include "widgets/ZKImage.h"

class BallBoard;
class b2Body;

class RigidSprite : public ZKImage {
public:
    /// Shows `picture` at `position` and gives it its body on `board`: a peg when `isStatic`,
    /// else a ball dropped from the top at `position.x` with `restitution`.
    void initView(const char* picture, BallBoard& board, const eng::Vec2& position, bool isStatic, float restitution);
    /// Moves the sprite to where its body is.
    void followBody();
    /// The board has destroyed the body (the ball landed).
    void removeRigidBody() { body = nullptr; }
    b2Body* getBody() const { return body; }

private:
    b2Body* body = nullptr; // owned by the board
};
