// Rectangles, transform algebra and node-space conversions.
#include "EngineFixture.h"

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

namespace {

using eng::AffineTransform;
using eng::Rect;
using eng::Vec2;

// Compares with a tolerance because rotations in float do not land on exact values; the label
// tells which case failed.
void expectNear(const Vec2& actual, const Vec2& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// The rectangle spans x 10 to 110 and y 20 to 70, and all its edges belong to it.
TEST(Geometry, RectContainsAndIntersects)
{
    const Rect r(10.f, 20.f, 100.f, 50.f);
    EXPECT_TRUE(r.containsPoint(Vec2(10.f, 20.f)));    // corner counts
    EXPECT_TRUE(r.containsPoint(Vec2(110.f, 70.f)));   // far corner counts
    EXPECT_FALSE(r.containsPoint(Vec2(110.1f, 40.f)));
    EXPECT_FALSE(r.containsPoint(Vec2(50.f, 19.9f)));
    EXPECT_TRUE(r.intersects(Rect(100.f, 60.f, 50.f, 50.f)));
    // Shares only the corner point (110, 70), which is enough to intersect.
    EXPECT_TRUE(r.intersects(Rect(110.f, 70.f, 5.f, 5.f)));  // touching
    EXPECT_FALSE(r.intersects(Rect(111.f, 20.f, 5.f, 5.f)));
    EXPECT_TRUE(r.intersects(Rect(0.f, 0.f, 500.f, 500.f)));  // containing
}

TEST(Geometry, RotationIsClockwiseOnScreen)
{
    // y points up, so a quarter turn clockwise takes "right" to "down".
    expectNear(AffineTransform::rotation(90.f).apply(Vec2(1.f, 0.f)), Vec2(0.f, -1.f), "90");
    expectNear(AffineTransform::rotation(-90.f).apply(Vec2(1.f, 0.f)), Vec2(0.f, 1.f), "-90");
    expectNear(AffineTransform::rotation(180.f).apply(Vec2(2.f, 3.f)), Vec2(-2.f, -3.f), "180");
}

// In a product the right-hand transform acts first. With scale first, (1,1) becomes (2,3) and then
// (12,3); with the move first it becomes (11,1) and then (22,3).
TEST(Geometry, CompositionAppliesInnerFirstAndInverseUndoes)
{
    const AffineTransform move = AffineTransform::translation(10.f, 0.f);
    const AffineTransform scale = AffineTransform::scaling(2.f, 3.f);
    expectNear((move * scale).apply(Vec2(1.f, 1.f)), Vec2(12.f, 3.f), "scale then move");
    expectNear((scale * move).apply(Vec2(1.f, 1.f)), Vec2(22.f, 3.f), "move then scale");

    const AffineTransform t = move * AffineTransform::rotation(30.f) * scale;
    expectNear(t.inverted().apply(t.apply(Vec2(7.f, -4.f))), Vec2(7.f, -4.f), "round trip");
    // A zero scale flattens the x axis and cannot be undone, so inverted() answers with the
    // identity instead of dividing by zero.
    EXPECT_EQ(AffineTransform::scaling(0.f, 1.f).inverted(), AffineTransform::identity());
}

// A clockwise quarter turn maps (x,y) to (y,-x), so corner (4,0) goes to (0,-4) and (0,2) to
// (2,0). The box around the turned corners spans x 0 to 2 and y -4 to 0: width and height trade
// places.
TEST(Geometry, RectBoundsUnderRotation)
{
    const Rect bounds = AffineTransform::rotation(90.f).apply(Rect(0.f, 0.f, 4.f, 2.f));
    EXPECT_NEAR(bounds.minX(), 0.f, 1e-4f);
    EXPECT_NEAR(bounds.minY(), -4.f, 1e-4f);
    EXPECT_NEAR(bounds.size.width, 2.f, 1e-4f);
    EXPECT_NEAR(bounds.size.height, 4.f, 1e-4f);
}

// One node set-up with a point in its own space and the same point in its parent's. The anchor is
// a fraction of the size. Each row is checked in both directions, so neither scale may be zero.
struct PlacementCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    eng::Size size;
    float scaleX;
    float scaleY;
    float rotation;
    Vec2 local;
    Vec2 inParent;
};

class NodePlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(NodePlacement, MapsLocalPointsIntoTheParent)
{
    const PlacementCase& c = GetParam();
    eng::Node* node = eng::Node::create();
    node->setPosition(c.position);
    node->setAnchorPoint(c.anchor);
    node->setContentSize(c.size);
    node->setScale(c.scaleX, c.scaleY);
    node->setRotation(c.rotation);
    expectNear(node->nodeToParentTransform().apply(c.local), c.inParent, c.name);
    expectNear(node->convertToNodeSpace(c.inParent), c.local, c.name);
    // These tests do not use the EngineTest fixture, so no TearDown drains the pool for them and
    // the nodes are released by hand.
    eng::AutoreleasePool::instance().drain();
}

// A local point is taken relative to the anchor, scaled, rotated, then moved to the position. For
// "rotate 90 about anchor", (0,0) less the anchor point (20,10) is (-20,-10), doubled (-40,-20),
// turned (-20,40), and placed at (80,90).
INSTANTIATE_TEST_SUITE_P(
    Table, NodePlacement,
    ::testing::Values(
        PlacementCase{"plain", {30, 40}, {0, 0}, {10, 10}, 1, 1, 0, {1, 2}, {31, 42}},
        PlacementCase{"centre anchor", {100, 50}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, {20, 10}, {100, 50}},
        PlacementCase{"centre anchor, corner", {100, 50}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, {0, 0}, {80, 40}},
        PlacementCase{"scale pivots on anchor", {100, 50}, {0.5f, 0.5f}, {40, 20}, 2, 3, 0, {0, 0}, {60, 20}},
        PlacementCase{"rotate 90 about anchor", {100, 50}, {0.5f, 0.5f}, {40, 20}, 2, 2, 90, {0, 0}, {80, 90}},
        PlacementCase{"right anchor", {366, 42}, {1, 0.5f}, {100, 25}, 1, 1, 0, {100, 12.5f}, {366, 42}},
        PlacementCase{"mirrored", {0, 0}, {0, 0}, {10, 10}, -1, 1, 0, {3, 4}, {-3, 4}}),
    [](const auto& info) {
        // GoogleTest does not accept spaces or punctuation in test names, so they become
        // underscores. Names must still differ after that, as "centre_anchor" and
        // "centre_anchor__corner" do.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// No scene is running here: conversion needs only the parent links, which it follows from the leaf
// up to the root and back down.
TEST(NodeConversion, ChainsThroughAncestors)
{
    eng::Node* root = eng::Node::create();
    eng::Node* mid = eng::Node::create();
    eng::Node* leaf = eng::Node::create();
    root->setAnchorPoint({0, 0});
    root->setPosition(100, 100);
    root->setScale(2.f);
    mid->setAnchorPoint({0, 0});
    mid->setPosition(10, 0);
    mid->setRotation(90.f);
    leaf->setAnchorPoint({0, 0});
    leaf->setPosition(5, 5);
    root->addChild(mid);
    mid->addChild(leaf);

    // leaf (1,0) → mid (6,5) → rotated (5,-6) → +10 → root (15,-6) → ×2 +100 → (130, 88)
    expectNear(leaf->convertToWorldSpace(Vec2(1, 0)), Vec2(130, 88), "to world");
    expectNear(leaf->convertToNodeSpace(Vec2(130, 88)), Vec2(1, 0), "to node");

    // A cached transform follows later changes of an ancestor.
    root->setPosition(0, 0);
    // Only the root's offset of 100 has gone; its scale stays, so (15,-6) doubles to (30,-12). The
    // earlier conversions came first on purpose, so that a stale cached transform would fail here.
    expectNear(leaf->convertToWorldSpace(Vec2(1, 0)), Vec2(30, -12), "after move");
    eng::AutoreleasePool::instance().drain();
}

} // namespace
