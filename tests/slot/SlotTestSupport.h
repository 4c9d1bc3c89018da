// Shared set-up of the slot logic tests: a fresh process (GameTest), a fresh in-memory
// profile, the fixture tables of tests/slot/fixtures (levels 1 and 5 four-row 50 lines, 2
// falling 3 × 5, 3 and 6 normal 3 × 5, 4 the 3 × 3 grid, 7 a pay table where nothing pays)
// and grid helpers.
#pragma once

#include "GameTest.h"

#include "data/DataCenter.h"
#include "slot/SlotMachineData.h"
#include "slot/ZKTools.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <vector>

class SlotDataTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        eng::SettingsStore::setCurrent(eng::SettingsStore::createInMemory());
        eng::FileUtils::instance().setSearchPaths({SLOTS_SOURCE_DIR "/tests/slot/fixtures"});
        eng::setLogLevel(eng::LogLevel::Warning);
        DataCenter::getInst()->initData();
        setRage(0.0f);
    }

    void TearDown() override { eng::setLogLevel(eng::LogLevel::Info); }

    SlotMachineData& machine() { return *DataCenter::getInst()->getSlotMachineData(); }
    LevelData& level() { return *DataCenter::getInst()->getLevelData(); }
    const SlotLevel& slotLevel() { return DataCenter::getInst()->getSlotLevel(); }

    void loadLevel(int number) { level().setLevel(number); }

    // Bet index 0 of the fixture has the reference multiple 1, so rage = 2 × won / given.
    void setRage(float rage)
    {
        StatisticsData* statistics = DataCenter::getInst()->getStatisticsData();
        statistics->onInsolvent();
        statistics->addOriginCapital(1000.0f);
        statistics->addCapital(rage * 500.0f);
        level().setBetIndex(0);
    }

    // Writes the cells in storage order (column by column) and zeroes the rest.
    void setGrid(std::initializer_list<int> cells)
    {
        uint8_t* grid = machine().getSlotsArray();
        int i = 0;
        for (int cell : cells) grid[i++] = static_cast<uint8_t>(cell);
        for (; i < kGridCells; ++i) grid[i] = 0;
    }

    std::vector<uint8_t> gridCopy()
    {
        const uint8_t* grid = machine().getSlotsArray();
        return std::vector<uint8_t>(grid, grid + kGridCells);
    }
};

/// Record equality for readable expectations.
inline bool operator==(const Str_SlotResult& a, const Str_SlotResult& b)
{
    return a.picId == b.picId && a.lineId == b.lineId && a.count == b.count;
}
