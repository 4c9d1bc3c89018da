// Weak references: they read the object while any reference holds it and null from the
// moment the last one is dropped, before its destructor runs, whether that is a release,
// the frame's pool or a parent letting a child go; copies, reassignment and references
// that outlive their object are all sound (the sanitizer build checks the last).
#include "EngineFixture.h"

#include "engine/base/Ref.h"

namespace {

using enginetest::EngineTest;
using enginetest::ProbeNode;

using WeakRefTest = EngineTest;

// A node that looks at its own weak reference as it is destroyed.
class SelfWatcher : public eng::Node {
public:
    static SelfWatcher* create(bool* sawItselfGone)
    {
        auto* node = new SelfWatcher();
        node->watch = node;
        node->sawItselfGone_ = sawItselfGone;
        return node;
    }
    eng::WeakRef<SelfWatcher> watch;

protected:
    ~SelfWatcher() override { *sawItselfGone_ = watch.get() == nullptr; }

private:
    bool* sawItselfGone_ = nullptr;
};

TEST_F(WeakRefTest, ReadsTheObjectWhileHeldAndNullOnceTheLastReferenceGoes)
{
    bool destroyed = false;
    ProbeNode* node = ProbeNode::create("watched", nullptr, &destroyed);
    const eng::WeakRef<ProbeNode> weak(node);
    EXPECT_EQ(weak.get(), node);
    node->retain();
    eng::AutoreleasePool::instance().drain(); // the creator's reference
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(weak.get(), node) << "one reference still holds it";
    node->release();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_FALSE(weak);
}

TEST_F(WeakRefTest, AChildLetGoByItsParentReadsNullAfterThePoolDrains)
{
    bool destroyed = false;
    ProbeNode* child = ProbeNode::create("child", nullptr, &destroyed);
    scene_->addChild(child);
    const eng::WeakRef<ProbeNode> weak(child);
    frames(1); // the creator's reference drains; the scene holds the child
    EXPECT_EQ(weak.get(), child);
    child->retain();
    child->autorelease();
    child->removeFromParent();
    EXPECT_EQ(weak.get(), child) << "the pool holds it until the frame ends";
    frames(1);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(weak.get(), nullptr);
}

TEST_F(WeakRefTest, TheObjectIsGoneForItsWatchersBeforeItsDestructorRuns)
{
    bool sawItselfGone = false;
    SelfWatcher* node = SelfWatcher::create(&sawItselfGone);
    node->release();
    EXPECT_TRUE(sawItselfGone);
}

TEST_F(WeakRefTest, CopiesAndReassignedReferencesWatchWhatTheyWereLastGiven)
{
    bool firstGone = false;
    bool secondGone = false;
    ProbeNode* first = ProbeNode::create("first", nullptr, &firstGone);
    ProbeNode* second = ProbeNode::create("second", nullptr, &secondGone);
    first->retain();
    second->retain();
    eng::AutoreleasePool::instance().drain();

    eng::WeakRef<ProbeNode> weak(first);
    eng::WeakRef<ProbeNode> copy(weak);
    weak = second;
    EXPECT_EQ(weak.get(), second);
    EXPECT_EQ(copy.get(), first);
    first->release();
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_EQ(weak.get(), second);
    copy = weak;
    weak.reset();
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_EQ(copy.get(), second);
    second->release();
    EXPECT_TRUE(firstGone);
    EXPECT_TRUE(secondGone);
    EXPECT_EQ(copy.get(), nullptr);
    const eng::WeakRef<ProbeNode> none(nullptr);
    EXPECT_EQ(none.get(), nullptr);
}

} // namespace
