// Event dispatch cost: an immediate event through a handful of handlers (the manager plus
// the views alive at a time), and a frame of the delayed queue with events waiting.
#include "base/EventsManager.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

class CountingHandler : public IEventsHandler {
public:
    CountingHandler()
        : IEventsHandler(true)
    {
    }
    void onEvent(const char* name, const SEventParameters*) override
    {
        if (std::strcmp(name, "coin_changed") == 0) ++coinEvents;
    }
    long coinEvents = 0;
};

void BM_ImmediateDispatch(benchmark::State& state)
{
    std::vector<std::unique_ptr<CountingHandler>> handlers;
    for (int i = 0; i < state.range(0); ++i) handlers.push_back(std::make_unique<CountingHandler>());
    for (auto _ : state) CEventsManager::getInst()->dispatchEvent("coin_changed");
    benchmark::DoNotOptimize(handlers.front()->coinEvents);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ImmediateDispatch)->Arg(1)->Arg(6)->Arg(32);

void BM_DelayedQueueFrame(benchmark::State& state)
{
    CountingHandler handler;
    CEventsManager* manager = CEventsManager::getInst();
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < state.range(0); ++i) manager->dispatchEvent("on_buy_coins", nullptr, 0.02f);
        state.ResumeTiming();
        manager->update(1.0f / 60.0f);
        manager->update(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DelayedQueueFrame)->Arg(4)->Arg(64);

} // namespace
