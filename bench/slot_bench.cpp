// Speed of one spin's outcome: genResult plus the payout, for each grid shape of the
// shipped levels (four-row 4 × 5, three-row 3 × 5, the 3 × 3 fight grid). The capital
// statistics stay as a fresh profile leaves them, so the generator takes its usual paths.
#include "data/DataCenter.h"
#include "slot/GameRandom.h"
#include "slot/SlotPayout.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/store/SettingsStore.h"

#include <benchmark/benchmark.h>


namespace {

void loadLevel(int level)
{
    static bool ready = false;
    if (!ready) {
        eng::setLogLevel(eng::LogLevel::Warning);
        eng::SettingsStore::setCurrent(eng::SettingsStore::createInMemory());
        eng::FileUtils::instance().setSearchPaths({SLOTS_SOURCE_DIR "/assets"});
        DataCenter::getInst()->initData();
        ready = true;
    }
    DataCenter::getInst()->getLevelData()->setLevel(level);
}

void BM_GenResultAndPayout(benchmark::State& state)
{
    loadLevel(static_cast<int>(state.range(0)));
    DataCenter* data = DataCenter::getInst();
    SlotMachineData* machine = data->getSlotMachineData();
    const LevelData* level = data->getLevelData();
    GameRandom::seed(1);
    for (auto _ : state) {
        machine->genResult();
        const SSpinPayout payout = SlotPayout::compute(data->getSlotLevel(), machine->getResult(), level->getBet(), level->getLineNumber(), 1);
        benchmark::DoNotOptimize(payout.win);
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

// Level 1: four rows, 50 lines; level 2: three rows, 30 lines (falling); level 4: 3 × 3, 25 lines.
BENCHMARK(BM_GenResultAndPayout)->Arg(1)->Arg(2)->Arg(4);
