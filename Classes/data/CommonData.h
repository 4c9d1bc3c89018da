// Tuning shared by every level: experience and coin rewards per player level, the bet
// ladder with its maximum win multiples, and the page of the level map.
#pragma once

#include <vector>

/// The stored state of one level of the map.
enum class ELevelState : int {
    Locked = 1,
    Open = 2,
};

/// One row of the level-up table.
struct SLevelUpRecord {
    int level = 0;
    float needExp = 0.0f;      ///< experience from the previous level to this one
    float coinsPerLevel = 0.0f; ///< reaching level L pays L times this
    int maxBetNumber = 0;      ///< bet indices 0 to this − 1 may be chosen
};

class CommonData {
public:
    static constexpr int kLevelUpRows = 49; ///< player levels 2 to 50
    static constexpr int kBetSteps = 11;
    static constexpr int kLastPage = 3;

    /// Loads the tables and shows the first map page.
    void initData();
    /// Reads LevelUpConfig.csv, MaxBetConfig.csv and the stored level states.
    void loadData();

    /// Experience needed to reach `level` (2 and up; past 50 the last row).
    float getLevelUpNeedExp(int level) const;
    /// Coin reward per level and open bet steps at `level` (level 1 shares level 2's row).
    void getLevelUpReward(int level, float& coins, int& maxBetNumber) const;
    /// The coins reaching `level` pays: the level times its row's coins per level.
    double getLevelUpCoins(int level) const;
    /// Open bet steps at the player's current level.
    int getMaxBetNumber() const;
    /// Bet amount of index 0 to 10 (0 outside).
    float getMaxBetByIndex(int index) const;
    /// Maximum win multiple of bet index 0 to 10 (0 outside).
    float getMaxBetMultiByIndex(int index) const;
    const std::vector<ELevelState>& getLevelStates() const { return levelStates; }

    int getPage() const { return page; }
    /// Next map page; false (and no change) on the last page.
    bool nextPage();
    /// Previous map page; false (and no change) on the first page.
    bool lastPage();
    bool hasNextPage() const { return page < kLastPage; }
    bool hasLastPage() const { return page > 0; }

private:
    const SLevelUpRecord& levelUpRow(int row) const;

    SLevelUpRecord levelUp[kLevelUpRows] = {};
    float maxBet[kBetSteps] = {};
    float maxBetMulti[kBetSteps] = {};
    std::vector<ELevelState> levelStates;
    int page = 0;
};
