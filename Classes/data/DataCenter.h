// The root of all game data: the capital statistics, the current level, the shared tables,
// the player's profile and the pay lines. Built on first use, kept until the process ends;
// every other part of the game reaches data through it.
#pragma once

#include "base/SingletonTemplate.h"
#include "data/CommonData.h"
#include "data/DataSlotLevel.h"
#include "data/FeatureConfig.h"
#include "data/JournalRecovery.h"
#include "data/LevelData.h"
#include "data/LineData.h"
#include "data/StatisticsData.h"
#include "data/UserInfo.h"
#include "slot/SlotMachineData.h"

class DataCenter : public SingletonTemplate<DataCenter> {
public:
    /// Installs first-run defaults, applies the volumes, reads the tables, loads the
    /// profile and settles what an interrupted run left open in the journal, in that order.
    void initData();
    /// What the start-up settlement did (its notice is shown on the first game screen).
    const SRecoveryReport& getRecoveryReport() const { return recoveryReport; }
    /// The player has seen the notice.
    void clearRecoveryNotice() { recoveryReport = SRecoveryReport{}; }
    /// The balance and coin meters this process opened its books with: after the profile
    /// loaded, before the journal settled anything.
    double getOpeningCoins() const { return openingCoins; }
    const CoinMeters::Totals& getOpeningMeters() const { return openingMeters; }

    StatisticsData* getStatisticsData() { return &statisticsData; }
    LevelData* getLevelData() { return &levelData; }
    CommonData* getCommonData() { return &commonData; }
    UserInfo* getUserInfo() { return &userInfo; }
    SlotMachineData* getSlotMachineData() { return &slotMachineData; }
    LineData* getLineData() { return &lineData; }
    /// The feature prizes and counts of FeatureConfig.csv (the built-in ones until initData).
    const SFeatureConfig& getFeatures() const { return features; }
    /// The level as the slot logic reads it (the reel model's, the payout rule's).
    const SlotLevel& getSlotLevel() const { return slotLevel; }

private:
    friend class SingletonTemplate<DataCenter>;
    DataCenter() = default;

    StatisticsData statisticsData;
    LevelData levelData;
    CommonData commonData;
    UserInfo userInfo;
    LineData lineData;
    DataSlotLevel slotLevel{levelData, lineData, commonData, statisticsData};
    SlotMachineData slotMachineData{slotLevel};
    SFeatureConfig features;
    SRecoveryReport recoveryReport;
    double openingCoins = 0.0;
    CoinMeters::Totals openingMeters{};
};
