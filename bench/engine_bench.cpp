// Engine core costs per frame: stepping many running actions, the scheduler's update and
// timer lists, and a draw traversal of a node tree (with the renderer that draws nothing).
#include "engine/actions/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/time/App.h"
#include "engine/time/Scheduler.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// A running scene with `count` children, each given `decorate(child, index)`.
template <class Decorate>
std::unique_ptr<eng::App> sceneWith(int count, Decorate decorate)
{
    auto app = std::make_unique<eng::App>();
    app->setDesignResolutionSize(1136.f, 640.f, eng::ResolutionPolicy::ExactFit);
    eng::Scene* scene = eng::Scene::create();
    app->runWithScene(scene);
    for (int i = 0; i < count; ++i) {
        eng::Node* child = eng::Node::create();
        scene->addChild(child, i % 7);
        decorate(*child, i);
    }
    app->tick(eng::App::kHeadlessFrame);  // settle: pool drained, pending merged
    return app;
}

// One frame of 1,000 nodes each running an eased move and a fade inside a forever loop.
void BM_ThousandRunningActions(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    auto app = sceneWith(count, [](eng::Node& node, int i) {
        node.runAction(eng::RepeatForever::create(eng::Sequence::create({
            eng::EaseOut::create(eng::MoveBy::create(0.5f + 0.01f * (i % 10), {30, 0}), 2.f),
            eng::Spawn::create({eng::MoveBy::create(0.5f, {-30, 0}), eng::FadeTo::create(0.5f, 100)}),
        })));
    });
    for (auto _ : state) app->tick(eng::App::kHeadlessFrame);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ThousandRunningActions)->Arg(1000);

// One frame of the scheduler with per-node updates and repeating timers.
void BM_SchedulerUpdatesAndTimers(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    int calls = 0;
    auto app = sceneWith(count, [&calls](eng::Node& node, int i) {
        node.scheduleUpdate(i % 3);
        node.schedule("tick", [&calls](float) { ++calls; }, 0.05f * (1 + i % 4));
    });
    for (auto _ : state) app->tick(eng::App::kHeadlessFrame);
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SchedulerUpdatesAndTimers)->Arg(1000);

// Visiting a tree of depth 3 (fan-out `range`), transforms cached between frames.
void BM_VisitTree(benchmark::State& state)
{
    const int fanOut = static_cast<int>(state.range(0));
    auto app = sceneWith(fanOut, [fanOut](eng::Node& node, int) {
        for (int i = 0; i < fanOut; ++i) {
            eng::Node* child = eng::Node::create();
            child->setPosition(static_cast<float>(i), 2.f);
            child->setRotation(static_cast<float>(i * 10));
            node.addChild(child, fanOut - i);
            for (int j = 0; j < fanOut; ++j) child->addChild(eng::Node::create(), j - fanOut / 2);
        }
    });
    eng::AutoreleasePool::instance().drain();
    eng::NullRenderer renderer;
    eng::Scene* scene = app->getRunningScene();
    for (auto _ : state) scene->visit(renderer, eng::AffineTransform::identity());
    state.SetItemsProcessed(state.iterations() * fanOut * fanOut * fanOut);
}
BENCHMARK(BM_VisitTree)->Arg(10);

} // namespace
