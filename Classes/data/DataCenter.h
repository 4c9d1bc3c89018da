// The root of all game data: the capital statistics, the current level, the shared tables,
// the player's profile and the pay lines. Built on first use, kept until the process ends;
// every other part of the game reaches data through it.
#pragma once

#include "CommonData.h"
#include "LevelData.h"
#include "LineData.h"
#include "SingletonTemplate.h"
#include "SlotMachineData.h"
#include "StatisticsData.h"
#include "UserInfo.h"

class DataCenter : public SingletonTemplate<DataCenter> {
public:
    /// Installs first-run defaults, applies the volumes, reads the tables and loads the
    /// profile, in that order.
    void initData();

    StatisticsData* getStatisticsData() { return &statisticsData; }
    LevelData* getLevelData() { return &levelData; }
    CommonData* getCommonData() { return &commonData; }
    UserInfo* getUserInfo() { return &userInfo; }
    SlotMachineData* getSlotMachineData() { return &slotMachineData; }
    LineData* getLineData() { return &lineData; }

private:
    friend class SingletonTemplate<DataCenter>;
    DataCenter() = default;

    StatisticsData statisticsData;
    LevelData levelData;
    CommonData commonData;
    UserInfo userInfo;
    SlotMachineData slotMachineData;
    LineData lineData;
};
