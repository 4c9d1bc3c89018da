// The two capital statistics that tilt result generation: coins given to the player and
// coins won in play. Both live in the settings store and are saved on every change.
#pragma once

class StatisticsData {
public:
    /// Loads both statistics from the store.
    void initData();
    /// Reloads both statistics from the store.
    void loadData();

    /// Adds to the given capital and saves it.
    void addOriginCapital(float amount);
    /// Adds to the won capital and saves it.
    void addCapital(float amount);
    /// The player would have gone insolvent: both statistics restart from 0 and are saved.
    void onInsolvent();

    /// Won capital over given capital, a plain float division (inf or NaN when the given
    /// capital is 0).
    float getWinMulti() const;
    float getOriginCapital() const { return originCapital; }
    float getWinCaptital() const { return winCaptital; }

private:
    float originCapital = 0.0f;
    float winCaptital = 0.0f;
};
