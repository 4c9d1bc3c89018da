// A picture on a body of the ball game's board.
#include "bonus/RigidSprite.h"

#include "bonus/BallBoard.h"

void RigidSprite::initView(const char* picture, BallBoard& board, const eng::Vec2& position, bool isStatic,
                           float restitution)
{
    createView(picture);
    // The radius needs the picture's size, so createView() comes first. A ball takes only
    // position.x; followBody() then fetches its real starting place.
    const float radius = getContentSize().width / 2.f;
    body = isStatic ? board.addPeg(position, radius, this) : board.dropBall(position.x, radius, restitution, this);
    followBody();
}

void RigidSprite::followBody()
{
    // Once removeRigidBody() has run, the sprite stays where it last was.
    if (body) setPosition(BallBoard::positionOf(body));
}
