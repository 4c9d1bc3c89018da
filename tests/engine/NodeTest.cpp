// The scene graph: child order, removal with and without clean-up, the deferred-release
// rule, scene callbacks, visibility and the draw traversal.
#include "EngineFixture.h"

#include "engine/actions/Actions.h"
#include "engine/render/NullRenderer.h"

#include <gtest/gtest.h>

namespace {

using enginetest::EngineTest;
using enginetest::ProbeNode;

// Lists the children in their sorted order. The cast is unchecked, so every child of the parent
// must be a ProbeNode.
std::vector<std::string> namesOf(const eng::Node& parent)
{
    std::vector<std::string> names;
    for (eng::Node* child : parent.getChildren()) names.push_back(static_cast<ProbeNode*>(child)->name());
    return names;
}

using NodeTree = EngineTest;

TEST_F(NodeTree, ChildrenSortByZThenInsertion)
{
    eng::Node* parent = eng::Node::create();
    ProbeNode* c = ProbeNode::create("c");
    parent->addChild(ProbeNode::create("a"), 0);
    parent->addChild(ProbeNode::create("b"), -1);
    parent->addChild(c, 0);
    // The second argument is the z order and the third the tag, which getChildByTag() looks up
    // below.
    parent->addChild(ProbeNode::create("d"), 1, 7);
    parent->addChild(ProbeNode::create("e"), -1);
    EXPECT_EQ(namesOf(*parent), (std::vector<std::string>{"b", "e", "a", "c", "d"}));

    c->setZOrder(-1);  // joins the end of its new z group
    EXPECT_EQ(namesOf(*parent), (std::vector<std::string>{"b", "e", "c", "a", "d"}));
    EXPECT_EQ(static_cast<ProbeNode*>(parent->getChildByTag(7))->name(), "d");
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
}

TEST_F(NodeTree, VisitDrawsNegativeZFirstAndSkipsInvisibleSubtrees)
{
    // The tree is never added to the scene, so no enter lines reach the journal; visit() works on
    // it all the same.
    ProbeNode* root = ProbeNode::create("root", &journal_);
    ProbeNode* hidden = ProbeNode::create("hidden", &journal_);
    root->addChild(ProbeNode::create("front", &journal_), 2);
    root->addChild(ProbeNode::create("back", &journal_), -3);
    root->addChild(hidden, 1);
    hidden->addChild(ProbeNode::create("underHidden", &journal_));
    hidden->setVisible(false);

    eng::NullRenderer renderer;
    root->visit(renderer, eng::AffineTransform::identity());
    // A node draws itself after its negative-z children and before the others. The hidden node at
    // z 1 is skipped along with its child.
    EXPECT_EQ(journal_, (std::vector<std::string>{"back:draw", "root:draw", "front:draw"}));
    // The child was never hidden itself; the answer comes from its parent.
    EXPECT_FALSE(hidden->getChildren()[0]->isVisibleInHierarchy());
    EXPECT_TRUE(root->isVisibleInHierarchy());
}

// A refused addChild() changes nothing: the child stays with its first parent, and a node added to
// itself does not appear among its own children.
TEST_F(NodeTree, RefusesSecondParentAndSelf)
{
    eng::Node* a = eng::Node::create();
    eng::Node* b = eng::Node::create();
    eng::Node* child = eng::Node::create();
    a->addChild(child);
    b->addChild(child);
    a->addChild(a);
    EXPECT_EQ(child->getParent(), a);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_EQ(a->getChildrenCount(), 1u);
}

// Adding to a running scene calls back at once, in two passes: the whole subtree gets enter before
// any of it gets entered. Exit also reports the parent first.
TEST_F(NodeTree, SceneCallbacksFollowTheTree)
{
    ProbeNode* parent = ProbeNode::create("p", &journal_);
    parent->addChild(ProbeNode::create("c", &journal_));
    scene_->addChild(parent);
    EXPECT_EQ(journal_, (std::vector<std::string>{"p:enter", "c:enter", "p:entered", "c:entered"}));
    EXPECT_TRUE(parent->getChildren()[0]->isRunning());

    journal_.clear();
    parent->removeFromParent();
    EXPECT_EQ(journal_, (std::vector<std::string>{"p:exit", "c:exit"}));
}

// Removal with clean-up: the subtree's actions and timers stop at once.
TEST_F(NodeTree, RemovalWithCleanupStopsSubtreeActionsAndTimers)
{
    eng::Node* parent = eng::Node::create();
    eng::Node* grandChild = eng::Node::create();
    parent->addChild(grandChild);
    scene_->addChild(parent);
    // 60 units in one second is one unit a frame, so the ten frames below leave the node at x =
    // 10.
    grandChild->runAction(eng::MoveBy::create(1.f, {60, 0}));
    int fired = 0;
    grandChild->schedule("tick", [&](float) { ++fired; }, 0.f);
    frames(10);
    ASSERT_EQ(fired, 10);

    // The frames have drained the pool, so the scene is the last owner and removal would otherwise
    // destroy the parent and its child.
    parent->retain();  // keep it to look at
    parent->removeFromParentAndCleanup(true);
    EXPECT_EQ(grandChild->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(grandChild->isScheduled("tick"));

    // Adding the subtree back would resume anything that was only paused, so the unchanged count
    // and position prove that the action and timer are gone.
    scene_->addChild(parent);
    frames(10);
    EXPECT_EQ(fired, 10);
    EXPECT_FLOAT_EQ(grandChild->getPositionX(), 10.f);
    parent->release();
}

// Removal without clean-up: the actions and timers wait, paused, for the next add.
TEST_F(NodeTree, RemovalWithoutCleanupKeepsActionsPausedUntilReAdded)
{
    eng::Node* node = eng::Node::create();
    scene_->addChild(node);
    node->runAction(eng::MoveBy::create(1.f, {60, 0}));
    int fired = 0;
    node->schedule("tick", [&](float) { ++fired; }, 0.f);
    frames(30);

    node->retain();
    // Half of the move is done at x = 30. The next 30 frames outside the scene must not count
    // towards it or towards the timer.
    node->removeFromParentAndCleanup(false);
    frames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30.f);
    EXPECT_EQ(fired, 30);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    scene_->addChild(node);
    // The second half finishes the move at x = 60 and the action drops out, while the repeating
    // timer goes on.
    frames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60.f);
    EXPECT_EQ(fired, 60);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    node->release();
}

