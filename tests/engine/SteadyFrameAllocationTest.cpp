// A steady frame of the scheduler and action manager allocates nothing: running actions,
// looping sequences, per-frame updates and repeating timers all reuse what they hold.
// Counting is done by replacing the global operator new for this test binary.
#include "EngineFixture.h"

#include "engine/actions/Actions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {
bool counting = false;
long allocations = 0;
} // namespace

void* operator new(std::size_t size)
{
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

// GCC cannot see that these deletes pair with the malloc-based new above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using SteadyFrame = enginetest::EngineTest;

TEST_F(SteadyFrame, AllocatesNothing)
{
    int calls = 0;
    for (int i = 0; i < 50; ++i) {
        eng::Node* node = eng::Node::create();
        scene_->addChild(node);
        node->runAction(eng::RepeatForever::create(eng::Sequence::create({
            eng::EaseIn::create(eng::MoveBy::create(0.2f, {10, 0}), 2.f),
            eng::Spawn::create({eng::FadeTo::create(0.1f, 0), eng::ScaleBy::create(0.15f, 1.1f)}),
            eng::CallFunc::create([&calls] { ++calls; }),
        })));
        node->scheduleUpdate(i % 3);
        node->schedule("t", [&calls](float) { ++calls; }, 0.05f);
    }
    frames(30);  // let every vector reach its working size

    counting = true;
    frames(120);
    counting = false;
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(calls, 0);
}

} // namespace
