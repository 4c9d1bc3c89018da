// A steady frame of the scheduler and action manager allocates nothing: running actions,
// looping sequences, per-frame updates and repeating timers all reuse what they hold.
#include "EngineFixture.h"

#include "engine/actions/Actions.h"

#include <gtest/gtest.h>

#include "CountingAllocator.h"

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

    allocationCounting::enabled = true;
    frames(120);
    allocationCounting::enabled = false;
    EXPECT_EQ(allocationCounting::count, 0);
    EXPECT_GT(calls, 0);
}

} // namespace
