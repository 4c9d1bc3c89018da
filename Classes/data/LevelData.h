// The slot machine of the level being played: reel geometry and timing from
// theme/N/LevelConfig.csv, the pay table from theme/N/RewardConfig.csv, plus the running
// state of play (boost bought with gems, the win of the current spin, the chosen bet).
#pragma once

#include "data/LineData.h"
#include "slot/SlotLevel.h"

#include <cstdint>

class LevelData {
public:
    static constexpr int kRewardKinds = kSymbolKinds; ///< symbol kinds 1 to 12
    static constexpr int kRewardCounts = 4; ///< two to five symbols in a line
    /// Slot types: spinning reels, or symbols falling in cascades.
    static constexpr int kSlotNormal = 0;
    static constexpr int kSlotFall = 1;
    /// The five levels and the features that set them apart (numbered by the slot logic).
    static constexpr int kFirstLevel = SlotLevel::kFirstLevel;
    static constexpr int kLastLevel = SlotLevel::kLastLevel;
    static constexpr int kAmazingLevel = SlotLevel::kAmazingLevel;
    static constexpr int kSwordLevel = SlotLevel::kSwordLevel;
    static constexpr int kTreasureLevel = SlotLevel::kTreasureLevel;
    static constexpr int kFightLevel = SlotLevel::kFightLevel;
    static constexpr int kWildLevel = SlotLevel::kWildLevel;

    /// The kept boost (1 when none is kept), normal slot type; no level is loaded until setLevel.
    void initData();
    /// Makes `level` (1 to 5) current and loads its tables.
    void setLevel(int level);
    /// Reads theme/<level>/LevelConfig.csv and RewardConfig.csv. Missing values read 0;
    /// an unknown slot type text keeps the previous type; unlisted symbol kinds keep their
    /// previous rewards.
    void loadLevelData(int level);

    // Reel geometry and timing, in the order of the level file's rows.
    int getRowNumber() const { return rowNumber; }       ///< symbol rows per reel
    int getColNumber() const { return colNumber; }       ///< reels
    int getSpareSetting() const { return spareSetting; } ///< row 2, kept but not used by play
    int getColStep() const { return colStep; }           ///< reel i stands at x = 82 + i × step
    int getRowStep() const { return rowStep; }           ///< distance between symbol rows
    int getTopMargin() const { return topMargin; }       ///< window margin above the top row
    int getReelBottom() const { return reelBottom; }     ///< y of the lowest row in the window
    int getIconSize() const { return iconSize; }         ///< symbol square side
    int getSpinSpeed() const { return spinSpeed; }       ///< points per second
    float getFirstSpinTime() const { return firstSpinTime; }
    float getStartDelay() const { return startDelay; }   ///< between the starts of successive reels
    float getStopInterval() const { return stopInterval; } ///< between the stops of successive reels
    int getLineNumber() const { return lineNumber; }     ///< pay lines played
    /// Height of the reel window: reel bottom + top margin + row step × (rows − 1).
    int getReelWindowHeight() const;
    /// The line set the line count selects: 30 and 25 their own, any other the 50 lines.
    ELineType getLineType() const;

    int getCurLevel() const { return curLevel; }
    uint8_t getSlotNormalNumber() const { return normalNumber; }
    uint8_t getSlotWildIndex() const { return wildIndex; }
    uint8_t getSlotScatterIndex() const { return scatterIndex; }
    int getSlotType() const { return slotType; }

    /// Multiplier of the bet per line for `count` (2 to 5) symbols of `kind` (1 to 12);
    /// 0 outside those ranges.
    float getReward(unsigned char kind, int count) const;

    /// The boost, kept in the profile ("boost", 1 for none) so it survives a restart.
    void setBoost(int value);
    int getBoost() const { return boost; }
    /// Nothing in the level changes with the player's level.
    void onLevelUp() {}

    void setLastWin(double value) { lastWin = value; }
    /// Adds to the running win and returns the new total.
    double addLastWin(double amount);
    double getLastWin() const { return lastWin; }

    /// The chosen bet index, kept in the profile.
    int getBetIndex() const;
    /// Chooses and saves a bet index.
    void setBetIndex(int index);
    /// Bet amount of an index of the bet ladder.
    float getBetByIndex(int index) const;
    /// Bet amount at the chosen index.
    float getBet() const;
    /// Open bet steps at the player's level.
    int getMaxBet() const;
    /// Moves the chosen index by `delta`, kept within the open steps, and saves it.
    void addMaxBet(int delta);

private:
    void loadLevelConfig(const char* path);
    void loadRewardConfig(const char* path);

    int rowNumber = 0;
    int colNumber = 0;
    int spareSetting = 0;
    int colStep = 0;
    int rowStep = 0;
    int topMargin = 0;
    int reelBottom = 0;
    int iconSize = 0;
    int spinSpeed = 0;
    float firstSpinTime = 0.0f;
    float startDelay = 0.0f;
    float stopInterval = 0.0f;
    int lineNumber = 0;

    int curLevel = 0;
    uint8_t normalNumber = 9;
    uint8_t wildIndex = 10;
    uint8_t scatterIndex = 11;
    float reward[kRewardKinds][kRewardCounts] = {};
    int boost = 1;
    double lastWin = 0.0;
    int slotType = kSlotNormal;
};