TEST_F(NodeTree, NodeOutsideTheSceneWaitsToEnter)
{
    eng::Node* node = eng::Node::create();
    // Outside the scene only the pool holds the node, and the first frame would drain it.
    node->retain();
    node->runAction(eng::MoveBy::create(0.5f, {30, 0}));
    // The action would be over in 30 frames if its time were running. It starts only once the node
    // enters the scene, and then takes its full 30 frames.
    frames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0.f);
    scene_->addChild(node);
    frames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30.f);
    node->release();
}

// An autoreleased child removed during a call-back lives until the frame's pool drains.
TEST_F(NodeTree, RemovedAutoreleasedChildLivesUntilThePoolDrains)
{
    bool destroyed = false;
    bool aliveAfterRemoval = false;
    scene_->scheduleOnce("build", [&](float) {
        ProbeNode* child = ProbeNode::create("c", nullptr, &destroyed);
        scene_->addChild(child);
        child->removeFromParent();
        // Checks destroyed first, so the child is not touched if it is already gone.
        aliveAfterRemoval = !destroyed && child->getParent() == nullptr;
    }, 0.f);
    frames(1);
    EXPECT_TRUE(aliveAfterRemoval);
    EXPECT_TRUE(destroyed);  // the drain at the end of that frame released it
}

// A node held only by its parent, removed by its own action, survives the rest of the step.
TEST_F(NodeTree, NodeRemovingItselfFromItsActionSurvivesTheStep)
{
    bool destroyed = false;
    bool aliveInLastStep = false;
    ProbeNode* node = ProbeNode::create("n", nullptr, &destroyed);
    scene_->addChild(node);
    frames(1);  // the pool lets go: the parent is the only owner now
    // RemoveSelf gives up the parent's hold in the first step, yet the second step must still run
    // in the same frame with a live node.
    node->runAction(eng::Sequence::create({
        eng::RemoveSelf::create(),
        eng::CallFuncN::create([&](eng::Node* n) { aliveInLastStep = !destroyed && n->getParent() == nullptr; }),
    }));
    frames(1);
    EXPECT_TRUE(aliveInLastStep);
    EXPECT_TRUE(destroyed);
}

TEST_F(NodeTree, UserObjectIsRetainedAndColourIsTheNodesOwn)
{
    bool destroyed = false;
    eng::Node* node = eng::Node::create();
    // Keeps the node through the drain below, which gives up the pool's hold on both the node and
    // the payload.
    node->retain();
    node->setUserObject(ProbeNode::create("payload", nullptr, &destroyed));
    eng::Node* child = eng::Node::create();
    node->addChild(child);
    node->setOpacity(10);
    node->setColor({1, 2, 3});
    // Opacity and colour set on the parent do not pass down, so the child keeps its defaults.
    EXPECT_EQ(child->getOpacity(), 255);
    EXPECT_EQ(child->getColor(), eng::Color3B::white());

    eng::AutoreleasePool::instance().drain();
    EXPECT_FALSE(destroyed);
    // The last release destroys the node, which in turn lets go of the payload.
    node->release();
    EXPECT_TRUE(destroyed);
}

} // namespace
