// The ball game's board on Box2D: walls, pegs, balls, fixed steps and landings.
#include "bonus/BallBoard.h"

#include "slot/GameRandom.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kGravity = -18.f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 1;
constexpr float kPegFriction = 0.3f;
constexpr float kProgress = 1.f; // points a ball must sink to count as moving on
constexpr float kNudge = 0.6f;    // sideways speed given to a resting ball, metres per second
// A frame that took longer than this (a stall) is not caught up.
constexpr int kMostStepsPerAdvance = 8;

b2Vec2 metres(const eng::Vec2& points)
{
    return b2Vec2(points.x / BallBoard::kPointsPerMetre, points.y / BallBoard::kPointsPerMetre);
}

} // namespace

BallBoard::BallBoard(float boardWidth, float boardHeight)
    : world(std::make_unique<b2World>(b2Vec2(0.f, kGravity)))
    , width(boardWidth)
    , height(boardHeight)
{
    world->SetAllowSleeping(true);
    world->SetContinuousPhysics(true);
    addWalls();
}

BallBoard::~BallBoard() = default;

eng::Vec2 BallBoard::pegPosition(int index)
{
    struct Row {
        float firstX;
        float y;
    };
    static constexpr std::array<Row, 5> kRows = {{{20.f, 500.f}, {120.f, 420.f}, {170.f, 340.f}, {60.f, 260.f}, {130.f, 180.f}}};
    static constexpr std::array<float, 4> kDividers = {226.f, 451.f, 680.f, 909.f};
    if (index < 0 || index >= kPegCount) return eng::Vec2();
    if (index >= 30) return eng::Vec2(kDividers[static_cast<size_t>(index - 30)], 20.f);
    const Row& row = kRows[static_cast<size_t>(index / 6)];
    return eng::Vec2(row.firstX + 200.f * static_cast<float>(index % 6), row.y);
}

int BallBoard::slotOf(float x) const
{
    const int slot = static_cast<int>(std::floor(x / (width / kSlotCount)));
    return std::clamp(slot, 0, kSlotCount - 1);
}

float BallBoard::slotCentre(int slot) const
{
    return (static_cast<float>(slot) + 0.5f) * width / kSlotCount;
}

void BallBoard::addWalls()
{
    // Two-sided edges: a box of zero thickness is a degenerate polygon to Box2D.
    b2BodyDef frame;
    b2Body* body = world->CreateBody(&frame);
    const float w = width / kPointsPerMetre;
    const float h = height / kPointsPerMetre;
    const std::array<std::pair<b2Vec2, b2Vec2>, 4> edges = {{
        {b2Vec2(-w, -100.f), b2Vec2(w, -100.f)}, // the floor, far below the screen
        {b2Vec2(-w, h), b2Vec2(w, h)},           // the ceiling
        {b2Vec2(0.f, -h), b2Vec2(0.f, h)},       // the left wall
        {b2Vec2(w, -h), b2Vec2(w, h)},           // the right wall
    }};
    for (const auto& [from, to] : edges) {
        b2EdgeShape edge;
        edge.SetTwoSided(from, to);
        body->CreateFixture(&edge, 0.f);
    }
}

b2Body* BallBoard::addCircle(bool moving, const eng::Vec2& at, float radius, float restitution, void* owner)
{
    b2BodyDef definition;
    definition.type = moving ? b2_dynamicBody : b2_staticBody;
    definition.position = metres(at);
    definition.userData.pointer = reinterpret_cast<uintptr_t>(owner);
    b2Body* body = world->CreateBody(&definition);
    b2CircleShape circle;
    circle.m_radius = radius / kPointsPerMetre;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.friction = kPegFriction;
    fixture.density = 1.f;
    fixture.restitution = restitution;
    body->CreateFixture(&fixture);
    return body;
}

b2Body* BallBoard::addPeg(const eng::Vec2& at, float radius, void* owner)
{
    return addCircle(false, at, radius, 0.f, owner);
}

float BallBoard::drawRestitution()
{
    return static_cast<float>(GameRandom::draw() % 31 + 40) / 100.f;
}

b2Body* BallBoard::dropBall(float x, float radius, float restitution, void* owner)
{
    // Wholly inside the board: a ball centred on the ceiling would be pushed above it.
    const float left = radius;
    const float right = width - radius;
    const eng::Vec2 at(std::clamp(x, left, right), height - radius - 1.f);
    b2Body* body = addCircle(true, at, radius, restitution, owner);
    balls.push_back(Ball{body, owner, at.y, 0});
    return body;
}

void BallBoard::advance(float dt)
{
    pending += dt;
    int steps = 0;
    // Frames of exactly 1/60 s (every headless run) take exactly one step.
    while (pending >= kStepSeconds - 1e-6f && steps < kMostStepsPerAdvance) {
        stepOnce();
        pending -= kStepSeconds;
        ++steps;
    }
    if (steps == kMostStepsPerAdvance) pending = 0.f;
    if (pending < 0.f) pending = 0.f;
}

void BallBoard::stepOnce()
{
    world->Step(kStepSeconds, kVelocityIterations, kPositionIterations);
    for (Ball& ball : balls) {
        const eng::Vec2 at = positionOf(ball.body);
        fastest = std::max(fastest, ball.body->GetLinearVelocity().Length() * kPointsPerMetre);
        if (at.y < ball.lowestY - kProgress) {
            ball.lowestY = at.y;
            ball.stillFrames = 0;
        } else if (++ball.stillFrames == kNudgeFrames) {
            // A ball balanced on a peg rolls off towards the middle of the board.
            const float towardsMiddle = at.x < width / 2.f ? kNudge : -kNudge;
            ball.body->SetAwake(true);
            ball.body->SetLinearVelocity(ball.body->GetLinearVelocity() + b2Vec2(towardsMiddle, 0.f));
        }
    }
}

bool BallBoard::takeLanding(Landing& landing)
{
    for (auto it = balls.begin(); it != balls.end(); ++it) {
        const eng::Vec2 at = positionOf(it->body);
        if (at.y >= 0.f && it->stillFrames < kStuckFrames) continue;
        landing.slot = slotOf(at.x);
        landing.at = at;
        landing.owner = it->owner;
        world->DestroyBody(it->body);
        balls.erase(it);
        return true;
    }
    return false;
}

eng::Vec2 BallBoard::positionOf(const b2Body* body)
{
    const b2Vec2& at = body->GetPosition();
    return eng::Vec2(at.x * kPointsPerMetre, at.y * kPointsPerMetre);
}
